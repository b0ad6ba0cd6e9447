#include "converters/pir_input.h"

int main(int argc, char** argv) { return zan::pirconv_main(argc, argv); }
