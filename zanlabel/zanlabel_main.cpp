#include "zanlabel/numbering.h"

int main(int argc, char** argv) { return zan::zanlabel_main(argc, argv); }
