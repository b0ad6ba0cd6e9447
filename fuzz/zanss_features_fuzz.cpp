// zanss's feature table reader on a fuzzed table over a fixed alignment: one line of refusal,
// or commands that are all comments, RELATIVE_TO, BOX_REGION, SHADE_REGION or TEXT.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alignment/block_file.h"
#include "fuzz/fuzz_support.h"
#include "zanss/feature_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<zan::BlocEntry> bloc = [] {
    std::string text = zan_fuzz::read_source_file("examples/globins4.blc");
    std::FILE* stream = fmemopen(text.data(), text.size(), "r");
    std::vector<zan::BlocEntry> entries;
    int count = 0;
    if (stream == nullptr || zan::read_block_file(stream, entries, count, zan::BlockFileLimits{}) != 1) std::abort();
    std::fclose(stream);
    return entries;
  }();
  zan::FeatureRequest request;
  request.table_name = "fuzz.tsv";
  request.line = size % 2 == 0 ? 5 : 0;
  const std::string table(reinterpret_cast<const char*>(data), size);
  const zan::GeneratedCommands out = zan::feature_commands(request, table, {bloc, 4});
  if (!out.error.empty()) {
    if (out.error.find('\n') != std::string::npos || !out.text.empty()) std::abort();
    return 0;
  }
  std::size_t start = 0;
  while (start < out.text.size()) {
    const std::size_t end = out.text.find('\n', start);
    if (end == std::string::npos || end - start >= 400) std::abort();
    const std::string line = out.text.substr(start, end - start);
    bool known = false;
    for (const char* head : {"#", "RELATIVE_TO ", "BOX_REGION ", "SHADE_REGION ", "TEXT "}) {
      known = known || line.rfind(head, 0) == 0;
    }
    if (!known) std::abort();
    start = end + 1;
  }
  return 0;
}
