// CLUSTAL: a header line, then blocks of "name row [count]" lines with conservation lines
// under them, separated by blank lines.
#include "formats/reader_support.h"
#include "formats/text_lines.h"

namespace zan {

namespace {

// Whether line marks conservation under a block: it starts with a blank and holds only
// blanks and '*', ':', '.'.
bool is_conservation_line(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t') &&
         line.find_first_not_of(" \t*:.") == std::string_view::npos;
}

bool all_digits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void read_clustal_text(const std::vector<std::string_view>& lines, Alignment& alignment) {
  RowCollector rows;
  bool header_seen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (is_blank_line(line)) {
      rows.end_block();
      continue;
    }
    if (!header_seen) {
      // The first line names the writer ("CLUSTAL W (1.83)", "MUSCLE (3.8)", ...) and holds no row.
      header_seen = true;
      continue;
    }
    if (is_conservation_line(line)) continue;
    refuse_other_format(line, number, AlignmentFormat::clustal);
    if (line[0] == ' ' || line[0] == '\t') fail_at(number, "a line that starts with a blank holds no row name");
    const std::vector<std::string_view> words = split_words(line);
    std::size_t last = words.size();
    // An optional residue count ends the row.
    if (last > 2 && all_digits(words[last - 1])) --last;
    if (last < 2) fail_at(number, "row " + std::string(words[0]) + " has no residues");
    AlignedSequence& sequence = rows.row(words[0], number);
    for (std::size_t w = 1; w < last; ++w) append_row_text(words[w], words[0], number, sequence.residues);
  }
  rows.end_block();
  if (!header_seen) fail_at(0, "no CLUSTAL header line");
  alignment.sequences = std::move(rows.sequences());
}

}  // namespace zan
