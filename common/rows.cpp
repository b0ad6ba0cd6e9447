#include "common/rows.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "common/memory.h"
#include "common/report.h"

namespace zan {
namespace {

// Asks for huge pages under the whole 2 MiB pages of a large block before its first touch: a
// plane of 40 MB then takes twenty faults instead of ten thousand, and a block of cells that
// spans hundreds of rows stays within a few TLB entries. A system without them ignores this.
void prefer_huge_pages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t huge_page = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + huge_page - 1) & ~(huge_page - 1);
  const std::uintptr_t last = (start + bytes) & ~(huge_page - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

bool alloc_rows(ByteRows& array, int rows, int row_size, std::uint8_t value) {
  array = ByteRows{};
  if (rows < 0 || row_size < 0) {
    errno = EINVAL;
    report_error("malloc error");
    return false;
  }
  if (!within_allocation_limit(static_cast<std::size_t>(rows), static_cast<std::size_t>(row_size))) {
    report_error("malloc error");
    return false;
  }
  // The caller decides on failure, so the fatal new-handler is set aside for this one request.
  const bool ok = try_allocate([&] {
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(row_size);
    array.bytes.reserve(bytes);
    prefer_huge_pages(array.bytes.data(), bytes);
    array.bytes.assign(bytes, value);
  });
  if (!ok) {
    array = ByteRows{};
    errno = ENOMEM;
    report_error("malloc error");
    return false;
  }
  array.rows = rows;
  array.columns = row_size;
  return true;
}

void fill_rows(ByteRows& array, int rows, int columns, std::uint8_t value) {
  const int last_row = std::min(rows, array.rows);
  const int last_column = std::min(columns, array.columns);
  for (int r = 0; r < last_row; ++r)
    std::fill(array[r], array[r] + std::max(last_column, 0), value);
}

}  // namespace zan
