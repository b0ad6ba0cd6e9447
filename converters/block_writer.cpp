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
  std::string line(records.size() + 1, ' ');
  line.back() = '\n';
  // Column by column, sequences in header order; a sequence that has ended gives a blank.
  for (std::size_t c = 0; c < columns; ++c) {
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::string& seq = records[r].seq;
      line[r] = c < seq.size() ? seq[c] : ' ';
    }
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::fputs(end_line, out);
}

}  // namespace zan
