#include "formatter/render/special_chars.h"

#include <cstring>

#include "common/report.h"
#include "formatter/render/ps_text.h"

namespace zan {
namespace {

constexpr char five_points_fmt[] = "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f ML\n";
constexpr char moveto_fmt[] = "%.2f %.2f moveto\n";
constexpr char lineto_fmt[] = "%.2f %.2f lineto\n";
constexpr char newpath_fmt[] = "newpath\n";
constexpr char arc_fmt[] = "%.2f %.2f %.2f %d %d arc\n";
constexpr char arc_six_decimals_fmt[] = "%f %f %f %d %d arc\n";
constexpr char curveto_fmt[] = "%.2f %.2f %.2f %.2f %.2f %.2f curveto\n";
constexpr char stroke_fmt[] = "stroke\n";
constexpr char fill_fmt[] = "closepath \n C%-d \n fill \n";
constexpr char unknown_fmt[] = "Error:  Unrecognised special character: %s\n";

// The box of one figure and its derived points, each held in single precision.
struct Figure {
  std::FILE* out;
  float x, y, w, h;
  float x2, yt, xm, ym, r;
};

Figure make_figure(std::FILE* out, float x, float y, float w, float h) {
  Figure f{out, x, y, w, h, 0, 0, 0, 0, 0};
  f.x2 = x + w;
  f.yt = y + h;
  f.xm = (f.x + f.x2) * 0.5f;
  f.ym = (f.y + f.yt) * 0.5f;
  f.r = (f.yt - f.y) * 0.5f;
  return f;
}

double d(float value) { return static_cast<double>(value); }

void moveto(const Figure& f, double px, double py) { ps_write(f.out, moveto_fmt, px, py); }
void lineto(const Figure& f, double px, double py) { ps_write(f.out, lineto_fmt, px, py); }
void stroke(const Figure& f) { ps_write(f.out, stroke_fmt); }
void fill(const Figure& f, int colour) { ps_write(f.out, fill_fmt, colour); }

// Lower and upper edge of a bar q of the box height high, centred on the middle line.
float bar_bottom(const Figure& f, float q) { return f.ym - q * f.h * 0.5f; }
float bar_top(const Figure& f, float q) { return f.ym + q * f.h * 0.5f; }

void bar(const Figure& f, float q) {
  const double b = d(bar_bottom(f, q));
  const double t = d(bar_top(f, q));
  ps_write(f.out, five_points_fmt, d(f.x), b, d(f.x2), b, d(f.x2), t, d(f.x), t, d(f.x), b);
}

void right_half_bar(const Figure& f, float q) {
  const double b = d(bar_bottom(f, q));
  const double t = d(bar_top(f, q));
  moveto(f, d(f.xm), b);
  lineto(f, d(f.xm), t);
  lineto(f, d(f.x2), t);
  lineto(f, d(f.x2), b);
  lineto(f, d(f.xm), b);
}

void left_half_bar(const Figure& f, float q) {
  const double b = d(bar_bottom(f, q));
  const double t = d(bar_top(f, q));
  moveto(f, d(f.xm), b);
  lineto(f, d(f.xm), t);
  lineto(f, d(f.x), t);
  lineto(f, d(f.x), b);
  lineto(f, d(f.xm), b);
}

void right_triangle(const Figure& f, double tip) {
  moveto(f, d(f.x), d(f.y));
  lineto(f, d(f.x) + tip, d(f.ym));
  lineto(f, d(f.x), d(f.yt));
  lineto(f, d(f.x), d(f.y));
}

void left_triangle(const Figure& f) {
  moveto(f, d(f.x2), d(f.y));
  lineto(f, d(f.x2), d(f.yt));
  lineto(f, d(f.x), d(f.ym));
  lineto(f, d(f.x2), d(f.y));
}

void up_triangle(const Figure& f) {
  moveto(f, d(f.x), d(f.y));
  lineto(f, d(f.x2), d(f.y));
  lineto(f, d(f.xm), d(f.yt));
  lineto(f, d(f.x), d(f.y));
}

void down_triangle(const Figure& f) {
  moveto(f, d(f.x), d(f.yt));
  lineto(f, d(f.x2), d(f.yt));
  lineto(f, d(f.xm), d(f.y));
  lineto(f, d(f.x), d(f.yt));
}

void circle(const Figure& f) {
  ps_write(f.out, newpath_fmt);
  ps_write(f.out, arc_fmt, d(f.xm), d(f.ym), d(f.r), 0, 360);
}

// The right half of the cell outside the right half circle.
void left_rounded_end(const Figure& f) {
  ps_write(f.out, newpath_fmt);
  ps_write(f.out, arc_fmt, d(f.xm), d(f.ym), d(f.r), 270, 90);
  lineto(f, d(f.x2), d(f.yt));
  lineto(f, d(f.x2), d(f.y));
  lineto(f, d(f.xm), d(f.y));
}

// The left half of the cell outside the left half circle; its arc has six decimals.
void right_rounded_end(const Figure& f) {
  ps_write(f.out, newpath_fmt);
  ps_write(f.out, arc_six_decimals_fmt, d(f.xm), d(f.ym), d(f.r), 90, 270);
  lineto(f, d(f.x), d(f.y));
  lineto(f, d(f.x), d(f.yt));
  lineto(f, d(f.xm), d(f.yt));
}

// An upright oval through the bottom and top middle points.
void oval(const Figure& f) {
  const double inner_left = d(f.x) + 0.2 * d(f.w);
  const double inner_right = d(f.x2) - 0.2 * d(f.w);
  ps_write(f.out, newpath_fmt);
  moveto(f, d(f.xm), d(f.y));
  ps_write(f.out, curveto_fmt, inner_left, d(f.y), inner_left, d(f.yt), d(f.xm), d(f.yt));
  ps_write(f.out, curveto_fmt, inner_right, d(f.yt), inner_right, d(f.y), d(f.xm), d(f.y));
}

using PathFn = void (*)(const Figure&);

// A figure drawn as its outline, and for the filled names again as a fill in colour f.
void outline_and_fill(const Figure& f, PathFn path, bool filled, int colour) {
  path(f);
  stroke(f);
  if (filled) {
    path(f);
    fill(f, colour);
  }
}

void left_helix_end(const Figure& f, int colour, int second) {
  right_half_bar(f, 1.0f);
  stroke(f);
  right_half_bar(f, 1.0f);
  fill(f, colour);
  oval(f);
  fill(f, second);
  left_half_bar(f, 0.1f);
  stroke(f);
  left_half_bar(f, 0.1f);
  fill(f, colour);
  oval(f);
  stroke(f);
}

void right_helix_end(const Figure& f, int colour) {
  left_half_bar(f, 1.0f);
  stroke(f);
  left_half_bar(f, 1.0f);
  fill(f, colour);
  oval(f);
  stroke(f);
  oval(f);
  fill(f, colour);
  right_half_bar(f, 0.1f);
  stroke(f);
  right_half_bar(f, 0.1f);
  fill(f, colour);
}

}  // namespace

void draw_special_char(std::FILE* out, float x, float y, float w, float cell_height,
                       const char* text, std::uint8_t fill_colour, std::uint8_t second_colour,
                       float height_factor) {
  const Figure f = make_figure(out, x, y, w, cell_height * height_factor);
  const int colour = fill_colour;
  // The names without "f" after the at sign are outlines, those with it are also filled.
  const struct {
    const char* outline;
    const char* filled;
    PathFn path;
  } figures[] = {
      {"@horizline", "@fhorizline", [](const Figure& g) { bar(g, 0.5f); }},
      {"@thickhorizline", "@fthickhorizline", [](const Figure& g) { bar(g, 1.0f); }},
      {"@thinhorizline", "@fthinhorizline", [](const Figure& g) { bar(g, 0.1f); }},
      {"@leftarrow", "@fleftarrow", left_triangle},
      {"@uparrow", "@fuparrow", up_triangle},
      {"@downarrow", "@fdownarrow", down_triangle},
      {"@circle", "@fcircle", circle},
      {"@leftsemiend", "@fleftsemiend", left_rounded_end},
      {"@rightsemiend", "@frightsemiend", right_rounded_end},
  };
  for (const auto& figure : figures) {
    if (std::strcmp(text, figure.outline) == 0) return outline_and_fill(f, figure.path, false, colour);
    if (std::strcmp(text, figure.filled) == 0) return outline_and_fill(f, figure.path, true, colour);
  }
  // Only the filled right arrow narrows its tip to 0.7 of the cell width.
  if (std::strcmp(text, "@rightarrow") == 0) {
    right_triangle(f, d(f.w));
    return stroke(f);
  }
  if (std::strcmp(text, "@frightarrow") == 0) {
    const double tip = 0.7 * d(f.w);
    right_triangle(f, tip);
    stroke(f);
    right_triangle(f, tip);
    return fill(f, colour);
  }
  if (std::strcmp(text, "@lefthelixend") == 0) return left_helix_end(f, colour, second_colour);
  if (std::strcmp(text, "@righthelixend") == 0) return right_helix_end(f, colour);
  std::fprintf(err_stream, unknown_fmt, text);
}

}  // namespace zan
