// Runs a program as a child process (fixed arguments, no shell) and measures it.
#pragma once

#include <string>
#include <vector>

namespace zan {

struct ChildResult {
  bool started = false;
  int status = -1;          // exit status, or -1 when killed by a signal
  double seconds = 0.0;     // wall time from start to exit
  long peak_kib = 0;        // the child's maximum resident set size
};

// Runs argv[0] (looked up on PATH) with argv; stdin and stdout are redirected to the files when
// named (stdout truncated), stderr to stderr_path or /dev/null; the child starts in folder
// when one is named.
ChildResult run_child(const std::vector<std::string>& argv, const std::string& stdin_path = "",
                      const std::string& stdout_path = "", const std::string& stderr_path = "",
                      const std::string& folder = "");

// The full path of program on PATH, or empty when it is not installed.
std::string find_program(const std::string& program);

}  // namespace zan
