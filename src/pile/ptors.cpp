// Torsional pile-head response and the initial slope of the torque curve.
#include "pile/ptors.h"

#include <cfloat>
#include <cmath>

#include "input/curve_tables.h"
#include "pile/head_curves.h"
#include "run/tables.h"
#include "state/pile_pass_words.h"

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

// The twist the curve is read at. The head twist is the cap's rotation
// turned into pile axes: a sum of three products with the pile's direction
// cosines, so it carries a round-off of a few units of the last place of
// the head's whole rotation. A twist within that (the twist of a cap that
// does not turn about the pile axis) is no twist: read as such it would
// fall below a curve that starts at zero rotation and report a torsional
// limit the pile never reached.
double twist(const double* w) {
  constexpr double kUlps = 8.0;
  const double r = std::sqrt(w[3] * w[3] + w[4] * w[4] + w[5] * w[5]);
  return std::fabs(w[3]) <= kUlps * DBL_EPSILON * r ? 0.0 : w[3];
}

}  // namespace

void PTORS(const int32_t& ip, double& T, const double* w) { HCVAL(ip, curve_of(ip), twist(w), kTorsionEnds, T); }

void SLOPTQ(const int32_t& ip, double& s) { HCSLP(curve_of(ip), s); }

void TANTQ(const int32_t& ip, const double* w, double& s, bool* chord) {
  const HeadCurve cv = curve_of(ip);
  HCTAN(cv, twist(w), s);
  // As the axial slope (TANAX): a head in its curve's slack takes the chord
  // to the curve's first torque until the slack closes.
  if (s == 0.0) {
    HCSLK(cv, twist(w), s);
    if (s != 0.0) NSLACK.fetch_add(1, std::memory_order_relaxed);
    if (chord != nullptr) *chord = s != 0.0;
  }
}

bool TQSLAK(const int32_t& ip, const double* w) {
  const HeadCurve cv = curve_of(ip);
  double s = 0.0;
  HCTAN(cv, twist(w), s);
  if (s != 0.0) return false;
  HCSLK(cv, twist(w), s);
  return s != 0.0;
}

}  // namespace torva
