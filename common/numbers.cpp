#include "common/numbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zan {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

int parse_int(const char* text) {
  const char* at = text;
  while (is_blank(*at)) ++at;
  bool negative = false;
  if (*at == '+' || *at == '-') negative = *at++ == '-';
  long long value = 0;
  for (; is_digit(*at); ++at) {
    value = value * 10 + (*at - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double parse_real(const char* text) {
  const char* at = text;
  while (is_blank(*at)) ++at;
  const char* start = at;
  if (*at == '+' || *at == '-') ++at;
  bool digits = false;
  for (; is_digit(*at); ++at) digits = true;
  if (*at == '.') {
    ++at;
    for (; is_digit(*at); ++at) digits = true;
  }
  if (!digits) return 0.0;
  if (*at == 'e' || *at == 'E') {
    const char* exponent = at + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (is_digit(*exponent)) {
      at = exponent;
      while (is_digit(*at)) ++at;
    }
  }
  // Only the decimal prefix reaches strtod, so hexadecimal, inf and nan never do.
  const std::string number(start, at);
  return std::strtod(number.c_str(), nullptr);
}

bool fits_single(double value) { return std::fabs(value) <= static_cast<double>(FLT_MAX); }

}  // namespace zan
