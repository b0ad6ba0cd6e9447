// What the step 2 commands read alike: grey levels, font and colour bytes, the colour-mode check.
#pragma once

#include <cstdint>

#include "formatter/state/cells.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// The fills byte of a grey level: trunc(grey * precision) taken in double precision, low 8 bits.
std::uint8_t grey_byte(float grey, int precision);

// Reads the next argument as a grey level (held in single precision) and returns its fills byte.
std::uint8_t read_grey_arg(FormatterRun& run);

// A font or colour number as stored: its low 8 bits.
inline std::uint8_t low_byte(int value) { return static_cast<std::uint8_t>(value & 0xff); }

// Returns when a DEFINE_COLOUR came in step 1; otherwise ends the run with
// "You must use the DEFINE_COLOUR command first" and the system text.
void require_colour_mode(const FormatterRun& run);

}  // namespace zan
