// Pile-head curves of the axial and torsional responses: a user curve of the
// input or a generated row, read at a movement with the rule at its two
// ends (failure, or the end value under KCRVMX = 1), the end warnings going
// to the pile-warning scratch file; and the curve's initial slope.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/array.h"

namespace torva {

// n points, movement x(j) ascending and value y(j): row `row` of a user
// table (row, point, kCurveDisp / kCurveLoad) when user is set, else row
// `row` of the generated tables gx (movements) and gy (values).
struct HeadCurve {
  int32_t n;
  int32_t row;
  const Array<double, 3>* user;
  const Array<double, 2>* gx;
  const Array<double, 2>* gy;

  double x(int32_t j) const;
  double y(int32_t j) const;
};

// The warnings of one response at the upper (hi) and lower (lo) end of its
// curve: event texts after failure and at the held end value, the counter
// each end raises, and the value and force labels of the warning.
struct CurveEnds {
  const char* fail_hi;
  const char* held_hi;
  std::atomic<int32_t>* count_hi;
  const char* fail_lo;
  const char* held_lo;
  std::atomic<int32_t>* count_lo;
  const char* vlabel;
  const char* flabel;
};

// HCVAL: value y (out) of curve cv at movement v (in) for pile ip: linear
// between points, the first point with x >= v closing the segment. Beyond
// an end: y = 0 and false (the pile has failed) unless KCRVMX = 1, when y
// is the end value and true; while KPRWRN = 1 each end met writes its
// warning and raises its count. True when the pile carries y.
bool HCVAL(const int32_t& ip, const HeadCurve& cv, const double& v, const CurveEnds& ends, double& y);

// HCREST: the movement v (in) as curve cv reads it: 0 where v lies beyond
// an end of the curve yet within round-off of zero, else v. move (in): the
// size of the head movement v was taken from (its largest translation).
// Round-off is 64 roundings of the larger of move and the curve's largest
// movement: v is one component of the head's movement turned into pile
// axes, from the cap's solution, so that a head at rest carries roundings
// of its whole movement (and of the curve's points, which v is read
// against). No status.
double HCREST(const HeadCurve& cv, const double& v, const double& move);

// HDMOVE: the size of a head movement: the largest |w(i)|, i = 1..n, of
// its translations w (in).
double HDMOVE(const double* w, int32_t n);

// HCSLP: slope s (out) of curve cv on the segment that reaches the origin or
// passes it on the positive side (the last segment when none does); 0 for a
// curve of fewer than two points or a segment of no length.
void HCSLP(const HeadCurve& cv, double& s);

// HCTAN: slope s (out) of curve cv at movement v (in): the slope of the
// segment HCVAL reads there, the mean of the two segments at a point
// between them; 0 beyond an end (the value is held or lost).
void HCTAN(const HeadCurve& cv, const double& v, double& s);

// HCSLK: where curve cv starts slack (no load over a stretch about rest)
// and movement v (in) lies in that stretch, s (out) is the chord from
// (v, 0) to the first point beyond with load, on the side v has moved to
// (the mean of the two sides' chords at rest, one side's where only one
// has load); 0 elsewhere. The curve's tangent there is zero, so a pile on
// it has no stiffness until the slack closes: the chord lies above the
// curve, so that a step on it never passes the point it stands for.
void HCSLK(const HeadCurve& cv, const double& v, double& s);

}  // namespace torva
