#include "formatter/driver/run.h"

int main(int argc, char** argv) { return zan::zantrel_main(argc, argv); }
