// One structure reader of zanss on fuzzed text, then the commands for a fixed alignment:
// the reader refuses with one line or yields a chain, and every command line written is a
// comment or a command zantrel knows, short enough to be read whole.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alignment/block_file.h"
#include "fuzz/fuzz_support.h"
#include "zanss/ss_commands.h"
#include "zanss/structure.h"

#ifndef ZAN_STRUCTURE_READER
#error "ZAN_STRUCTURE_READER must name the reader (read_dssp, read_pdb, read_mmcif, read_stockholm_ss)"
#endif

namespace {

const std::vector<zan::BlocEntry>& globins() {
  static const std::vector<zan::BlocEntry> bloc = [] {
    std::string text = zan_fuzz::read_source_file("examples/globins4.blc");
    std::FILE* stream = fmemopen(text.data(), text.size(), "r");
    std::vector<zan::BlocEntry> entries;
    int count = 0;
    if (stream == nullptr || zan::read_block_file(stream, entries, count, zan::BlockFileLimits{}) != 1) std::abort();
    std::fclose(stream);
    return entries;
  }();
  return bloc;
}

bool known_line(const std::string& line) {
  for (const char* start : {"#", "RELATIVE_TO ", "HELIX ", "STRAND ", "COIL ", "TEXT "}) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the chain or sequence name: none, or one of a few.
  const char* names[] = {"", "A", "B", "one/11-16"};
  zan::ChainChoice choice;
  choice.chain = names[data[0] % 3];
  if (data[0] & 0x80) choice.name = names[3];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  zan::StructureChain chain;
  std::string error;
  if (!zan::ZAN_STRUCTURE_READER(text, choice, chain, error)) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  zan::StructureRequest request;
  request.source_name = "fuzz";
  request.sequence = 1 + data[0] % 4;
  request.line = 5;
  request.label_line = data[0] & 0x40 ? 6 : 0;
  request.source_labels = (data[0] & 0x20) != 0;
  request.min_identity = 0;
  const zan::GeneratedCommands out =
      zan::chain_commands(request, chain, zan::SourceKind::unknown, {globins(), 4});
  if (!out.error.empty()) {
    if (out.error.find('\n') != std::string::npos || !out.text.empty()) std::abort();
    return 0;
  }
  std::size_t start = 0;
  while (start < out.text.size()) {
    const std::size_t end = out.text.find('\n', start);
    if (end == std::string::npos || end - start >= 400) std::abort();
    if (!known_line(out.text.substr(start, end - start))) std::abort();
    start = end + 1;
  }
  return 0;
}
