#include "zanfig/figure_run.h"

int main(int argc, char** argv) { return zan::zanfig_main(argc, argv); }
