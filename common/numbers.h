// Lenient number reading of command arguments: a token that is no number reads as 0.
#pragma once

namespace zan {

// Optional blanks, an optional sign, decimal digits up to the first other character;
// no digits give 0; values beyond int are clamped.
int parse_int(const char* text);

// A decimal number with optional sign, fraction and exponent, read in double precision;
// anything else gives 0. Hexadecimal, inf and nan are not numbers here.
double parse_real(const char* text);

// Whether value is finite and within the range of a single-precision real (the range that
// PostScript reals have too).
bool fits_single(double value);

}  // namespace zan
