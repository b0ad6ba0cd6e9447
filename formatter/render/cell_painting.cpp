#include "formatter/render/cell_painting.h"

#include <cstdint>
#include <string>

#include "formatter/render/prologue.h"
#include "formatter/render/ps_text.h"
#include "formatter/render/special_chars.h"

namespace zan {
namespace {

// One filled box: " newpath", the five corners for ML, then the colour or the grey fill.
constexpr char colour_box_fmt[] =
    " newpath\n%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f ML\nclosepath  C%-d  fill \n";
constexpr char grey_box_fmt[] =
    " newpath\n%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f ML\n"
    "closepath %.2f setgray fill 0 setgray \n";
constexpr char side_fmt[] = "%.2f %.2f %.2f %.2f L\n ";
constexpr char setgray_fmt[] = " %.2f setgray\n";
constexpr char residue_fmt[] = "(%c) %d %d P\n";
constexpr char cell_text_fmt[] = " %d %d moveto (%s) show \n";

// Special characters leave the top tenth of the line free.
constexpr float special_height_factor = 0.9f;

// The residue of sequence s at position p; a blank where the record is shorter.
char residue_at(const FormatterRun& run, int p, int s) {
  if (s < 0 || static_cast<std::size_t>(s) >= run.bloc.size()) return ' ';
  const std::string& seq = run.bloc[static_cast<std::size_t>(s)].seq;
  return p >= 0 && static_cast<std::size_t>(p) < seq.size() ? seq[static_cast<std::size_t>(p)] : ' ';
}

}  // namespace

void paint_fill_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block) {
  const bool colour_mode = run.settings.colour_mode;
  const int precision = run.settings.precision;
  // Right to left, and within a position top to bottom.
  for (int p = block.last_position; p >= block.first_position; --p) {
    const std::uint8_t* fills = run.planes.fills[p];
    const std::uint8_t* s_colour = run.planes.s_colour[p];
    for (int s = block.first_sequence; s <= block.last_sequence; ++s) {
      const int v = static_cast<std::int8_t>(fills[s]);
      if (v < 0 && !colour_mode) continue;
      const CellBox box = cell_box(block, p, s);
      if (v < 0) {
        ps_write(out, colour_box_fmt, box.left, box.top, box.left, box.bottom, box.right,
                 box.bottom, box.right, box.top, box.left, box.top, s_colour[s]);
      } else {
        // A PRECISION of 0 stores every grey as 0: black.
        const double grey = precision != 0 ? static_cast<double>(v) / precision : 0.0;
        ps_write(out, grey_box_fmt, box.left, box.top, box.left, box.bottom, box.right,
                 box.bottom, box.right, box.top, box.left, box.top, grey);
      }
    }
  }
}

void paint_line_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block) {
  const Planes& planes = run.planes;
  // Right to left, and within a position top to bottom; sides LEFT, RIGHT, TOP, BOTTOM.
  for (int p = block.last_position; p >= block.first_position; --p) {
    const std::uint8_t* lines = planes.lines[p];
    for (int s = block.first_sequence; s <= block.last_sequence; ++s) {
      const std::uint8_t sides = lines[s];
      if (sides == 0) continue;
      const CellBox box = cell_box(block, p, s);
      if ((sides & side_left) != 0) {
        select_colour(out, planes.left_line_colour[p][s]);
        ps_write(out, side_fmt, box.left, box.top, box.left, box.bottom);
      }
      if ((sides & side_right) != 0) {
        select_colour(out, planes.right_line_colour[p][s]);
        ps_write(out, side_fmt, box.right, box.top, box.right, box.bottom);
      }
      if ((sides & side_top) != 0) {
        select_colour(out, planes.top_line_colour[p][s]);
        ps_write(out, side_fmt, box.left, box.top, box.right, box.top);
      }
      if ((sides & side_bottom) != 0) {
        select_colour(out, planes.bottom_line_colour[p][s]);
        ps_write(out, side_fmt, box.left, box.bottom, box.right, box.bottom);
      }
    }
  }
}

void paint_character_layer(std::FILE* out, const FormatterRun& run, const BlockPlace& block) {
  const Planes& planes = run.planes;
  const bool colour_mode = run.settings.colour_mode;
  const int background = run.settings.background_colour;
  int last_colour = background;
  // Bottom line first, and within a line left to right.
  for (int s = block.last_sequence; s >= block.first_sequence; --s) {
    const int y = cell_y(block, s);
    for (int p = block.first_position; p <= block.last_position; ++p) {
      const char c = residue_at(run, p, s);
      const std::string* text = run.cell_text.get(p, s);
      if (text != nullptr && text->empty()) text = nullptr;
      if (text == nullptr && c == ' ') continue;
      const int x = cell_x(block, p);
      const int font = planes.fonts[p][s];
      const bool inverse = planes.inverse[p][s] != 0;
      if (font != 0) select_font(out, font);
      if (inverse) ps_write(out, setgray_fmt, 1.0);
      if (colour_mode && planes.c_colour[p][s] != last_colour) {
        last_colour = planes.c_colour[p][s];
        select_colour(out, last_colour);
      }
      if (c != ' ') ps_write(out, residue_fmt, c, x, y);
      if (text != nullptr) {
        const int text_colour = planes.text_colour[p][s];
        if (text_colour != last_colour) {
          last_colour = text_colour;
          select_colour(out, last_colour);
        }
        if ((*text)[0] == '@') {
          draw_special_char(out, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(block.cell_width),
                            static_cast<float>(block.cell_height), text->c_str(),
                            static_cast<std::uint8_t>(text_colour),
                            static_cast<std::uint8_t>(background), special_height_factor);
        } else {
          ps_write(out, cell_text_fmt, x, y, text->c_str());
        }
      }
      if (inverse) ps_write(out, setgray_fmt, 0.0);
      if (font != 0) select_font(out, 0);
    }
  }
}

}  // namespace zan
