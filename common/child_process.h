// Running a tool of the field (Ghostscript, poppler) as a child process: fixed arguments, no shell.
#pragma once

#include <string>
#include <vector>

namespace zan {

struct ChildResult {
  bool started = false;    // false when the program could not be run (start_error says why)
  int start_error = 0;     // errno of the failed start: ENOENT when the program is not installed
  int status = -1;         // exit status; 128 + signal number when a signal ended it
  std::string messages;    // what the child wrote to its standard error and output, in order
};

// Runs program (looked up in PATH) with args, standard input from /dev/null, and waits for it.
// Its standard output and error are collected into messages, never shown on ours.
ChildResult run_child(const std::string& program, const std::vector<std::string>& args);

// The first non-empty line of a child's messages, for a one-line report; empty when none.
std::string first_message_line(const std::string& messages);

}  // namespace zan
