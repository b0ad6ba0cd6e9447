#include "common/memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/report.h"

namespace zan {

namespace {

std::size_t allocation_limit = std::numeric_limits<std::size_t>::max();

}  // namespace

void* alloc_or_die(std::size_t size) {
  // malloc(0) may legitimately return null; a one-byte block keeps null meaning failure.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) fail_with("malloc error");
  return block;
}

void set_allocation_limit(std::size_t bytes) { allocation_limit = bytes; }

bool within_allocation_limit(std::size_t count, std::size_t size) {
  if (size != 0 && count > allocation_limit / size) {
    errno = ENOMEM;
    return false;
  }
  return true;
}

void require_allocation(std::size_t count, std::size_t size) {
  if (!within_allocation_limit(count, size)) fail_with("malloc error");
}

void prefer_huge_pages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t huge_page = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + huge_page - 1) & ~(huge_page - 1);
  const std::uintptr_t last = (start + bytes) & ~(huge_page - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace zan
