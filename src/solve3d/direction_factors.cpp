// Closely-spaced pile factors that follow the direction in which the cap
// moves: the factors for movement along Y and along Z are combined by the
// direction of the lateral movement, and the group stiffness of the
// iteration takes the change of the factors with that direction into
// account through the piles' change per unit factor.
#include <cmath>

#include "pile/transforms.h"
#include "pile/pmult.h"
#include "pile/single_pile.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "solve3d/solve3d.h"

namespace torva {
namespace {

// Sense of movement handed to the estimate: zero counts as positive.
double sense(double v) { return v < 0.0 ? -1.0 : 1.0; }

// The estimate for movement along Y and Z in the senses sy, sz; the
// factors along Y are kept as the ones the combination starts from.
void estimate(double sy, double sz) {
  PMULTY(sy);
  PMULTZ(sz);
  for (int32_t i = 1; i <= NPILES; ++i) {
    PFACY0(i) = PFAC(i);
    YFACY0(i) = YFAC(i);
  }
}

}  // namespace

void PFDIR3(const double* DV, const double* PLOAD, const int32_t& K, const int32_t& IPT) {
  if (KPMULT <= 0) return;
  const bool given = KPMULT == 3 || KPMULT == 4;
  if (KPMULT == 1) estimate(sense(DV[1]), sense(DV[2]));
  if (KPMULT == 3) estimate(sense(PMOVY), sense(PMOVZ));

  double a = 0.0, b = 0.0;
  if (given) {
    a = std::fabs(PMOVY);
    b = std::fabs(PMOVZ);
    if (a == 0.0 && b == 0.0) a = b = 1.0;
  } else {
    a = std::fabs(DV[1]);
    b = std::fabs(DV[2]);
    if (a == 0.0 && b == 0.0) {
      a = std::fabs(PLOAD[1]);
      b = std::fabs(PLOAD[2]);
    }
    if (a == 0.0 && b == 0.0) a = 1.0;
  }
  // A pure torque turns the cap without a lateral direction of its own:
  // once it has had twenty iterations the factors are those of both
  // directions at once.
  if (K > 20 && IPT == 1) {
    if (KPMULT == 1) estimate(1.0, 1.0);
    if (KPMULT == 1 || KPMULT == 2) a = b = 1.0;
  }
  // A non-finite displacement has no direction: the factors along Y.
  const double r = std::sqrt(a * a + b * b);
  const double cy = std::isfinite(r) ? a / r : 1.0;
  const double cz = std::isfinite(r) ? b / r : 0.0;
  for (int32_t i = 1; i <= NPILES; ++i) {
    PFAC(i) = std::hypot(PFACY0(i) * cy, PFACZ(i) * cz);
    YFAC(i) = std::hypot(YFACY0(i) * cy, YFACZ(i) * cz);
  }
}

void PFDIRK(double* SS, const double* DV, const int32_t& K, const int32_t& IPT) {
  if (KPMULT <= 0 || KPMULT == 3 || KPMULT == 4) return;
  if (K > 20 && IPT == 1) return;
  const double a = std::fabs(DV[1]), b = std::fabs(DV[2]);
  // At rest the direction is the load's: no change with the displacement.
  if (a == 0.0 && b == 0.0) return;
  const double r2 = a * a + b * b;
  if (!std::isfinite(r2)) return;
  // F^2 = (FY a)^2 / r^2 + (FZ b)^2 / r^2 with r^2 = a^2 + b^2, for the
  // p-multiplier and the y-multiplier alike; the senses (which set FY) do
  // not change away from a zero component.
  const double sa = DV[1] < 0.0 ? -1.0 : 1.0, sb = DV[2] < 0.0 ? -1.0 : 1.0;
  struct Factor {
    const Array<double, 1>&f, &fy, &fz;
    const Array<double, 2>& df;  // the head forces' change per unit factor
  };
  const Factor factors[2] = {{PFAC, PFACY0, PFACZ, DFPFAC}, {YFAC, YFACY0, YFACZ, DFYFAC}};
  for (int32_t i = 1; i <= NPILES; ++i) {
    for (const Factor& fc : factors) {
      const double p = fc.f(i);
      if (!(p > 0.0)) continue;
      const double d = (fc.fy(i) * fc.fy(i) - fc.fz(i) * fc.fz(i)) * a * b / (r2 * r2 * p);
      const double dy = d * b * sa, dz = -d * a * sb;
      if (dy == 0.0 && dz == 0.0) continue;
      double tf[36], td[36], pg[36], gp[36], fh[6], g[6];
      PTRAN3(i, tf, td, pg, gp);
      for (int32_t k = 0; k < 6; ++k) fh[k] = fc.df(i, k + 1);
      MATV6(g, tf, fh, 1);
      for (int32_t k = 0; k < 6; ++k) {
        SS[k + 6] += g[k] * dy;
        SS[k + 12] += g[k] * dz;
      }
    }
  }
}

}  // namespace torva
