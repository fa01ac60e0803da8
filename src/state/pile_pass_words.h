// Words of the three-dimensional group solution that the pile analyses read
// or set while the parallel pile passes run, with the setters of KFAIL.
//
// KFAIL is the failure word of the current solution attempt. Piles run in
// parallel, so it is never stored directly: a pile's analysis hands the code
// its calls returned to PILFL, which keeps it in the pile's own slot of the
// pass; after the pass the slots reach SETKFL in pile order, which keeps the
// most serious failure and, among failures of one rank, the one of the
// lowest pile index. The outcome is then the same for any thread count and
// any thread timing, and no pile sees another's failure during the pass.
//   rank 2: 1 (a lateral solution that does not close), 5 (user p-y curves
//           that do not reach the bottom of a pile): the attempt is over;
//   rank 1: 4 (an axial pile solution that does not converge).
#pragma once

#include <atomic>
#include <cstdint>

namespace torva {

// Failure code of the current solution attempt (0: none). Read it with
// KFAIL.load(); store it only through SETKFL or CLRKFL.
extern std::atomic<int32_t> KFAIL;

// SETKFL(ip, code): pile ip reports failure code (1, 4 or 5). Thread-safe,
// lock-free; the result does not depend on the order of the calls.
void SETKFL(int32_t ip, int32_t code);

// CLRKFL: KFAIL := 0, at the start of every solution attempt (serial code).
void CLRKFL();

// Pile whose failure KFAIL holds (0 when KFAIL is 0).
int32_t KFLPIL();

// PILFL(ip, code): the failure code (1, 4 or 5) a call of pile ip's analysis
// returned. Inside a pass over the piles it is kept in the pile's own slot
// (the more serious of the pile's codes, the first of one rank), which the
// pass merges through SETKFL in pile order after its loop; outside a pass it
// goes to SETKFL at once. No pile's analysis sees another's failure while
// the pass runs.
void PILFL(int32_t ip, int32_t code);
// The slots of a pass over piles FIRST..LAST: opened on the serial thread
// before the parallel region, merged into KFAIL and closed after it (passes
// do not nest: a pile's work runs no pass of its own).
void pile_fail_begin(int32_t first, int32_t last);
void pile_fail_merge();
// True between the two: on any thread of a pass over the piles, one
// thread's too (whose region runs inline).
bool in_pile_pass();

// 1 while the lateral springs of the pile-cap member (NPILES+1) are evaluated.
extern int32_t KPYCAP;
// Resultant lateral movement of the cap at the origin, set by the cap's
// passive resistance before each of its force passes: the deflection of the
// pile-cap pass of the user p-y curves.
extern double CPPASK;
// 1 during the one force pass per iteration whose curve-limit warnings are
// written and counted; 0 otherwise.
extern int32_t KPRWRN;
// Counts of curve-limit warnings in bearing, pull-out and torsion.
extern std::atomic<int32_t> NFBEAR;
extern std::atomic<int32_t> NFPULL;
extern std::atomic<int32_t> NFTORS;
// Count of piles whose tangent in the last stiffness pass took a slack
// chord (a head or every node of a pile in its curve's gap or slack, where
// the curve's own slope is zero): the cap's tangent along that freedom is
// a promise of where the curve takes load, not a response.
extern std::atomic<int32_t> NSLACK;

}  // namespace torva
