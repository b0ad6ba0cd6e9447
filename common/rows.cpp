#include "common/rows.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "common/memory.h"
#include "common/report.h"

namespace zan {

bool alloc_rows(ByteRows& array, int rows, int row_size) {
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
  std::new_handler fatal_handler = std::set_new_handler(nullptr);
  bool ok = true;
  try {
    array.bytes.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(row_size), 0);
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
  std::set_new_handler(fatal_handler);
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

void fill_ints(int* values, int count, int value) {
  for (int i = 0; i < count; ++i) values[i] = value;
}

void fill_ints(std::vector<int>& values, int count, int value) {
  const int last = std::min(count, static_cast<int>(values.size()));
  for (int i = 0; i < last; ++i) values[i] = value;
}

}  // namespace zan
