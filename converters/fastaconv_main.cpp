#include "converters/fasta_input.h"

int main(int argc, char** argv) { return zan::fastaconv_main(argc, argv); }
