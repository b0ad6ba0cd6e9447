#include "formatter/driver/step1_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/files.h"
#include "common/memory.h"
#include "common/numbers.h"
#include "common/report.h"
#include "common/strings.h"
#include "formatter/driver/command_reader.h"
#include "formatter/driver/output_document.h"
#include "formatter/driver/scheme_colours.h"
#include "formatter/render/prologue.h"
#include "formatter/state/arguments.h"

namespace zan {
namespace {

constexpr double points_per_inch = 72.0;

// Ends the run when a limit is set below the least value the run can work with.
int require_at_least(int value, int minimum, const char* keyword) {
  constexpr char too_small_fmt[] = "%s %d is too small: the least usable value is %d\n";
  if (value < minimum) {
    fail_report(too_small_fmt, keyword, value, minimum);
  }
  return value;
}

// Reals are held in single precision; a value beyond its range would reach the PostScript
// output as "inf", which no interpreter reads, so it ends the run with one line.
float to_single(double value, const char* keyword) {
  constexpr char out_of_range_fmt[] = "%s %g is beyond the range of a real setting\n";
  if (!fits_single(value)) {
    fail_report(out_of_range_fmt, keyword, value);
  }
  return static_cast<float>(value);
}

float read_single_arg(FormatterRun& run, const char* keyword) {
  return to_single(read_real_arg(run), keyword);
}

// The file name argument of a file command; a line without one ends the run.
const char* read_file_name(FormatterRun& run, const char* keyword) {
  constexpr char missing_name_fmt[] = "%s needs a file name\n";
  const char* name = next_arg(run);
  if (name == nullptr) {
    fail_report(missing_name_fmt, keyword);
  }
  return name;
}

// An output named like the command file or the block file would empty it before it is read.
void refuse_own_input(const FormatterRun& run, const char* name, const char* keyword) {
  constexpr char own_input_fmt[] = "%s names an input of this run; it is not overwritten\n";
  if (names_command_file(run, name) || names_file_of(name, run.block_stream)) {
    fail_report(own_input_fmt, keyword);
  }
}

std::FILE* open_named(const char* name, const char* mode, const char* failure) {
  std::FILE* stream = open_file(name, mode);
  if (stream == nullptr) fail_with(failure);
  return stream;
}

// A copy is written beside its name and renamed over it once complete.
std::FILE* open_copy(const char* name, const char* failure) {
  std::FILE* stream = open_pending_output(name);
  if (stream == nullptr) fail_with(failure);
  return stream;
}

void max_input_len(FormatterRun& run) {
  constexpr char was_fmt[] = "Max input len was:\t%d\n";
  constexpr char now_fmt[] = "Max input len now:\t%d\n";
  progress(run, was_fmt, run.settings.max_input_len);
  run.settings.max_input_len = require_at_least(read_int_arg(run), 2, "MAX_INPUT_LEN");
  progress(run, now_fmt, run.settings.max_input_len);
}

void max_nseq(FormatterRun& run) {
  constexpr char was_fmt[] = "Max No. of sequences was:\t%d\n";
  constexpr char now_fmt[] = "Max No. of sequences now:\t%d\n";
  progress(run, was_fmt, run.settings.max_nseq);
  // The same value is the line limit too: room for a body line of that many sequences.
  run.settings.max_nseq = require_at_least(read_int_arg(run), 2, "MAX_NSEQ");
  run.settings.max_input_len = run.settings.max_nseq;
  progress(run, now_fmt, run.settings.max_nseq);
}

void max_ilen(FormatterRun& run) {
  constexpr char was_fmt[] = "Max Identifier length was:\t%d\n";
  constexpr char now_fmt[] = "Max Identifier length now:\t%d\n";
  progress(run, was_fmt, run.settings.max_ilen);
  run.settings.max_ilen = require_at_least(read_int_arg(run), 1, "MAX_ILEN");
  progress(run, now_fmt, run.settings.max_ilen);
}

void precision(FormatterRun& run) { run.settings.precision = read_int_arg(run); }

void max_seq_len(FormatterRun& run) {
  constexpr char was_fmt[] = "Max Sequence Length was:\t%d\n";
  constexpr char now_fmt[] = "Max Sequence Length now:\t%d\n";
  progress(run, was_fmt, run.settings.max_seq_len);
  run.settings.max_seq_len = require_at_least(read_int_arg(run), 1, "MAX_SEQ_LEN");
  progress(run, now_fmt, run.settings.max_seq_len);
}

void x_offset(FormatterRun& run) {
  constexpr char was_fmt[] = "X offset was:\t%d\n";
  constexpr char now_fmt[] = "X offset now:\t%d\n";
  progress(run, was_fmt, run.settings.x_offset);
  run.settings.x_offset = read_int_arg(run);
  progress(run, now_fmt, run.settings.x_offset);
}

void y_offset(FormatterRun& run) {
  constexpr char was_fmt[] = "Y offset was:\t%d\n";
  constexpr char now_fmt[] = "Y offset now:\t%d\n";
  progress(run, was_fmt, run.settings.y_offset);
  run.settings.y_offset = read_int_arg(run);
  progress(run, now_fmt, run.settings.y_offset);
}

// Page sides are given in inches and held in points: the single-precision value times 72.
float read_inches_as_points(FormatterRun& run, const char* keyword) {
  const float inches = read_single_arg(run, keyword);
  return to_single(static_cast<double>(inches) * points_per_inch, keyword);
}

void max_side(FormatterRun& run) {
  constexpr char was_fmt[] = "Longest page side was:\t%.2f inches\n";
  constexpr char now_fmt[] = "Longest page side now:\t%.2f inches\n";
  progress(run, was_fmt, run.settings.max_side / points_per_inch);
  run.settings.max_side = read_inches_as_points(run, "MAX_SIDE");
  progress(run, now_fmt, run.settings.max_side / points_per_inch);
}

void min_side(FormatterRun& run) {
  constexpr char was_fmt[] = "Shortest page side was:\t%.2f inches\n";
  constexpr char now_fmt[] = "Shortest page side now:\t%.2f inches\n";
  progress(run, was_fmt, run.settings.min_side / points_per_inch);
  run.settings.min_side = read_inches_as_points(run, "MIN_SIDE");
  progress(run, now_fmt, run.settings.min_side / points_per_inch);
}

void line_width_factor(FormatterRun& run) {
  constexpr char was_fmt[] = "Line width multiplication factor was:\t%f\n";
  constexpr char now_fmt[] = "Line width multiplication factor now:\t%f\n";
  progress(run, was_fmt, run.settings.line_width_factor);
  run.settings.line_width_factor = read_single_arg(run, "LINE_WIDTH_FACTOR");
  progress(run, now_fmt, run.settings.line_width_factor);
}

void screensize(FormatterRun& run) {
  constexpr char was_fmt[] = "Screensize was:\t%d\n";
  constexpr char now_fmt[] = "Screensize now:\t%d\n";
  progress(run, was_fmt, run.settings.screensize);
  // The halftone screen takes no frequency below 1.
  run.settings.screensize = require_at_least(read_int_arg(run), 1, "SCREENSIZE");
  progress(run, now_fmt, run.settings.screensize);
}

void block_file(FormatterRun& run) {
  const char* name = read_file_name(run, "BLOCK_FILE");
  if (run.std_streams) return;  // the block file is standard input
  run.block_stream = open_named(name, "r", "Cannot open BLOCK_FILE\n");
}

void output_file(FormatterRun& run) {
  const char* name = read_file_name(run, "OUTPUT_FILE");
  // PostScript goes to standard output, or to the file the -o option named.
  if (run.std_streams || run.output_from_option) return;
  refuse_own_input(run, name, "OUTPUT_FILE");
  open_figure_output(run, name, "Cannot open OUTPUT_FILE\n");
  run.font0_defined = false;
  ensure_prologue(run);
}

void pir_save(FormatterRun& run) {
  const char* name = read_file_name(run, "PIR_SAVE");
  refuse_own_input(run, name, "PIR_SAVE");
  run.pir_copy = open_copy(name, "Cannot open PIR_SAVE file\n");
}

void msf_save(FormatterRun& run) {
  const char* name = read_file_name(run, "MSF_SAVE");
  refuse_own_input(run, name, "MSF_SAVE");
  run.msf_copy = open_copy(name, "Cannot open MSF_SAVE file\n");
}

void landscape_command(FormatterRun& run) { run.settings.orientation = landscape; }
void portrait_command(FormatterRun& run) { run.settings.orientation = portrait; }

// Sizes are written with two decimals: anything below 0.005 points reaches the document as a
// font scaled by 0, which no interpreter can draw.
constexpr float least_size = 0.005f;

void pointsize(FormatterRun& run) {
  constexpr char not_above_zero_fmt[] = "POINTSIZE %g: a size must be above 0\n";
  const float size = read_single_arg(run, "POINTSIZE");
  if (!(size >= least_size)) {
    fail_report(not_above_zero_fmt, static_cast<double>(size));
  }
  run.settings.pointsize = size;
}

void ident_width(FormatterRun& run) {
  run.settings.ident_width = read_int_arg(run);
  if (run.settings.ident_width > run.settings.max_ilen) fail_with("INCREASE MAX_ID_LEN value");
}

void number_seqs(FormatterRun& run) { run.settings.number_seqs = true; }

void x_space_factor(FormatterRun& run) {
  constexpr char was_fmt[] = "Was:\t%.2f\n";
  constexpr char now_fmt[] = "Now Is:\t%.2f\n";
  progress(run, was_fmt, run.settings.x_space_factor);
  run.settings.x_space_factor = read_single_arg(run, "X_SPACE_FACTOR");
  progress(run, now_fmt, run.settings.x_space_factor);
}

void y_space_factor(FormatterRun& run) {
  constexpr char was_fmt[] = "Was:\t%.2f\n";
  progress(run, was_fmt, run.settings.y_space_factor);
  run.settings.y_space_factor = read_single_arg(run, "Y_SPACE_FACTOR");
}

void x_shift_factor(FormatterRun& run) {
  constexpr char was_fmt[] = "Was:\t%.2f\n";
  constexpr char now_fmt[] = "Now Is:\t%.2f\n";
  progress(run, was_fmt, run.settings.x_shift_factor);
  run.settings.x_shift_factor = read_single_arg(run, "X_SHIFT_FACTOR");
  progress(run, now_fmt, run.settings.x_shift_factor);
}

void y_shift_factor(FormatterRun& run) {
  constexpr char was_fmt[] = "Was:\t%.2f\n";
  constexpr char now_fmt[] = "Now Is:\t%.2f\n";
  progress(run, was_fmt, run.settings.y_shift_factor);
  run.settings.y_shift_factor = read_single_arg(run, "Y_SHIFT_FACTOR");
  progress(run, now_fmt, run.settings.y_shift_factor);
}

void vertical_spacing(FormatterRun& run) {
  constexpr char was_fmt[] = "Was:\t%d\n";
  constexpr char now_fmt[] = "Now Is:\t%d\n";
  progress(run, was_fmt, run.settings.vertical_spacing);
  run.settings.vertical_spacing = read_int_arg(run);
  progress(run, now_fmt, run.settings.vertical_spacing);
}

// A character that a PostScript name may hold: printable, no blank and no delimiter. Anything
// else would end the name and let the rest of the command-file text run as code.
bool is_name_char(char c) {
  return c > ' ' && c < 0x7f && std::strchr("()<>[]{}/%", c) == nullptr;
}

// DEFINE_FONT number name size, where size is DEFAULT, REL factor (either in any case), or points.
void define_font(FormatterRun& run) {
  constexpr char missing_font_fmt[] = "%s needs a font name\n";
  constexpr char bad_name_char_fmt[] =
      "DEFINE_FONT %d: a font name may not hold the character '%c'\n";
  constexpr char bad_name_byte_fmt[] =
      "DEFINE_FONT %d: a font name may not hold the byte 0x%02x\n";
  constexpr char size_fmt[] = "DEFINE_FONT %d: a font size must be above 0, this one is %g\n";
  const int number = read_int_arg(run);
  const char* name = next_arg(run);
  if (name == nullptr) {
    fail_report(missing_font_fmt, "DEFINE_FONT");
  }
  for (const char* c = name; *c != '\0'; ++c) {
    if (is_name_char(*c)) continue;
    const auto byte = static_cast<unsigned char>(*c);
    if (byte > ' ' && byte < 0x7f) {
      std::fprintf(err_stream, bad_name_char_fmt, number, *c);
    } else {
      std::fprintf(err_stream, bad_name_byte_fmt, number, byte);
    }
    fail_exit();
  }
  run.font_name = name;
  const char* size_word = next_arg(run);
  const float pointsize = run.settings.pointsize;
  float size = 0.0f;
  if (size_word != nullptr && upper_copy(size_word) == "DEFAULT") {
    size = pointsize;
  } else if (size_word != nullptr && upper_copy(size_word) == "REL") {
    const float factor = read_single_arg(run, "DEFINE_FONT");
    size = to_single(static_cast<double>(factor) * pointsize, "DEFINE_FONT");
  } else if (size_word != nullptr) {
    size = to_single(parse_real(size_word), "DEFINE_FONT");
  }
  if (!(size >= least_size)) {
    fail_report(size_fmt, number, static_cast<double>(size));
  }
  ensure_prologue(run);
  write_font_definition(run.output, number, run.font_name.c_str(), size);
  if (number >= 0 && number <= 255) run.defined_fonts.set(static_cast<std::size_t>(number));
  // Only the number 0 names F0; 256 writes F256, which no page selects.
  if (number == 0) run.font0_defined = true;
  run.font_faces[number] = DefinedFont{run.font_name, size};
}

// DEFINE_COLOUR number c1 c2 c3 (RGB), or DEFINE_COLOUR RGB|HSB name c1 c2 c3 number.
void define_colour(FormatterRun& run) {
  run.settings.colour_mode = true;
  const char* first = next_arg(run);
  std::string model = first == nullptr ? std::string() : upper_copy(first);
  int number = 0;
  float c[3] = {0.0f, 0.0f, 0.0f};
  if (model == "RGB" || model == "HSB") {
    next_arg(run);  // the colour's name is not kept
    for (float& value : c) value = read_single_arg(run, "DEFINE_COLOUR");
    number = read_int_arg(run);
  } else {
    number = first == nullptr ? 0 : parse_int(first);
    for (float& value : c) value = read_single_arg(run, "DEFINE_COLOUR");
    model = "RGB";
  }
  ensure_prologue(run);
  write_colour_definition(run.output, number, model.c_str(), c[0], c[1], c[2]);
  if (number >= 0 && number <= 255) run.defined_colours.set(static_cast<std::size_t>(number));
}

void add_seq(FormatterRun& run) {
  const int after = read_int_arg(run);
  const int count = read_int_arg(run);
  run.settings.added_seq_table.emplace_back(after, count);
}

void do_ticks(FormatterRun& run) { run.settings.do_ticks = true; }

void number_int(FormatterRun& run) {
  constexpr char now_fmt[] = "Sequence Numbering interval now:\t%d\n";
  run.settings.number_int = require_at_least(read_int_arg(run), 1, "NUMBER_INT");
  progress(run, now_fmt, run.settings.number_int);
}

void no_numbers(FormatterRun& run) { run.settings.numbering = false; }
void number_colour(FormatterRun& run) { run.settings.number_colour = read_int_arg(run); }
void single_page(FormatterRun& run) { run.single_page = true; }
void id_only_on_first_line(FormatterRun& run) { run.settings.id_only_on_first_line = true; }
void background_colour(FormatterRun& run) { run.settings.background_colour = read_int_arg(run); }

struct Step1Command {
  const char* keyword;
  void (*handler)(FormatterRun& run);
};

constexpr Step1Command step1_commands[] = {
    {"SILENT_MODE", toggle_silent},
    {"MAX_INPUT_LEN", max_input_len},
    {"MAX_NSEQ", max_nseq},
    {"MAX_ILEN", max_ilen},
    {"PRECISION", precision},
    {"MAX_SEQ_LEN", max_seq_len},
    {"X_OFFSET", x_offset},
    {"Y_OFFSET", y_offset},
    {"MAX_SIDE", max_side},
    {"MIN_SIDE", min_side},
    {"LINE_WIDTH_FACTOR", line_width_factor},
    {"SCREENSIZE", screensize},
    {"BLOCK_FILE", block_file},
    {"OUTPUT_FILE", output_file},
    {"PIR_SAVE", pir_save},
    {"MSF_SAVE", msf_save},
    {"LANDSCAPE", landscape_command},
    {"PORTRAIT", portrait_command},
    {"POINTSIZE", pointsize},
    {"IDENT_WIDTH", ident_width},
    {"NUMBER_SEQS", number_seqs},
    {"X_SPACE_FACTOR", x_space_factor},
    {"Y_SPACE_FACTOR", y_space_factor},
    {"X_SHIFT_FACTOR", x_shift_factor},
    {"Y_SHIFT_FACTOR", y_shift_factor},
    {"VERTICAL_SPACING", vertical_spacing},
    {"DEFINE_FONT", define_font},
    {"DEFINE_COLOUR", define_colour},
    {"DEFINE_COLOR", define_colour},
    {"COLOUR_SCHEME", define_colour_scheme},
    {"COLOR_SCHEME", define_colour_scheme},
    {"ADD_SEQ", add_seq},
    {"DO_TICKS", do_ticks},
    {"NUMBER_INT", number_int},
    {"NO_NUMBERS", no_numbers},
    {"NUMBER_COLOUR", number_colour},
    {"SINGLE_PAGE", single_page},
    {"ID_ONLY_ON_FIRST_LINE", id_only_on_first_line},
    {"BACKGROUND_COLOUR", background_colour},
};

}  // namespace

bool run_step1_command(FormatterRun& run, const char* keyword) {
  if (std::strcmp(keyword, "SETUP") == 0) {
    progress(run, "Initial Commands read - Establishing basic settings\n");
    return true;
  }
  for (const Step1Command& command : step1_commands) {
    if (std::strcmp(keyword, command.keyword) == 0) {
      command.handler(run);
      return false;
    }
  }
  fail_with("Unrecognised Step 1 command");
}

}  // namespace zan
