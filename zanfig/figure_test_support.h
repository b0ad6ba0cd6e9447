// A small alignment for the zanfig tests, built from id and row pairs.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "zanfig/figure_alignment.h"

namespace zan {

inline FigureAlignment make_alignment(std::initializer_list<std::pair<const char*, const char*>> rows) {
  FigureAlignment alignment;
  for (const auto& [id, seq] : rows) {
    BlocEntry record;
    record.id = id;
    record.seq = seq;
    alignment.records.push_back(record);
  }
  square_rows(alignment);
  return alignment;
}

inline std::string ids_of(const FigureAlignment& alignment) {
  std::string ids;
  for (const BlocEntry& record : alignment.records) ids += (ids.empty() ? "" : ",") + record.id;
  return ids;
}

}  // namespace zan
