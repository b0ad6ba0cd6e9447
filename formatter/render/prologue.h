// The document header, the font and colour definitions and their selection.
#pragma once

#include <cstdio>

#include "formatter/state/page_layout.h"

namespace zan {

// Writes the fixed document header; the bounding-box comment only when single_page is set.
void write_prologue(std::FILE* out, bool single_page, const LayoutRect& bounding_box,
                    int screensize);

// "/F<n> {/<name> findfont <size> scalefont setfont } def".
void write_font_definition(std::FILE* out, int number, const char* name, float size);

// "/C<n> {c1 c2 c3 sethsbcolor } def" for the model HSB (any case), setrgbcolor otherwise.
void write_colour_definition(std::FILE* out, int number, const char* model, float c1, float c2,
                             float c3);

// "F<n>\n " and "C<n>\n ".
void select_font(std::FILE* out, int number);
void select_colour(std::FILE* out, int number);

}  // namespace zan
