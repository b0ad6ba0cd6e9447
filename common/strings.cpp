#include "common/strings.h"

#include <cstring>

namespace zan {

namespace {

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The terminator is never a delimiter of next_token.
bool is_delimiter(char c, const char* delimiters) {
  return c != '\0' && std::strchr(delimiters, c) != nullptr;
}

}  // namespace

std::string upper_copy(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) c = to_upper(c);
  return copy;
}

char* upper_in_place(char* text) {
  for (char* c = text; *c != '\0'; ++c) *c = to_upper(*c);
  return text;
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

}  // namespace zan
