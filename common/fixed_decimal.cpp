#include "common/fixed_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zan {

char* write_fixed(char* out, double value, int decimals) {
  if (std::isnan(value) || std::isinf(value)) {
    // printf spells these in lower case with their sign; to_chars leaves the sign of NaN out.
    char* at = out;
    if (std::signbit(value)) *at++ = '-';
    const char* word = std::isnan(value) ? "nan" : "inf";
    for (int i = 0; i < 3; ++i) *at++ = word[i];
    return at;
  }
  // std::to_chars rounds the exact binary value to the nearest decimal, ties to even, as
  // glibc's printf does in the default rounding mode.
  const std::to_chars_result result =
      std::to_chars(out, out + fixed_decimal_room, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) return result.ptr;
  // Not reached for up to 6 decimals; kept so that a caller's mistake still writes the value.
  const int length = std::snprintf(out, fixed_decimal_room, "%.*f", decimals, value);
  return out + (length > 0 ? std::min<std::size_t>(static_cast<std::size_t>(length), fixed_decimal_room - 1) : 0);
}

char* write_int(char* out, int value) {
  return std::to_chars(out, out + 12, value).ptr;
}

}  // namespace zan
