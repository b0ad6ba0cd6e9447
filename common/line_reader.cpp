#include "common/line_reader.h"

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

bool read_whole_line(std::FILE* stream, std::string& line) {
  line.clear();
  int c = EOF;
  bool read_any = false;
  while ((c = std::getc(stream)) != EOF) {
    read_any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return read_any;
}

}  // namespace zan
