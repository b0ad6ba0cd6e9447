// Font and colour numbers of step 2 commands: only numbers the document defines are drawn.
#pragma once

#include <cstdint>

#include "formatter/state/formatter_run.h"

namespace zan {

// The next argument as a font number for the current command, as its byte plane stores it (the
// low 8 bits). A number that no DEFINE_FONT gave the document ends the run with one line
// naming the command.
std::uint8_t read_font_number(FormatterRun& run);

// The same for a colour number and DEFINE_COLOUR (99 and 100 are always defined).
std::uint8_t read_colour_number(FormatterRun& run);

// Ends the run with one line naming keyword unless number is a defined font (colour).
std::uint8_t require_defined_font(const FormatterRun& run, int number, const char* keyword);
std::uint8_t require_defined_colour(const FormatterRun& run, int number, const char* keyword);

}  // namespace zan
