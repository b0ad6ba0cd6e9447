// A structural check of a PostScript document the formatter wrote, without an interpreter.
#pragma once

#include <string>
#include <string_view>

namespace zan {

// Returns an empty string when the document is sound, otherwise the first fault found: an
// unbalanced procedure or string, a font (Fn) or colour (Cn) procedure used before any
// definition of it, a definition line whose font name holds a delimiter or whose size is not
// above 0, or a document without the header line.
std::string check_postscript(std::string_view document);

}  // namespace zan
