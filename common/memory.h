// Allocation wrappers that turn a failed allocation into a report, fatal or not.
#pragma once

#include <cstddef>

namespace zan {

// A block of size bytes; on failure reports "malloc error" and ends the run.
void* alloc_or_die(std::size_t size);

// As alloc_or_die, but returns null after the report.
void* alloc_or_null(std::size_t size);

// Resizes block (contents kept up to the smaller size); on failure "realloc error", fatal.
void* realloc_or_die(void* block, std::size_t size);

// As realloc_or_die, but returns null after the report.
void* realloc_or_null(void* block, std::size_t size);

// Releases block; null is fatal: "Attempt to free NULL pointer".
void free_or_die(void* block);

// A null pointer is fatal: "malloc/realloc error"; anything else passes.
void check_alloc(const void* pointer);

// The most bytes one request for the alignment's storage (records, planes) may take; a larger
// request fails as exhausted memory. No limit unless set (fuzzing harnesses set one).
void set_allocation_limit(std::size_t bytes);

// Whether a request of bytes (count * size, without overflow) is within the limit; when it is
// not, errno is ENOMEM.
bool within_allocation_limit(std::size_t count, std::size_t size);

// Ends the run with "malloc error" when count * size bytes exceed the limit.
void require_allocation(std::size_t count, std::size_t size);

}  // namespace zan
