// Side load-transfer shapes. Ratios and movements are the load-transfer
// measurements of full-scale pile tests, kept at the precision they were
// tabulated in (single precision unless exact).
#include "curves/axial/tz_shapes.h"

#include "base/sp.h"
#include "run/units.h"

namespace torva {
namespace {

struct Shape {
  float zd[kTzShapePoints];  // movement / diameter
  float tt[kTzShapePoints];  // t / tmax
};

// Drilled shaft in clay: peak 0.955 tmax at 0.8 % of D, then softening.
constexpr Shape kSdc = {{0.0f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f},
                        {0.0f, 0.51f, 0.72f, 0.90f, 0.925f, 0.945f, 0.955f, 0.925f, 0.90f, 0.835f}};
// Drilled shaft in sand: peak 0.965 tmax at 1.2 % of D, little softening.
constexpr Shape kSds = {{0.0f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f},
                        {0.0f, 0.335f, 0.58f, 0.72f, 0.86f, 0.91f, 0.95f, 0.965f, 0.96f, 0.95f}};
// Driven pile, ratio form: peak at 1 % of D, residual 0.8 tmax.
constexpr Shape kRat = {{0.0f, 0.0016f, 0.0031f, 0.0057f, 0.008f, 0.01f, 0.02f, 0.03f, 0.05f, 0.1f},
                        {0.0f, 0.30f, 0.5f, 0.75f, 0.90f, 1.0f, 0.80f, 0.80f, 0.80f, 0.80f}};

void scaled(const Shape& s, const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
            const Array<double, 1>& TMAX) {
  for (int32_t j = 1; j <= kTzShapePoints; ++j) {
    Z(j, i) = sp(s.zd[j - 1]) * D;
    T(j, i) = sp(s.tt[j - 1]) * TMAX(i);
  }
}

// Fixed movements in inches of the driven-pile shapes.
constexpr float kClyInches[kTzShapePoints] = {0.0f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 10.0f};
constexpr float kClyRatio[kTzShapePoints] = {0.0f, 0.18f, 0.38f, 0.79f, 0.97f, 1.0f, 0.97f, 0.93f, 0.93f, 0.93f};
constexpr float kHypInches[kTzShapePoints] = {0.0f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 2.5f};

}  // namespace

void TZSDC(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX) {
  scaled(kSdc, i, D, T, Z, TMAX);
}

void TZSDS(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX) {
  scaled(kSds, i, D, T, Z, TMAX);
}

void TZRAT(const int32_t& i, const double& D, Array<double, 2>& T, Array<double, 2>& Z,
           const Array<double, 1>& TMAX) {
  scaled(kRat, i, D, T, Z, TMAX);
}

void TZCLY(const int32_t& i, Array<double, 2>& T, Array<double, 2>& Z, const Array<double, 1>& TMAX) {
  for (int32_t j = 1; j <= kTzShapePoints; ++j) {
    const double inches = sp(kClyInches[j - 1]);
    Z(j, i) = USLEN(inches);
    T(j, i) = sp(kClyRatio[j - 1]) * TMAX(i);
  }
}

double tzhyp_modulus(const double& phid) {
  const double slope = sp(1333.3f);
  if (phid <= 28.0) return 6000.0;
  if (phid <= 31.0) return 6000.0 + slope * (phid - 28.0);
  if (phid <= 32.0) return 10000.0;
  if (phid <= 34.0) return 10000.0 + slope * (phid - 32.0);
  if (phid <= 35.0) return 14000.0;
  if (phid <= 38.0) return 14000.0 + slope * (phid - 35.0);
  return 18000.0;
}

void TZHYP(const int32_t& i, Array<double, 2>& T, Array<double, 2>& Z, Array<double, 1>& TMAX,
           const Array<double, 1>& PHI) {
  // A zero asymptote would make the hyperbola 0/0 at the origin.
  if (TMAX(i) <= USSTRS(sp(1.0E-15f))) TMAX(i) = USSTRS(sp(0.001f));
  const double K = tzhyp_modulus(PHI(i));
  // K is in psf per inch of movement, so 144 / K is the initial compliance
  // in inches per psi; it is carried into the run's units exactly, so that a
  // foundation and its exact conversion get the same curve.
  const double compliance = USLEN(144.0 / K) / USSTRS(1.0);
  for (int32_t j = 1; j <= kTzShapePoints; ++j) {
    const double z = USLEN(sp(kHypInches[j - 1]));
    T(j, i) = z / (z / TMAX(i) + compliance);
    Z(j, i) = z;
  }
}

}  // namespace torva
