#include "converters/alnconv.h"

int main(int argc, char** argv) { return zan::alnconv_main(argc, argv); }
