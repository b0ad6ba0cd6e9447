// The box that holds everything the pages of a run draw, for the bounding box of an EPS.
#pragma once

#include <string_view>

#include "formatter/state/formatter_run.h"

namespace zan {

// A box in points; empty until something is added.
struct DrawnBox {
  bool empty = true;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;

  void add(double left, double bottom, double right, double top);
  void add(const DrawnBox& other);
};

// The ink box of text shown from (x, y) in the font (its AFM metrics for the standard fonts, a
// box that holds any of them for other fonts); blanks only move the pen.
DrawnBox text_box(std::string_view text, std::string_view font_name, double size, double x,
                  double y);

// The box, in page coordinates after the orientation transform, of everything write_pages
// draws for the run: names, cells, lines, residues, cell texts and symbols, ticks, numbers and
// the background. Empty when the pages draw nothing.
DrawnBox drawn_bounds(const FormatterRun& run);

}  // namespace zan
