#include "common/memory.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "common/report.h"

namespace zan {

namespace {

std::size_t allocation_limit = std::numeric_limits<std::size_t>::max();

// malloc(0) may legitimately return null; a one-byte block keeps null meaning failure.
std::size_t at_least_one(std::size_t size) { return size == 0 ? 1 : size; }

}  // namespace

void* alloc_or_die(std::size_t size) {
  void* block = std::malloc(at_least_one(size));
  if (block == nullptr) fail_with("malloc error");
  return block;
}

void* alloc_or_null(std::size_t size) {
  void* block = std::malloc(at_least_one(size));
  if (block == nullptr) report_error("malloc error");
  return block;
}

void* realloc_or_die(void* block, std::size_t size) {
  void* moved = std::realloc(block, at_least_one(size));
  if (moved == nullptr) fail_with("realloc error");
  return moved;
}

void* realloc_or_null(void* block, std::size_t size) {
  void* moved = std::realloc(block, at_least_one(size));
  if (moved == nullptr) report_error("realloc error");
  return moved;
}

void free_or_die(void* block) {
  if (block == nullptr) fail_with("Attempt to free NULL pointer");
  std::free(block);
}

void check_alloc(const void* pointer) {
  if (pointer == nullptr) fail_with("malloc/realloc error");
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

}  // namespace zan
