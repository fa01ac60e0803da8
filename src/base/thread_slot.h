// Which thread am I: the one rule by which a thread of a parallel pass over
// the piles finds its own per-thread area (pile work area, deferred lines).
#pragma once

#include <omp.h>

#include <cstddef>

namespace torva {

// THRSLT: the calling thread's number in the outermost team of more than one
// thread; 0 outside any such team. A region nested inside a pile pass runs on
// a team of one and keeps the number of the thread that started it. Sets
// nested (out) when a second team of several threads lies inside the first,
// which per-thread areas of one pass cannot serve.
inline std::size_t THRSLT(bool& nested) {
  std::size_t t = 0;
  bool found = false;
  nested = false;
  for (int l = 1; l <= omp_get_level(); ++l) {
    if (omp_get_team_size(l) <= 1) continue;
    if (found) nested = true;
    if (!found) t = static_cast<std::size_t>(omp_get_ancestor_thread_num(l));
    found = true;
  }
  return t;
}

inline std::size_t THRSLT() {
  bool nested = false;
  return THRSLT(nested);
}

}  // namespace torva
