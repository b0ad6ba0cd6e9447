#include "zanss/zanss_cli.h"

int main(int argc, char** argv) { return zan::zanss_main(argc, argv); }
