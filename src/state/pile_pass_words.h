// Words of the three-dimensional group solution that the pile analyses read
// or set while the parallel pile passes run, with the setters of KFAIL.
//
// KFAIL is the failure word of the current solution attempt. Piles run in
// parallel, so it is never stored directly: every pile reports through
// SETKFL, which keeps the most serious failure and, among failures of one
// rank, the one of the lowest pile index. The outcome is then the same for
// any thread count and any thread timing.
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

}  // namespace torva
