#include "common/strings.h"

#include <algorithm>
#include <cstring>

namespace zan {

namespace {

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The terminator is never a delimiter of next_token.
bool is_delimiter(char c, const char* delimiters) {
  return c != '\0' && std::strchr(delimiters, c) != nullptr;
}

}  // namespace

std::string string_copy(std::string_view text) { return std::string(text); }

std::string upper_copy(std::string_view text) {
  std::string copy(text);
  return upper_in_place(copy);
}

std::string lower_copy(std::string_view text) {
  std::string copy(text);
  return lower_in_place(copy);
}

std::string& upper_in_place(std::string& text) {
  for (char& c : text) c = to_upper(c);
  return text;
}

std::string& lower_in_place(std::string& text) {
  for (char& c : text) c = to_lower(c);
  return text;
}

char* upper_in_place(char* text) {
  for (char* c = text; *c != '\0'; ++c) *c = to_upper(*c);
  return text;
}

std::string strip_char(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

std::string append_string(std::string text, std::string_view tail) {
  std::string joined = strip_char(std::move(text), '\n');
  joined.append(tail);
  return joined;
}

std::string& replace_char(std::string& text, char to, char from) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string alloc_string(std::size_t n) {
  std::string buffer(n, ' ');
  if (n > 0) buffer[n - 1] = '\0';
  return buffer;
}

std::size_t find_substring(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return std::string_view::npos;
  return text.find(pattern);
}

const char* next_string(const char* text) { return text + std::strlen(text) + 1; }

char* blank_fill(char* buffer, std::size_t size) {
  if (size == 0) return buffer;
  std::memset(buffer, ' ', size - 1);
  buffer[size - 1] = '\0';
  return buffer;
}

std::string concat_strings(std::initializer_list<std::string_view> parts) {
  std::size_t total = 0;
  for (std::string_view part : parts) total += part.size();
  std::string joined;
  joined.reserve(total);
  for (std::string_view part : parts) joined.append(part);
  return joined;
}

char* next_token(char* text, const char* delimiters, TokenCursor& cursor) {
  if (text != nullptr) cursor.position = text;
  char* at = cursor.position;
  if (at == nullptr) return nullptr;
  while (is_delimiter(*at, delimiters)) ++at;
  if (*at == '\0') {
    cursor.position = at;
    return nullptr;
  }
  char* token = at;
  while (*at != '\0' && !is_delimiter(*at, delimiters)) ++at;
  if (*at != '\0') {
    *at++ = '\0';
    while (is_delimiter(*at, delimiters)) ++at;
  }
  cursor.position = at;
  return token;
}

bool read_token(std::FILE* stream, const char* delimiters, std::string& token) {
  token.clear();
  for (;;) {
    const int c = std::getc(stream);
    if (c == EOF) {
      token.clear();
      return false;
    }
    const char ch = static_cast<char>(c);
    if (ch == '\0' || std::strchr(delimiters, ch) != nullptr) {
      if (token.empty()) continue;
      return true;
    }
    token.push_back(ch);
  }
}

}  // namespace zan
