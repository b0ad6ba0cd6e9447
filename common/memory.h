// Allocation: a fatal malloc, allocations whose failure the caller handles, and a size limit.
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>

namespace zan {

// Runs allocate() with the fatal new-handler set aside, so that exhausted memory (or a size no
// container can hold) returns false instead of ending the run; the handler is back in place
// afterwards, whatever happened.
template <typename Allocate>
bool try_allocate(Allocate&& allocate) {
  struct HandlerSetAside {
    std::new_handler fatal_handler = std::set_new_handler(nullptr);
    ~HandlerSetAside() { std::set_new_handler(fatal_handler); }
  } set_aside;
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// A block of size bytes that the caller never frees; on failure reports "malloc error" and
// ends the run.
void* alloc_or_die(std::size_t size);

// The most bytes one request for the alignment's storage (records, planes) may take; a larger
// request fails as exhausted memory. No limit unless set (fuzzing harnesses set one).
void set_allocation_limit(std::size_t bytes);

// Whether a request of bytes (count * size, without overflow) is within the limit; when it is
// not, errno is ENOMEM.
bool within_allocation_limit(std::size_t count, std::size_t size);

// Ends the run with "malloc error" when count * size bytes exceed the limit.
void require_allocation(std::size_t count, std::size_t size);

// Asks for huge pages under the whole 2 MiB pages of a block of bytes before its first touch: a
// block of 40 MB then takes twenty faults instead of ten thousand. A system without them
// ignores this.
void prefer_huge_pages(const void* data, std::size_t bytes);

}  // namespace zan
