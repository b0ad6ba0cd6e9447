#include "zanfig/figure_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cstdarg>

#include "converters/block_writer.h"

namespace zan {
namespace {

struct Paper {
  const char* name;
  int width;
  int height;
};
constexpr Paper papers[] = {{"a4", 595, 842}, {"letter", 612, 792}};
constexpr int margin = 36;
constexpr int ruler_lines = 2;       // the tick line and the number line
constexpr int block_spacing = 1;     // empty line between blocks
constexpr float smallest_pointsize = 4.0f;

constexpr char protein_letters[] = "ACDEFGHIKLMNPQRSTVWYacdefghiklmnpqrstvwy";
constexpr char nucleotide_letters[] = "ACGTUacgtu";

// Command-file words end at these: double quote, blank, comma, newline, tab.
constexpr char word_breaks[] = "\" ,\n\t";

// Appends printf-formatted text.
__attribute__((format(printf, 2, 3))) void add_fmt(std::string& text, const char* fmt, ...) {
  char buffer[256];
  va_list args;
  va_start(args, fmt);
  const int written = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  if (written > 0) text.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

// The formatter's cell: the point size plus its spacing factor, formed in double, truncated.
int cell_size(float pointsize, float factor) {
  return static_cast<int>(static_cast<double>(pointsize) +
                          static_cast<double>(pointsize) * static_cast<double>(factor));
}

// Inches that the formatter turns back into exactly these points (it truncates).
std::string inches(int points) {
  std::string text;
  add_fmt(text, "%.4f", (points + 0.5) / 72.0);
  return text;
}

int name_width(const FigureAlignment& alignment) {
  std::size_t longest = 1;
  for (const BlocEntry& record : alignment.records) longest = std::max(longest, record.id.size());
  return static_cast<int>(longest) + 1;
}

void add_line(std::string& text, const std::string& line) {
  text += line;
  text += '\n';
}

}  // namespace

FigureLayout plan_figure_layout(const FigureOptions& options, const FigureAlignment& alignment,
                                const FigureContent& content) {
  const Paper* paper = &papers[0];
  for (const Paper& p : papers) {
    if (options.page == p.name) paper = &p;
  }
  FigureLayout layout;
  layout.portrait = !options.landscape;
  const int paper_across = layout.portrait ? paper->width : paper->height;
  const int paper_down = layout.portrait ? paper->height : paper->width;
  const int full_width = paper_across - 2 * margin;
  layout.area_height = paper_down - 2 * margin;
  layout.ident_width = name_width(alignment);
  layout.pointsize = static_cast<float>(options.font_size);

  auto fitting = [&](float pointsize) {
    return full_width / cell_size(pointsize, x_space_factor) - layout.ident_width;
  };
  int residues = fitting(layout.pointsize);
  if (options.wrap > 0) {
    while (residues < options.wrap && layout.pointsize > smallest_pointsize) {
      layout.pointsize = std::max(smallest_pointsize, layout.pointsize - 0.5f);
      residues = fitting(layout.pointsize);
    }
    if (residues < options.wrap) {
      figure_error("--wrap: " + std::to_string(options.wrap) +
                   " residues do not fit on a line even at 4 points; use --landscape or a smaller --wrap");
    }
    residues = options.wrap;
  } else if (residues < 1) {
    figure_error("the names are too long for a line at " + std::to_string(options.font_size) +
                 " points; use --landscape or a smaller --font-size");
  }
  residues = std::min(residues, std::max(content.columns, 1));
  if (options.wrap > 0) residues = options.wrap;

  layout.cell_width = cell_size(layout.pointsize, x_space_factor);
  layout.cell_height = cell_size(layout.pointsize, y_space_factor);
  layout.residues_per_line = residues;
  layout.area_width = (layout.ident_width + residues) * layout.cell_width;

  layout.lines_per_block = content.sequences + (content.custom_ruler ? 1 : 0);
  const int lines_per_page = layout.area_height / layout.cell_height;
  const int reserve = content.custom_ruler ? 1 : ruler_lines;
  const int available = lines_per_page - reserve;
  if (available < 1) figure_error("--font-size: the letters are too large for the page");
  const int segments = (layout.lines_per_block + available - 1) / available;
  const int blocks = segments * ((content.columns + residues - 1) / residues);
  const int per_page = std::max(1, lines_per_page / (layout.lines_per_block + reserve + block_spacing));
  layout.pages = (blocks + per_page - 1) / per_page;
  return layout;
}

std::string figure_commands(const FigureOptions& options, const FigureAlignment& alignment,
                            const FigureContent& content, const FigureLayout& layout,
                            const std::string& block_name, const std::string& output_name) {
  const int n = content.sequences;
  const int columns = content.columns;
  const int first_seq = content.custom_ruler ? 2 : 1;
  const int last_seq = first_seq + n - 1;
  std::size_t longest_header = 0;
  for (const BlocEntry& record : alignment.records) {
    longest_header = std::max(longest_header, record.id.size() + record.title.size() + 3);
  }
  const std::size_t input_len =
      std::max<std::size_t>({500, static_cast<std::size_t>(layout.lines_per_block) + 3,
                             longest_header + 2, block_name.size() + 32, output_name.size() + 32});

  std::string text;
  add_line(text, "# Figure of " + std::to_string(n) + " sequences and " + std::to_string(columns) +
                     " columns; run it with: zantrel THIS_FILE");
  // MAX_NSEQ also sets the line limit (from the next line on), so one value serves both.
  add_fmt(text, "max_nseq %zu\n", std::max(input_len, static_cast<std::size_t>(layout.lines_per_block) + 1));
  add_fmt(text, "max_seq_len %d\n", columns + 1);
  add_fmt(text, "max_ilen %d\n", layout.ident_width + 1);
  add_line(text, "block_file " + block_name);
  add_line(text, "output_file " + output_name);
  add_line(text, layout.portrait ? "portrait" : "landscape");
  const std::string across = inches(layout.area_width);
  const std::string down = inches(layout.area_height);
  add_line(text, "max_side " + (layout.portrait ? down : across));
  add_line(text, "min_side " + (layout.portrait ? across : down));
  add_fmt(text, "x_offset %d\n", layout.x_offset);
  add_fmt(text, "y_offset %d\n", layout.y_offset);
  add_fmt(text, "pointsize %g\n", static_cast<double>(layout.pointsize));
  add_fmt(text, "x_space_factor %g\n", static_cast<double>(x_space_factor));
  add_fmt(text, "y_space_factor %g\n", static_cast<double>(y_space_factor));
  add_fmt(text, "ident_width %d\n", layout.ident_width);
  add_fmt(text, "vertical_spacing %d\n", block_spacing);
  if (content.custom_ruler) {
    add_line(text, "no_numbers");
    add_line(text, "add_seq 0 1");
  } else {
    add_line(text, "do_ticks");
    add_line(text, "number_int 10");
  }
  add_line(text, "define_font 0 Helvetica DEFAULT");
  add_line(text, "define_font 1 Helvetica-Bold DEFAULT");
  add_line(text, "setup");

  // Identity: the column's most common residue, where at least the threshold fraction of the
  // sequences hold it, white on black.
  const int least = static_cast<int>(n / 2.0 + 0.6);
  const int cutoff =
      std::max(least, static_cast<int>(std::ceil(options.threshold * n - 1e-9)));
  std::string region;
  add_fmt(region, "%d %d %d %d", 1, first_seq, columns, last_seq);
  add_line(text, "mask SETUP");
  add_line(text, std::string("mask LEGAL ") + (content.nucleotide ? nucleotide_letters : protein_letters));
  add_fmt(text, "mask ID %s %d\n", region.c_str(), cutoff);
  add_line(text, "mask SHADE " + region + " 0");
  add_line(text, "mask INVERSE " + region);
  add_line(text, "mask RESET");

  if (content.custom_ruler) {
    // Numbers every 10 on the added top line: input columns, or one sequence's residues
    // counted from its start (gaps skipped), also before the first column drawn.
    const std::string& row = content.numbering_row;
    const std::size_t skipped = static_cast<std::size_t>(content.first_column - 1);
    long number = content.number_by
                      ? static_cast<long>(std::count_if(row.begin(), row.begin() + static_cast<long>(std::min(skipped, row.size())),
                                                        [](char c) { return !is_gap(c); }))
                      : content.first_column - 1;
    for (int p = 1; p <= columns; ++p) {
      if (content.number_by) {
        const std::size_t at = skipped + static_cast<std::size_t>(p - 1);
        if (at >= row.size() || is_gap(row[at])) continue;
      }
      ++number;
      if (number % 10 == 0) add_fmt(text, "text %d 1 \"%ld\"\n", p, number);
    }
  }
  return text;
}

void write_figure_block_file(std::FILE* out, const FigureAlignment& alignment) {
  std::vector<BlocEntry> records = alignment.records;
  for (BlocEntry& record : records) {
    for (char& c : record.seq) {
      if (is_gap(c)) c = '-';
    }
  }
  std::fputs("Block file written by zanfig\n\n", out);
  write_block_file(out, records, false);
}

bool command_word_ok(const std::string& name) {
  return !name.empty() && name.find_first_of(word_breaks) == std::string::npos;
}

}  // namespace zan
