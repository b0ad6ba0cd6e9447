#include "converters/block_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zan {

namespace {

constexpr char header_fmt[] = ">%s %s\n";
constexpr char header_with_line_end_fmt[] = ">%s %s";
constexpr char start_line[] = "* iteration 1\n";
constexpr char end_line[] = "*\n";

// The text without its zero bytes: one would cut a "%s" short, a title before its own line
// end, and the block-file reader refuses a file that holds one.
std::string without_zero_bytes(std::string text) {
  std::erase(text, '\0');
  return text;
}

}  // namespace

void blank_gaps(std::vector<BlocEntry>& records, const char* gap_chars) {
  for (BlocEntry& record : records) {
    for (char& c : record.seq) {
      if (c != '\0' && std::strchr(gap_chars, c) != nullptr) c = ' ';
    }
  }
}

int block_columns(const std::vector<BlocEntry>& records) {
  std::size_t columns = 0;
  for (const BlocEntry& record : records) columns = std::max(columns, record.seq.size());
  return static_cast<int>(columns);
}

void write_block_file(std::FILE* out, const std::vector<BlocEntry>& records, bool title_has_line_end) {
  for (const BlocEntry& record : records) {
    const std::string id = without_zero_bytes(record.id);
    const std::string title = without_zero_bytes(record.title);
    if (title_has_line_end) {
      std::fprintf(out, header_with_line_end_fmt, id.c_str(), title.c_str());
    } else {
      std::fprintf(out, header_fmt, id.c_str(), title.c_str());
    }
  }
  std::fputs(start_line, out);
  const std::size_t columns = static_cast<std::size_t>(block_columns(records));
  const std::size_t line_size = records.size() + 1;
  // Column by column, sequences in header order; a sequence that has ended gives a blank. The
  // columns go out in tiles, each record read along its residues, and each tile in one write.
  const std::size_t tile = std::max<std::size_t>(1, std::min<std::size_t>(256, (1 << 20) / line_size));
  std::string lines;
  for (std::size_t first = 0; first < columns; first += tile) {
    const std::size_t count = std::min(tile, columns - first);
    lines.assign(count * line_size, ' ');
    for (std::size_t k = 0; k < count; ++k) lines[k * line_size + records.size()] = '\n';
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::string& seq = records[r].seq;
      const std::size_t held = seq.size() > first ? std::min(count, seq.size() - first) : 0;
      const char* residues = seq.data() + first;
      char* at = lines.data() + r;
      for (std::size_t k = 0; k < held; ++k) at[k * line_size] = residues[k];
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
  }
  std::fputs(end_line, out);
}

}  // namespace zan
