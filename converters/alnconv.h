// alnconv: any alignment format the suite reads (detected, or named by -f) to a block file.
#pragma once

namespace zan {

// The whole program: no arguments (prompts) or "-q" (filter), with "-n", "-v", "-f FORMAT" and
// "-a WHICH". Returns 0; a wrong command line, a file that cannot be opened, an input that is
// no alignment or holds a format error end the run with one line (status 1).
int alnconv_main(int argc, char** argv);

}  // namespace zan
