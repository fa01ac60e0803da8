// Beam-column rows, forward sweep, tip closure and back-substitution of one
// lateral direction. A system that is singular in working precision (a pile
// that is a mechanism, a zero rigidity at the tip) is reported through INFO
// rather than solved into zeros or huge numbers.
#include "pile/beam_column.h"

#include <algorithm>
#include <cmath>

namespace torva {
namespace {

// A pivot this small against its row, or a tip determinant this small
// against its products, leaves no significant digit in the solution. A
// mechanism measures near 1e-11 at 200 increments, very soft soil near 1e-6.
constexpr double kPivotTol = 1.0e-12;
constexpr double kTipDetTol = 1.0e-9;

}  // namespace

void llp_head_rows(const double& YT, const double& R, const int32_t& KCON, const double& R0, const double& EI4,
                   const double& H, LlpRows& ROWS, int32_t& INFO) {
  INFO = 0;
  for (int32_t s = 1; s <= 2; ++s) ROWS.A(s) = ROWS.B(s) = ROWS.C(s) = 0.0;
  // Slot 4: the prescribed deflection.
  ROWS.A(4) = YT;
  ROWS.B(4) = 0.0;
  ROWS.C(4) = 0.0;
  // Slot 3: the fictitious node above the head carries the rotational condition.
  ROWS.B(3) = 0.0;
  if (KCON == kHeadPin) {
    // No moment: y(3) - 2 y(4) + y(5) = 0.
    ROWS.A(3) = 2.0 * YT;
    ROWS.C(3) = -1.0;
  } else if (KCON == kHeadFix) {
    // Slope (y(5) - y(3)) / 2h = -R.
    ROWS.A(3) = 2.0 * H * R;
    ROWS.C(3) = 1.0;
  } else {
    // Spring: head moment EI4 y'' equals R0 times (slope + R).
    const double den = 2.0 * EI4 + H * R0;
    if (!(den > 0.0) || !std::isfinite(den)) {
      INFO = 3;
      return;
    }
    ROWS.A(3) = (2.0 * R * R0 * H * H + 4.0 * YT * EI4) / den;
    ROWS.C(3) = (H * R0 - 2.0 * EI4) / den;
  }
}

void LLPSLV(const int32_t& N, const double& H, const SlotReal& EI, const SlotReal& Q, const SlotReal& ES,
            const SlotReal& W, LlpRows& ROWS, SlotReal& Y, int32_t& INFO) {
  INFO = 0;
  if (N < 1 || N > kMaxIncrements) {
    INFO = -1;
    return;
  }
  SlotReal& A = ROWS.A;
  SlotReal& B = ROWS.B;
  SlotReal& C = ROWS.C;
  const int32_t t = N + 4;
  const double h2 = H * H;
  const double h4 = h2 * h2;

  // Forward sweep: the five-point row of slot m reduced with the two rows above.
  for (int32_t m = 5; m <= t; ++m) {
    const double qh2 = Q(m) * h2;
    const double a = EI(m - 1);
    const double b = -2.0 * EI(m - 1) - 2.0 * EI(m) + qh2;
    const double c = EI(m - 1) + 4.0 * EI(m) + EI(m + 1) - 2.0 * qh2 + ES(m) * h4;
    const double d = -2.0 * EI(m) - 2.0 * EI(m + 1) + qh2;
    const double e = EI(m + 1);
    const double E = a * B(m - 2) + b;
    const double D = E * B(m - 1) + a * C(m - 2) + c;
    const double rowmax = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), std::fabs(e)});
    if (!std::isfinite(D) || !(std::fabs(D) > kPivotTol * rowmax)) {
      INFO = m;
      return;
    }
    A(m) = (W(m) * h4 - a * A(m - 2) - E * A(m - 1)) / D;
    B(m) = -(E * C(m - 1) + d) / D;
    C(m) = -e / D;
  }

  // Tip: no moment and no shear (with the axial force), written for the two
  // fictitious slots below the tip and closed by Cramer's rule.
  const double rt = EI(t);
  if (!(rt > 0.0) || !std::isfinite(rt)) {
    INFO = t + 1;
    return;
  }
  const double s = (Q(t) * h2 - 2.0 * rt) / rt;
  const double sb = s + B(t - 2);
  const double g = sb * B(t - 1) + C(t - 2);
  const double a11 = C(t - 1) + 1.0 + B(t) * (B(t - 1) - 2.0);
  const double a12 = (B(t - 1) - 2.0) * C(t);
  const double f1 = A(t) * (B(t - 1) - 2.0) + A(t - 1);
  const double a21 = g * B(t) + sb * C(t - 1) - s;
  const double a22 = g * C(t) - 1.0;
  const double f2 = g * A(t) + sb * A(t - 1) + A(t - 2);
  const double det = a11 * a22 - a21 * a12;
  const double scale = std::fabs(a11 * a22) + std::fabs(a21 * a12);
  if (!std::isfinite(det) || !(std::fabs(det) > kTipDetTol * scale)) {
    INFO = t + 1;
    return;
  }
  Y(t + 1) = (a12 * f2 - a22 * f1) / det;
  Y(t + 2) = (a21 * f1 - a11 * f2) / det;
  for (int32_t k = t; k >= 1; --k) Y(k) = A(k) + B(k) * Y(k + 1) + C(k) * Y(k + 2);
}

}  // namespace torva
