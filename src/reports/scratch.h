// Per-pile result scratch file (unit 13 on the path SCRNAM): the results
// reports write eight text records per pile, piles in order, while each
// pile's output runs in its own parallel region; the summary tables read them
// back in pile order once every pile has been visited.
//
// Records of pile i (internal units unless said):
//   1  i, pile-top displacements X, Y, Z, rotations X, Y, Z   (5X,I6,6X,1P,6(G12.5,2X))
//   2  i, forces, moments (CVOKIP) and the stress (CVOKIP)     (5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)
//   3  as 1 in pile axes;  4  as 2 in pile axes, with the stress of the global set
//   5  i, minimum of each of the 29 result columns             (1X,I8,2X,29(2X,E12.5))
//   6  "x(FT)" or "x( M)", depth of each minimum (CVO12)       (1X,4X,'x(',A2,')',1X,29(3X,F11.4))
//   7  as 5 with the maxima;  8  as 6 with their depths
// A plane run writes records 1 to 4 with its three displacements (X, Y,
// slope) and its three reactions and the stress: (5X,I6,6X,1P,3(G12.5,2X))
// and (5X,I6,6X,1P,4(G12.5,2X)); records 5 to 8 are the same.
// Columns 9 to 23 (force-based) of records 5 and 7 go through CVOKIP.
//
// Protocol (serial code): scratch_open_write, the writers for every pile,
// scratch_close_write; then for each table scratch_open_read,
// scratch_read_pile for ip = 1..NPILES, scratch_close_read. Every write and
// every read back is checked: a failure sets status 38 (only when the status
// word is 0 or 4) with FILERR naming the file and the record, and a reader
// gets false instead of values. Callers stop at a false return.
//
// The writers may run inside a parallel region: they take unit 13's lock,
// or write under it when the calling thread already holds it (a
// fio::RecordGuard over unit 13 and others, say); on a thread of a pass
// whose lines are deferred they need none. Records reach the file in pile
// order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/fixed_vec.h"
#include "run/tables.h"

namespace torva {

inline constexpr int32_t kScratchRecordsPerPile = 8;
inline constexpr int32_t kScratchTopValues = 7;  // six values and the stress

// Unit 13 opened on SCRNAM for writing from its start (former content
// replaced); 38 when it cannot be opened. The record count starts at 0.
void scratch_open_write(int32_t& ISTAT);
// Closes unit 13 after writing; 38 when a record, the flush or the close
// failed (the first failed record is named), or any other run file failed.
void scratch_close_write(int32_t& ISTAT);
// Unit 13 opened on SCRNAM without changing its content (created empty when
// absent) and closed again: the bracket of a results pass that writes nothing.
void scratch_touch(int32_t& ISTAT);

// Records 1 to 4 of pile IP (in): SET1 (in) the 13 pile-top values in global
// axes (1-6 displacements and rotations, 7-12 forces and moments, 13 the
// stress), SET2 (in) the same in pile axes (its value 13 is not used: both
// reaction records carry the global stress).
void scratch_write_top(const int32_t& IP, std::span<const double, 13> SET1,
                       std::span<const double, 13> SET2);

// Records 1 to 4 of pile IP (in) in a plane run: GD, GR (in, 3 each) the
// displacements and reactions in global axes, LD, LR (in, 3 each) in pile
// axes, S (in) the stress of the global set, carried by both reaction
// records. Reactions and stress through CVOKIP.
void scratch_write_top_plane(const int32_t& IP, const double* GD, const double* GR, const double& S,
                             const double* LD, const double* LR);

// Extremes of the 29 result columns of one pile along its nodes, in internal
// units: value and depth below the head of each minimum and maximum.
struct ColumnExtremes {
  FixedVec<double, kResultColumns> vmin, vmax, dmin, dmax;
};

// Over node slots 4 (the head, depth 0) to NLAST, depth of slot k (k-4)*H.
// Strict comparisons: equal values keep the shallowest node. W(slot, col)
// is any 1-based node-by-column view (RESPIL, a RESNOD copy).
template <class W>
void column_extremes(const int32_t& NLAST, const double& H, const W& w, ColumnExtremes& e) {
  for (int32_t c = 1; c <= kResultColumns; ++c) {
    e.vmin(c) = e.vmax(c) = w(4, c);
    e.dmin(c) = e.dmax(c) = 0.0;
  }
  for (int32_t k = 5; k <= NLAST; ++k) {
    const double d = static_cast<double>(k - 4) * H;
    for (int32_t c = 1; c <= kResultColumns; ++c) {
      const double v = w(k, c);
      if (v < e.vmin(c)) {
        e.vmin(c) = v;
        e.dmin(c) = d;
      }
      if (v > e.vmax(c)) {
        e.vmax(c) = v;
        e.dmax(c) = d;
      }
    }
  }
}

// Records 5 to 8 of pile IP (in) from the extremes E (in): columns 9-23
// through CVOKIP, depths through CVO12.
void scratch_write_extremes(const int32_t& IP, const ColumnExtremes& E);

// PEXTRM: records 5 to 8 of pile I (in) from its node results W (in, slots
// 4..NLAST, 29 columns) with node spacing H (in). NDIMEN (in) is not read.
template <class W>
void PEXTRM(const int32_t& I, const int32_t& NLAST, const int32_t& /*NDIMEN*/, const double& H,
            const W& w) {
  ColumnExtremes e;
  column_extremes(NLAST, H, w, e);
  scratch_write_extremes(I, e);
}

// One pile's eight records as read back.
struct ScratchPile {
  int32_t pile = 0;  // the pile number of its records
  // Records 1-4, values 1..7: six displacements (records 1 and 3, value 7
  // is 0) or six reactions and the stress (records 2 and 4).
  FixedVec<FixedVec<double, kScratchTopValues>, 4> top;
  // Records 5 and 7: minima and maxima; 6 and 8: their depths; col 1..29.
  FixedVec<double, kResultColumns> vmin, vmax, dmin, dmax;
  std::string lead_min, lead_max;  // the depth records' units lead, "x(FT)"

  // Record 1..4, value k.
  double top_value(int32_t rec, int32_t k) const { return top(rec)(k); }
};

// Unit 13 opened on SCRNAM for reading from its first record; 38 when it
// cannot be opened (false).
bool scratch_open_read(int32_t& ISTAT);
// Reads the eight records of pile counter IP (in) into P (out), records 1
// to 4 as NDIM (in) writes them: 3 six and seven values, 2 three and four
// (the stress is then value 4 of records 2 and 4). False, with status 38
// naming the record, at the end of the file, on a short or damaged record,
// or when a record names another pile; P is then not to be used.
bool scratch_read_pile(const int32_t& IP, ScratchPile& P, int32_t& ISTAT, const int32_t& NDIM = 3);
// Closes unit 13 after reading.
void scratch_close_read();
// Piles 1..NPIL (in) as NDIM (in) writes them, as scratch_open_read,
// scratch_read_pile and scratch_close_read give them, up to the first that
// fails (ISTAT in-out as they set it): PILES (out) views the held file's own
// piles, or those read from the file into KEEP (out). True when every pile
// was read.
bool scratch_piles(const int32_t& NPIL, int32_t& ISTAT, std::span<const ScratchPile>& PILES,
                   std::vector<ScratchPile>& KEEP, const int32_t& NDIM = 3);

// The scratch file held in memory for the tables of one report, which go
// through every pile once per table: the constructor reads piles 1..NPIL
// (in) as NDIM (in) writes them, up to the first that fails, with the
// failure's status 38 and FILERR set in ISTAT (in-out) as the first table's
// read would set them. While it lives, scratch_open_read, scratch_read_pile
// and scratch_close_read serve the piles read and fail where the file
// failed, as the file itself would; the file is not reopened. One at a time,
// on the serial thread.
class ScratchHeld {
 public:
  ScratchHeld(const int32_t& NPIL, int32_t& ISTAT, const int32_t& NDIM = 3);
  ~ScratchHeld();
  ScratchHeld(const ScratchHeld&) = delete;
  ScratchHeld& operator=(const ScratchHeld&) = delete;
};

}  // namespace torva
