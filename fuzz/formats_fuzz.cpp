// One reader of the alignment-format library (or detection, for ZAN_FORMAT unknown) on any
// input: it returns a rectangular alignment or a reason, and never anything else.
#include <cstdlib>
#include <string_view>

#include "formats/read_alignment.h"
#include "fuzz/fuzz_support.h"

#ifndef ZAN_FORMAT
#error "ZAN_FORMAT names the AlignmentFormat read"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zan::Alignment alignment;
  zan::FormatError error;
  bool read = false;
  const zan_fuzz::GuardedRun run = zan_fuzz::run_guarded(
      [&] {
        read = zan::read_alignment(text, zan::AlignmentFormat::ZAN_FORMAT, zan::AlignmentChoice{},
                                   alignment, error);
      },
      "", {}, nullptr);
  // The readers report through their result, never through the fatal exit.
  if (run.status != 0) std::abort();
  if (!read) {
    if (error.reason.empty()) std::abort();
    return 0;
  }
  if (alignment.sequences.empty() || alignment.columns < 0) std::abort();
  for (const zan::AlignedSequence& sequence : alignment.sequences) {
    if (sequence.residues.size() != static_cast<std::size_t>(alignment.columns)) std::abort();
    if (!sequence.ss.empty() && sequence.ss.size() != static_cast<std::size_t>(alignment.columns)) {
      std::abort();
    }
  }
  return 0;
}
