#include "formatter/render/prologue.h"

#include "common/strings.h"
#include "formatter/render/ps_text.h"

namespace zan {
namespace {

constexpr char header_fmt[] =
    "%%!PS-Adobe\n"
    "%%%%Creator: ZANTREL Version 2.0\n"
    "%%%%Title: Zantrel Output\n"
    "%% Written by zantrel, the alignment formatter of the zantrel suite\n"
    "%% Turns a multiple sequence alignment and its command file into annotated pages\n"
    "%% Send the pages to a PostScript printer or viewer\n"
    "%%\n";
constexpr char bounding_box_fmt[] = "%%%%BoundingBox %d %d %d %d\n";
constexpr char procedures_fmt[] =
    "/P {moveto show} def\n"
    "/L {moveto lineto stroke} def\n"
    "/ML {moveto lineto lineto lineto lineto} def\n"
    "2 setlinecap\n";
constexpr char screen_fmt[] = "%d currentscreen 3 -1 roll pop setscreen\n";
constexpr char font_definition_fmt[] = "/F%-d {/%s findfont %.2f scalefont setfont } def\n";
constexpr char hsb_colour_fmt[] = "/C%-d {%f %f %f sethsbcolor } def\n";
constexpr char rgb_colour_fmt[] = "/C%-d {%f %f %f setrgbcolor } def\n";
constexpr char select_font_fmt[] = "F%-d\n ";
constexpr char select_colour_fmt[] = "C%-d\n ";

constexpr int white = 99;
constexpr int black = 100;

}  // namespace

void write_prologue(std::FILE* out, bool single_page, const LayoutRect& bounding_box,
                    int screensize) {
  ps_write(out, header_fmt);
  if (single_page) {
    ps_write(out, bounding_box_fmt, bounding_box.x1, bounding_box.y1, bounding_box.x2,
             bounding_box.y2);
  }
  ps_write(out, procedures_fmt);
  write_colour_definition(out, white, "RGB", 1.0f, 1.0f, 1.0f);
  write_colour_definition(out, black, "RGB", 0.0f, 0.0f, 0.0f);
  ps_write(out, screen_fmt, screensize);
}

void write_font_definition(std::FILE* out, int number, const char* name, float size) {
  ps_write(out, font_definition_fmt, number, name, static_cast<double>(size));
}

void write_colour_definition(std::FILE* out, int number, const char* model, float c1, float c2,
                             float c3) {
  const bool hsb = model != nullptr && upper_copy(model) == "HSB";
  ps_write(out, hsb ? hsb_colour_fmt : rgb_colour_fmt, number, static_cast<double>(c1),
           static_cast<double>(c2), static_cast<double>(c3));
}

void select_font(std::FILE* out, int number) { ps_write(out, select_font_fmt, number); }

void select_colour(std::FILE* out, int number) { ps_write(out, select_colour_fmt, number); }

}  // namespace zan
