// Test helpers of the render layer: a FILE* onto memory and a small run with planes and layout.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formatter/render/layout.h"
#include "formatter/state/formatter_run.h"
#include "formatter/state/planes.h"

namespace zan_render_test {

// A FILE* writing into memory; text() gives everything written so far.
class CapturedStream {
 public:
  CapturedStream() : file_(open_memstream(&data_, &size_)) {}
  ~CapturedStream() {
    std::fclose(file_);
    std::free(data_);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* file() const { return file_; }
  std::string text() const {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// A run over the given sequences (identifiers "S1", "S2", ...), with the planes at their start
// values and the cell grid of the settings in landscape. Call after changing the settings.
inline void set_up_run(zan::FormatterRun& run, const std::vector<std::string>& sequences) {
  run.bloc.assign(1, zan::BlocEntry{});
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    zan::BlocEntry entry;
    entry.id = "S" + std::to_string(i + 1);
    entry.ilen = static_cast<int>(entry.id.size());
    entry.seq = " " + sequences[i];
    entry.slen = static_cast<int>(entry.seq.size());
    run.bloc.push_back(entry);
  }
  run.nseq = static_cast<int>(sequences.size());
  run.alignment_length = sequences.empty() ? 0 : static_cast<int>(sequences[0].size());
  std::FILE* discard = std::fopen("/dev/null", "w");
  zan::write_orientation(discard, run.settings, run.layout);
  std::fclose(discard);
  zan::compute_cell_grid(run.settings, run.layout);
  run.background_region = zan::LayoutRect{0, 0, run.layout.page_width, run.layout.page_height};
  run.bounding_box = run.background_region;
  zan::create_planes(run);
}

// The block of the run's whole first segment over positions first to last.
inline zan::BlockPlace block_of(const zan::FormatterRun& run, int first, int last) {
  zan::BlockPlace block;
  block.first_position = first;
  block.last_position = last;
  block.first_sequence = 1;
  block.last_sequence = run.nseq;
  block.ident_width = run.settings.ident_width;
  block.reserve_space_bottom = run.reserve_space_bottom;
  block.cell_width = run.layout.cell_width;
  block.cell_height = run.layout.cell_height;
  block.x_shift = run.layout.x_shift;
  block.y_shift = run.layout.y_shift;
  return block;
}

}  // namespace zan_render_test
