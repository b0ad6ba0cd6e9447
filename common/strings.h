// String, token and buffer helpers shared by every program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zan {

// A copy of text.
std::string string_copy(std::string_view text);
// A copy with a-z (or A-Z) mapped to the other case; ASCII only.
std::string upper_copy(std::string_view text);
std::string lower_copy(std::string_view text);
// Maps the case of text in place and returns it.
std::string& upper_in_place(std::string& text);
std::string& lower_in_place(std::string& text);
char* upper_in_place(char* text);

// text without every occurrence of c (text itself when c does not occur).
std::string strip_char(std::string text, char c);
// text without its newlines, followed by tail.
std::string append_string(std::string text, std::string_view tail);
// Every `from` in text becomes `to`, in place; the replacement comes first.
std::string& replace_char(std::string& text, char to, char from);
// A buffer of n bytes whose last byte (n - 1) is a terminator, the rest blanks.
std::string alloc_string(std::size_t n);
// Offset of the first occurrence of pattern in text; npos when either is empty or absent.
std::size_t find_substring(std::string_view text, std::string_view pattern);
// The start of the string stored right after text's terminator.
const char* next_string(const char* text);
// Writes a terminator at buffer[size - 1] and blanks before it.
char* blank_fill(char* buffer, std::size_t size);
// The strings joined in order.
std::string concat_strings(std::initializer_list<std::string_view> parts);

// Where a tokenizer stands in its text; one per tokenizer, so tokenizers never interfere.
struct TokenCursor {
  char* position = nullptr;
};

// Tokenizer: a non-null text restarts the cursor at its start. Skips delimiters, then
// returns the next token terminated in place, or null at the end of the text.
char* next_token(char* text, const char* delimiters, TokenCursor& cursor);

// Reads one token from stream: delimiters (and zero bytes) before it are skipped, the one
// after it consumed. Returns false at end of input, discarding a token not yet ended.
bool read_token(std::FILE* stream, const char* delimiters, std::string& token);

}  // namespace zan
