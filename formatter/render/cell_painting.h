// The three cell layers of a block: fills, lines, and characters with their cell texts.
#pragma once

#include <cstdio>

#include "formatter/render/layout.h"
#include "formatter/render/ps_buffer.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// Each layer appends to ps, which it leaves holding its text; the FILE* forms write through a
// buffer of their own.

// A filled box for every shaded cell, and in colour mode for every other cell in its s_colour.
void paint_fill_layer(PsBuffer& ps, const FormatterRun& run, const BlockPlace& block);
void paint_fill_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block);

// One line for every marked side of a cell, in the side's colour.
void paint_line_layer(PsBuffer& ps, const FormatterRun& run, const BlockPlace& block);
void paint_line_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block);

// Every residue and cell text with the cell's font, inverse and colour; texts that begin with
// "@" are drawn as special characters.
void paint_character_layer(PsBuffer& ps, const FormatterRun& run, const BlockPlace& block);
void paint_character_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block);

}  // namespace zan
