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

}  // namespace zan
