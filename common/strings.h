// String and token helpers shared by every program.
#pragma once

#include <string>
#include <string_view>

namespace zan {

// A copy with a-z mapped to A-Z; ASCII only.
std::string upper_copy(std::string_view text);
// Maps a-z to A-Z in place and returns text; ASCII only.
char* upper_in_place(char* text);

// Where a tokenizer stands in its text; one per tokenizer, so tokenizers never interfere.
struct TokenCursor {
  char* position = nullptr;
};

// Tokenizer: a non-null text restarts the cursor at its start. Skips delimiters, then
// returns the next token terminated in place, or null at the end of the text.
char* next_token(char* text, const char* delimiters, TokenCursor& cursor);

}  // namespace zan
