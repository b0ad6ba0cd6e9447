#include "common/line_reader.h"

#include <cstring>

namespace zan {

bool read_line_piece(std::FILE* stream, std::string& line, int max_len) {
  line.clear();
  // At least one character a piece, so that a caller's reading loop always advances.
  const std::size_t limit = max_len > 2 ? static_cast<std::size_t>(max_len - 1) : 1;
  while (line.size() < limit) {
    const int c = std::getc(stream);
    if (c == EOF) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

bool append_line_piece(std::FILE* stream, std::string& line, bool& line_end) {
  // Filled with line feeds first, so that the terminator fgets writes is found even after a
  // zero byte: it stands just before the first line feed that was not read. A line's first
  // piece is short, so that short lines cost a short fill.
  char piece[4096];
  const std::size_t size = line.empty() ? 256 : sizeof piece;
  std::memset(piece, '\n', size);
  line_end = false;
  if (std::fgets(piece, static_cast<int>(size), stream) == nullptr) return false;
  const char* feed = static_cast<const char*>(std::memchr(piece, '\n', size));
  std::size_t length = size - 1;
  if (feed != nullptr) {
    const auto at = static_cast<std::size_t>(feed - piece);
    if (at + 1 < size && piece[at + 1] == '\0') {
      length = at + 1;  // the line's own line feed
      line_end = true;
    } else {
      length = at - 1;  // the terminator before the fill
    }
  }
  line.append(piece, length);
  return true;
}

bool read_whole_line(std::FILE* stream, std::string& line) {
  line.clear();
  bool line_end = false;
  bool read_any = false;
  while (append_line_piece(stream, line, line_end)) {
    read_any = true;
    if (line_end) break;
  }
  if (line_end) {
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return read_any;
}

}  // namespace zan
