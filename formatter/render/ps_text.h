// The one PostScript text writer: printf templates written fast and exactly, strings escaped.
#pragma once

#include <cstdio>
#include <string>

namespace zan {

// Writes the template with its arguments to out, byte for byte as std::fprintf would, except
// that every %s and %c argument is written with a backslash before each "(", ")" and "\" it
// holds, so that no argument can end or open a PostScript string. Conversions: d, c, s, f.
void ps_write(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether c takes a backslash before it inside a PostScript string: "(", ")" and "\". The one
// rule of every escaper of the writer layer.
constexpr bool needs_ps_escape(char c) { return c == '(' || c == ')' || c == '\\'; }

// Writes value as "%.2f" does into buffer (at least 16 bytes) and returns the end of the text,
// no terminator; returns null, writing nothing, for values that only printf can write exactly:
// near a rounding tie, of magnitude 1e6 or more, or not a number.
char* format_fixed2(char* buffer, double value);

// buffer replaced by the formatted text (a label built before it goes into a PostScript string).
void format_into(std::string& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace zan
