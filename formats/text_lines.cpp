#include "formats/text_lines.h"

namespace zan {

namespace {

constexpr char white_space[] = " \t\r\n\f\v";

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(white_space) == std::string_view::npos;
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(white_space, at)) != std::string_view::npos) {
    std::size_t end = line.find_first_of(white_space, at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string_view trim(std::string_view line) {
  const std::size_t start = line.find_first_not_of(white_space);
  if (start == std::string_view::npos) return {};
  const std::size_t end = line.find_last_not_of(white_space);
  return line.substr(start, end - start + 1);
}

bool starts_with_word(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

}  // namespace zan
