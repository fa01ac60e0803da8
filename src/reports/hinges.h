// Plastic hinges of a pushover point. The single-pile analysis leaves at
// every node a marker greater than 0 where the section has yielded, in
// result column 28 (bending about z) and 29 (about y). A run of adjacent
// yielded nodes is one hinge, placed at its shallowest node; separate runs
// are separate hinges. Shared by the three- and two-dimensional reports.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "run/tables.h"

namespace torva {

// One direction's hinges of pile I (in) from its node results W (in, any
// 1-based (slot, column) view, slots 4..NLAST read) in result column COL:
// HING(I, 4..NLAST) (out) keeps the marker at the top node of each hinge and
// 0 elsewhere; NHING(I) (out) the number of hinges; N (in-out) gains 1 when
// the pile has a hinge. NLAST < 4 (no node): no hinge. No status.
template <class W>
void mark_hinges(const int32_t& I, const int32_t& COL, const int32_t& NLAST, const W& w,
                 Array<double, 2>& HING, Array<int32_t, 1>& NHING, int32_t& N) {
  constexpr int32_t head = 4;
  NHING(I) = 0;
  if (NLAST < head) return;
  bool found = false;
  for (int32_t k = head; k <= NLAST; ++k) {
    HING(I, k) = w(k, COL);
    found = found || HING(I, k) > 0.0;
  }
  if (!found) return;
  ++N;
  // Walk down the pile: a marked node right below the last marked one
  // continues its hinge and loses its marker; any other starts a new hinge.
  int32_t count = HING(I, head) > 0.0 ? 1 : 0;
  int32_t last = count > 0 ? head : 0;
  for (int32_t k = head + 1; k <= NLAST; ++k) {
    if (!(HING(I, k) > 0.0)) continue;
    if (k - 1 == last)
      HING(I, k) = 0.0;
    else
      ++count;
    last = k;
  }
  NHING(I) = count;
}

// HINGZM: the z-direction hinges of pile I into HINGZ and NHINGZ; NZ
// (in-out) counts the piles with a z hinge. Arguments as for mark_hinges.
template <class W>
void HINGZM(const int32_t& I, int32_t& NZ, const int32_t& NLAST, const W& w) {
  mark_hinges(I, kColHingeZ, NLAST, w, HINGZ, NHINGZ, NZ);
}

// HINGZW: the z-direction hinge lines of all piles on the summary file and,
// when KPRINT > 1, the results file: pile, "Z-DIR" (blanks in a plane
// analysis) and the depth of the hinge below the pile head in feet or
// metres. Each pile's depths use its own node spacing. The three arguments
// are not read. No status.
void HINGZW(const int32_t& NODE, const int32_t& COUNT, const double& H);

// The hinge lines of one direction: HING, NHING (in) of piles 1..NPILES,
// DIR (in) the direction text of a three-dimensional line.
void write_hinge_lines(const Array<double, 2>& HING, const Array<int32_t, 1>& NHING, const char* DIR);

// The hinge list of a pushover point: when NZ + NY > 0 (in; piles with a z
// and with a y hinge) its heading, the z lines of all piles, then the y
// lines; nothing otherwise. Summary file always, results file when
// KPRINT > 1.
void write_hinge_list(const int32_t& NZ, const int32_t& NY);

}  // namespace torva
