// Torsional pile-head response and the initial slope of the torque curve.
#include "pile/ptors.h"

#include "input/curve_tables.h"
#include "pile/head_curves.h"
#include "run/tables.h"
#include "solve3d/solution_state.h"

namespace torva {
namespace {

// The pile's torque-rotation curve: a user curve, or its generated row.
HeadCurve curve_of(int32_t ip) {
  const int32_t c = KTRCRV(ip);
  if (c > 0) return HeadCurve{NTQPTC(c), c, &TQCTB, nullptr, nullptr};
  return HeadCurve{NPTRC(-c), -c, nullptr, &TRROT, &TRMOM};
}

// Both ends of a torque curve tell the same events and count together.
const CurveEnds kTorsionEnds{"APPARENT FAILURE IN TORSION     ", "MAXIMUM MOMENT REACHED IN TORSION ", &NFTORS,
                             "APPARENT FAILURE IN TORSION     ", "MAXIMUM MOMENT REACHED IN TORSION ", &NFTORS,
                             "ROTATION =",                       "T. MOMENT="};

}  // namespace

void PTORS(const int32_t& ip, double& T, const double* w) { HCVAL(ip, curve_of(ip), w[3], kTorsionEnds, T); }

void SLOPTQ(const int32_t& ip, double& s) { HCSLP(curve_of(ip), s); }

void TANTQ(const int32_t& ip, const double& w4, double& s) { HCTAN(curve_of(ip), w4, s); }

}  // namespace torva
