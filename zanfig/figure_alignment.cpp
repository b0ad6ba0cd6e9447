#include "zanfig/figure_alignment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "alignment/block_file.h"
#include "common/report.h"

namespace zan {
namespace {

constexpr char error_fmt[] = "zanfig: %s\n";

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr && f != stdin) std::fclose(f);
  }
};

// The whole number text holds, or -1 when it is not one.
long parse_count(const std::string& text) {
  long value = -1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return -1;
  return value;
}

// "A-B" as two whole numbers; false when text has another form.
bool parse_range(const std::string& text, long& first, long& last) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  first = parse_count(text.substr(0, dash));
  last = parse_count(text.substr(dash + 1));
  return first >= 0 && last >= 0;
}

std::string trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The block file's records (from 1, seq[0] a blank) in the converters' form.
std::vector<BlocEntry> from_block_records(std::vector<BlocEntry>& bloc, int count) {
  std::vector<BlocEntry> records;
  records.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    BlocEntry& in = bloc[static_cast<std::size_t>(i)];
    BlocEntry out;
    out.id = in.id;
    while (!out.id.empty() && std::isspace(static_cast<unsigned char>(out.id.back()))) out.id.pop_back();
    out.title = trim(in.title);
    while (!out.title.empty() && (out.title.back() == '\n' || out.title.back() == '\r')) out.title.pop_back();
    out.seq = in.seq.size() > 1 ? in.seq.substr(1) : std::string();
    out.slen = static_cast<int>(out.seq.size());
    records.push_back(std::move(out));
  }
  return records;
}

}  // namespace

void figure_error(const std::string& text) {
  std::fprintf(err_stream, error_fmt, text.c_str());
  fail_exit();
}

FigureAlignment read_figure_alignment(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(path == "-" ? stdin : std::fopen(path.c_str(), "rb"));
  if (!file) figure_error("cannot open " + path);
  BlockFileLimits limits;
  limits.max_input_len = 1 << 20;
  limits.max_nseq = 1 << 20;
  limits.max_seq_len = 1 << 24;
  std::vector<BlocEntry> bloc;
  int count = 0;
  // The reader's own reason is kept for the one line zanfig writes.
  char* reason = nullptr;
  std::size_t reason_size = 0;
  std::FILE* saved_err = err_stream;
  err_stream = open_memstream(&reason, &reason_size);
  const int read = err_stream == nullptr ? 0 : read_block_file(file.get(), bloc, count, limits);
  if (err_stream != nullptr) std::fclose(err_stream);
  err_stream = saved_err;
  std::string why = reason != nullptr ? std::string(reason, reason_size) : std::string();
  std::free(reason);
  if (read == 0) {
    why = why.substr(0, why.find('\n'));
    figure_error(path + ": not an alignment zanfig can read" + (why.empty() ? "" : " (" + why + ")"));
  }
  FigureAlignment alignment;
  alignment.records = from_block_records(bloc, count);
  square_rows(alignment);
  if (alignment.records.empty() || alignment.columns == 0) figure_error(path + ": the alignment is empty");
  return alignment;
}

void square_rows(FigureAlignment& alignment) {
  std::size_t columns = 0;
  for (const BlocEntry& record : alignment.records) columns = std::max(columns, record.seq.size());
  for (BlocEntry& record : alignment.records) {
    record.seq.resize(columns, ' ');
    record.slen = static_cast<int>(columns);
  }
  alignment.columns = static_cast<int>(columns);
}

void select_columns(FigureAlignment& alignment, const std::string& range) {
  long first = 0;
  long last = 0;
  if (!parse_range(trim(range), first, last) || first < 1 || last < first) {
    figure_error("--columns: '" + range + "' is not a range A-B of columns (for example 10-80)");
  }
  if (last > alignment.columns) {
    figure_error("--columns: " + range + " lies outside the alignment's columns 1-" +
                 std::to_string(alignment.columns));
  }
  for (BlocEntry& record : alignment.records) {
    record.seq = record.seq.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    record.slen = static_cast<int>(record.seq.size());
  }
  alignment.columns = static_cast<int>(last - first + 1);
  alignment.first_column += static_cast<int>(first - 1);
}

int find_sequence(const FigureAlignment& alignment, const std::string& text, const char* option) {
  const std::string word = trim(text);
  for (std::size_t i = 0; i < alignment.records.size(); ++i) {
    if (alignment.records[i].id == word) return static_cast<int>(i);
  }
  const long number = parse_count(word);
  if (number >= 1 && number <= static_cast<long>(alignment.records.size())) return static_cast<int>(number - 1);
  figure_error(std::string(option) + ": no sequence '" + word + "' (give a name or a number 1-" +
               std::to_string(alignment.records.size()) + ")");
}

void select_sequences(FigureAlignment& alignment, const std::string& list) {
  std::vector<int> chosen;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string item = trim(list.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) figure_error("--seqs: an empty item in '" + list + "'");
    long first = 0;
    long last = 0;
    const bool is_name = std::any_of(alignment.records.begin(), alignment.records.end(),
                                     [&](const BlocEntry& r) { return r.id == item; });
    if (!is_name && parse_range(item, first, last)) {
      if (first < 1 || last < first || last > static_cast<long>(alignment.records.size())) {
        figure_error("--seqs: " + item + " lies outside the sequences 1-" +
                     std::to_string(alignment.records.size()));
      }
      for (long n = first; n <= last; ++n) chosen.push_back(static_cast<int>(n - 1));
    } else {
      chosen.push_back(find_sequence(alignment, item, "--seqs"));
    }
  }
  std::vector<bool> seen(alignment.records.size(), false);
  std::vector<BlocEntry> records;
  records.reserve(chosen.size());
  for (int index : chosen) {
    const auto i = static_cast<std::size_t>(index);
    if (seen[i]) figure_error("--seqs: sequence " + alignment.records[i].id + " is named twice");
    seen[i] = true;
    records.push_back(alignment.records[i]);
  }
  alignment.records = std::move(records);
}

bool looks_nucleotide(const FigureAlignment& alignment) {
  long letters = 0;
  long bases = 0;
  for (const BlocEntry& record : alignment.records) {
    for (char c : record.seq) {
      const int upper = std::toupper(static_cast<unsigned char>(c));
      if (upper < 'A' || upper > 'Z') continue;
      ++letters;
      if (upper == 'A' || upper == 'C' || upper == 'G' || upper == 'T' || upper == 'U' || upper == 'N') ++bases;
    }
  }
  return letters > 0 && bases * 10 >= letters * 9;
}

}  // namespace zan
