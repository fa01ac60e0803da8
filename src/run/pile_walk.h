// The piles a load line reaches, as the reader and the load tables' users
// walk them.
#pragma once

#include <cstdint>

namespace torva {

// Piles reached by a load line (INI_PILE, END_PILE, INC_PILE as input): the
// first pile, the last, and the step; an END_PILE of 0 names INI_PILE alone,
// the ends are ordered, and an INC_PILE of 0 goes straight from one end to
// the other. The walk is first, first+inc, ... while ip <= last and ip >= 1.
struct PileWalk {
  int64_t first, last, inc;
};
inline PileWalk pile_walk(int32_t ini, int32_t end, int32_t inc) {
  PileWalk w{ini, end == 0 ? ini : end, inc};
  if (w.first > w.last) {
    const int64_t t = w.first;
    w.first = w.last;
    w.last = t;
  }
  if (w.inc == 0) w.inc = w.last == w.first ? 1 : w.last - w.first;
  return w;
}

}  // namespace torva
