#include "formatter/driver/options.h"

int main(int argc, char** argv) { return zan::zantrel_main(argc, argv); }
