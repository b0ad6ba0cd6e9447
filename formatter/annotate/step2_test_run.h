// A small hand-built formatter run for the step 2 unit tests, and a capture of err_stream.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/report.h"
#include "common/rows.h"
#include "common/strings.h"
#include "formatter/state/formatter_run.h"

namespace zan::step2_test {

// A run whose sequences are the given rows of residues (columns 1..L), with the planes,
// the position map and the range bounds as set-up leaves them.
inline FormatterRun make_run(const std::vector<std::string>& residues, int max_seq_len = 8000) {
  FormatterRun run;
  run.settings.max_seq_len = max_seq_len;
  run.nseq = static_cast<int>(residues.size());
  run.alignment_length = residues.empty() ? 0 : static_cast<int>(residues[0].size());
  run.bloc.resize(residues.size() + 1);
  for (std::size_t s = 0; s < residues.size(); ++s) {
    BlocEntry& entry = run.bloc[s + 1];
    entry.id = "seq" + std::to_string(s + 1) + " ";
    entry.seq = " " + residues[s];
    entry.slen = static_cast<int>(entry.seq.size());
  }
  const int positions = run.alignment_length + 2;
  const int sequences = run.nseq + 1;
  Planes& p = run.planes;
  const struct {
    ByteRows* plane;
    std::uint8_t start;
  } planes[] = {{&p.lines, 0},        {&p.fills, 255},           {&p.fonts, 0},
                {&p.inverse, 0},      {&p.s_colour, 99},         {&p.c_colour, 100},
                {&p.left_line_colour, 100}, {&p.right_line_colour, 100},
                {&p.top_line_colour, 100},  {&p.bottom_line_colour, 100},
                {&p.text_colour, 100}};
  for (const auto& plane : planes) {
    alloc_rows(*plane.plane, positions, sequences);
    fill_rows(*plane.plane, positions, sequences, plane.start);
  }
  run.id_font.assign(static_cast<std::size_t>(sequences), 0);
  run.id_colour.assign(static_cast<std::size_t>(sequences), 100);
  run.conservation.assign(static_cast<std::size_t>(run.alignment_length + 1), 0);
  run.cell_text.clear();
  run.position_map.assign(static_cast<std::size_t>(max_seq_len), 0);
  for (int i = 1; i < max_seq_len; ++i) run.position_map[static_cast<std::size_t>(i)] = i;
  run.max_position = run.alignment_length;
  // As if step 1 had defined every font and colour.
  run.defined_fonts.set();
  run.defined_colours.set();
  return run;
}

// Puts a command line in place as the command reader leaves it and returns its keyword
// (upper-cased); the arguments are then read with next_arg.
inline const char* set_line(FormatterRun& run, const std::string& line) {
  run.line = line;
  run.tokens = line;
  char* keyword = next_token(run.tokens.data(), command_delimiters, run.cursor);
  return keyword == nullptr ? nullptr : upper_in_place(keyword);
}

// Only the arguments of a command line.
inline void set_args(FormatterRun& run, const std::string& args) {
  run.line = args;
  run.tokens = args;
  run.cursor.position = run.tokens.data();
}

// Sends err_stream to a temporary file while alive; text() is what was written.
class CapturedErr {
 public:
  CapturedErr() : file_(std::tmpfile()), saved_(err_stream) { err_stream = file_; }
  ~CapturedErr() {
    err_stream = saved_;
    std::fclose(file_);
  }
  CapturedErr(const CapturedErr&) = delete;
  CapturedErr& operator=(const CapturedErr&) = delete;
  std::string text() {
    std::fflush(file_);
    std::string out;
    std::rewind(file_);
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) out.push_back(static_cast<char>(c));
    return out;
  }

 private:
  std::FILE* file_;
  std::FILE* saved_;
};

// A POSIX extended regular expression that matches text literally (for death tests).
inline std::string literal_regex(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace zan::step2_test
