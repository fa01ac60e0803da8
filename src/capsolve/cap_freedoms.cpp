// What holds the cap along each of its freedoms (see cap_freedoms.h).
#include "capsolve/cap_freedoms.h"

#include <cmath>

#include "capsolve/cap_balance.h"
#include "capsolve/load_steps.h"
#include "state/pile_pass_words.h"

namespace torva {

// The size beyond which a movement of road R along freedom I lies far
// beyond any state its inputs allow (a translation or a rotation).
double far_along(const CapRoad& R, int32_t i) { return i < cap_forces(R.ND) ? R.far.move : R.far.turn; }

// The singular path of a tangent that holds nothing along the freedoms
// FREE (ND, or null: those CAPFRE finds in the road's group tangent), on
// which the point ends: the warning naming them, KFAIL 2.
void end_singular(CapRoad& R, const int32_t* free) {
  LSSING(R.group_tangent(), R.ND, free);
  SETKFL(0, kKfailSingular);
  R.singular_end = true;
}

// FREE (out, ND, or null) the freedoms along which Newton's own increment
// of road R, times SCALE, lies beyond CAPFAR's sizes. True when there is
// one.
bool far_increment(const CapRoad& R, double scale, int32_t* free) {
  const double* du = R.newton_increment();
  bool any = false;
  for (int32_t i = 0; i < R.ND; ++i) {
    const bool far = std::fabs(du[i]) * scale > far_along(R, i);
    if (free != nullptr) free[i] = far ? 1 : 0;
    any = any || far;
  }
  return any;
}

// rest_singular on a tangent all but singular: FREE (out, ND) the freedoms
// along which Newton's increment from rest, scaled to the smallest step
// (the least any retry from rest can take), still lies beyond CAPFAR's
// sizes. True when there is one.
bool far_from_rest(const CapRoad& R, int32_t* free) {
  const double span = R.TCUR - R.TLAST;
  if (R.ND > kCapFreedoms || !(span > 0.0) || !(R.step_least > 0.0)) return false;
  return far_increment(R, std::fmin(1.0, R.step_least / span), free);
}

// unheld_end: FREE (out, ND) the freedoms the step moved (R.dUs) along
// which a residual the balance accepts along them (R.balance_limit times
// their size at play) would move the cap, through the flexibility of the
// road's last solve, beyond CAPFAR's sizes: its tangent holds nothing
// there. Each freedom is judged on its own term of the flexibility: a
// freedom held firmly takes round-off shares of the motion nothing holds
// through its couplings (a part in 1E16 of 1E27 in), which name nothing.
// True when there is one.
bool unheld(const CapRoad& R, int32_t* free) {
  const double* C = R.flexibility();
  double size[kCapFreedoms] = {};
  if (C == nullptr || R.ND > kCapFreedoms || !R.sizes(size)) return false;
  bool any = false;
  for (int32_t i = 0; i < R.ND; ++i) {
    const double move = R.balance_limit * std::fabs(C[i + R.ND * i]) * size[i];
    free[i] = R.dUs[i] != 0.0 && move > far_along(R, i) ? 1 : 0;
    any = any || free[i] != 0;
  }
  return any;
}

// unheld_end on a tangent with no inverse: FREE (out, ND) the freedoms that
// the road's group tangent leaves free (CAPFRE) and the step moved. True
// when there is one; false where the road has no group tangent (a
// specified point's constraints hold freedoms it leaves free).
bool moved_free(const CapRoad& R, int32_t* free) {
  const double* K = R.group_tangent();
  if (K == nullptr || (R.ND != 3 && R.ND != 6) || CAPFRE(K, R.ND, CAPRCH(), free) == 0) return false;
  for (int32_t i = 0; i < R.ND; ++i)
    if (free[i] != 0 && R.dUs[i] != 0.0) return true;
  return false;
}

double gap_reach(double wd, double reach, const std::function<bool(double, double&)>& look) {
  constexpr double kGapGrowth = 8.0;
  constexpr double kGapWidth = 1.0 / 64.0;
  constexpr int32_t kGapLooks = 40;
  auto answered = [wd](double w) { return w < (1.0 - kGapAnswer) * wd; };
  double lo = 0.0, hi = 0.0, w = 0.0;
  bool ok = false;
  int32_t looks = 0;
  for (double m = kGapGrowth - 1.0; m <= reach && looks < kGapLooks; m = kGapGrowth * (m + 1.0) - 1.0) {
    ++looks;
    ok = look(m, w);
    if (!ok || answered(w)) {
      hi = m;
      break;
    }
    lo = m;
  }
  if (hi == 0.0) return 0.0;  // no answer within reach: not a gap
  bool landed = ok && w >= 0.0;
  while (!landed && hi - lo > kGapWidth * (hi + 1.0) && looks < kGapLooks) {
    const double mid = 0.5 * (lo + hi);
    ++looks;
    const bool okm = look(mid, w);
    if (okm && !answered(w)) {
      lo = mid;
      continue;
    }
    hi = mid;
    ok = okm;
    landed = ok && w >= 0.0;
  }
  // A state whose piles did not close is not taken: the last one still
  // in the gap is.
  return ok ? hi : lo;
}

bool chordless_tangent(const double* SS, const double* CHORD, int32_t n, double* K) {
  bool chord_only[kCapFreedoms] = {}, any = false;
  for (int32_t i = 0; i < n; ++i) {
    const double c = CHORD[i + n * i];
    if (c == 0.0) continue;
    chord_only[i] = std::fabs(SS[i + n * i] - c) <= kChordOnly * std::fabs(c);
    any = any || !chord_only[i];
  }
  if (!any) return false;
  for (int32_t j = 0; j < n; ++j)
    for (int32_t i = 0; i < n; ++i)
      K[i + n * j] = SS[i + n * j] - (chord_only[i] && chord_only[j] ? 0.0 : CHORD[i + n * j]);
  return true;
}

}  // namespace torva
