#include "converters/msf_input.h"

int main(int argc, char** argv) { return zan::msfconv_main(argc, argv); }
