// The one PostScript text writer: printf templates written fast and exactly, strings escaped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zan {

// Writes the template with its arguments to out, byte for byte as std::fprintf would. A %s or
// %c standing directly between "(" and ")" of the template (a PostScript string) is written
// with a backslash before every "(", ")" and "\" it holds. Integers and %.2f reals take a
// fast path; every other conversion goes through snprintf.
void ps_write(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// text with a backslash before every "(", ")" and "\".
std::string ps_escape(std::string_view text);

// Writes value as "%.2f" does into buffer (at least 16 bytes) and returns the end of the text,
// no terminator; returns null, writing nothing, for values that only printf can write exactly:
// near a rounding tie, of magnitude 1e6 or more, or not a number.
char* format_fixed2(char* buffer, double value);

// buffer replaced by the formatted text (a label built before it goes into a PostScript string).
void format_into(std::string& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace zan
