// Reading text line by line, in pieces of a fixed size or whole.
#pragma once

#include <cstdio>
#include <string>

namespace zan {

// Reads at most max_len - 1 characters, up to and including a newline, into line (a longer
// line comes in pieces). Returns false at end of input with nothing read.
bool read_line_piece(std::FILE* stream, std::string& line, int max_len);

// Reads a whole line, without its newline or a carriage return before it. Returns false
// at end of input with nothing read.
bool read_whole_line(std::FILE* stream, std::string& line);

}  // namespace zan
