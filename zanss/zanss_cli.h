// zanss: step 2 command lines for zantrel from structure files and feature tables.
#pragma once

namespace zan {

// The program: parses the command line, reads the block file and the structure or feature
// table, writes the commands on out_stream and the placement report on err_stream.
// Returns 0; returns 1 after one line on err_stream for any wrong input.
int zanss_main(int argc, char** argv);

}  // namespace zan
