// q-w curve at the pile tip: end bearing against tip movement.
#include <cmath>

#include "base/sp.h"
#include "base/status.h"
#include "curves/axial/fskin.h"
#include "curves/axial/tz_curves.h"
#include "curves/axial/tz_shapes.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_defaults.h"
#include "curves/pile_warnings.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

// Tip movements in inches of the frictional driven-pile curve.
constexpr float kDefaultInches[kTzShapePoints] = {0.0f, 0.0001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 5.0f};
// Drilled shafts: movement / head diameter, and Q / qmax in clay and in sand.
constexpr float kDrilledWD[kTzShapePoints] = {0.0f, 0.005f, 0.01f, 0.015f, 0.025f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f};
constexpr float kDrilledClay[kTzShapePoints] = {0.0f, 0.395f, 0.56f, 0.70f, 0.865f, 0.90f, 0.95f, 0.97f, 0.98f, 0.99f};
constexpr float kDrilledSand[kTzShapePoints] = {0.0f, 0.175f, 0.345f, 0.485f, 0.65f, 0.73f, 0.88f, 1.015f, 1.195f, 1.46f};
// Driven pile in a user-curve layer.
constexpr float kRatioWD[kTzShapePoints] = {0.0f, 0.002f, 0.013f, 0.042f, 0.073f, 0.1f, 0.12f, 0.15f, 0.18f, 0.2f};
constexpr float kRatioQ[kTzShapePoints] = {0.0f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Tip codes whose end bearing follows the cohesion.
bool cohesive_tip(int32_t code) { return code < 4 || code == 5 || code == 6 || code == 10 || code == 13 || code == 14; }

}  // namespace

void QWCRV(const double& xt, const double& dL, const double& D1, const double& Dt, const double& A,
           const int32_t& ptype, bool soil_e50, const double& phit, Array<double, 1>& Q, Array<double, 1>& W,
           int32_t& ISTAT, const int32_t* tip_code, bool warn) {
  // Tip layer: a tip on a layer bottom bears on the layer beneath.
  int32_t code = NLAYER >= 1 ? KSOIL(NLAYER) : 0;
  for (int32_t l = 1; l <= NLAYER; ++l)
    if (ZLBOT(l) > xt) {
      code = KSOIL(l);
      break;
    }
  if (tip_code != nullptr) code = *tip_code;
  double e50 = E50X(xt);
  const double c = COHX(xt, ISTAT);
  if (ISTAT != 0) return;
  if (e50 <= 0.0) {
    if (soil_e50)
      E50SOI(c, e50, code, IUNITS);
    else
      E50DEF(c, e50, IUNITS);
  }
  const double qt = QTMAXX(xt, ISTAT);
  if (ISTAT != 0) return;
  double qmax = qt * A;
  const double phi = PHIX(xt, ISTAT);
  if (ISTAT != 0) return;
  // A "sand" with cohesion and no friction bears as a clay.
  if (c > USSTRS(sp(0.1f)) && phi < sp(1.0E-4f)) code = 3;

  const bool us = IUNITS == 1;
  if (code < 4 || code == 10 || code == 13 || code == 14) {
    if (qmax < sp(1.0E-10f)) qmax = 9.0 * c * A;
  } else {
    const double nq = bearing_nq(phi * sp(57.296f));
    const double gam = GAMAVG(xt, ISTAT);
    if (ISTAT != 0) return;
    if (qmax < sp(1.0E-10f)) {
      if (ptype == 1)
        qmax = nq * gam * dL * A;
      else if (phi < sp(0.5236f))
        qmax = USFORC(sp(0.1f));  // a loose sand: a nominal force, whatever the area
      else if (phi < sp(0.628f))
        qmax = A * (us ? sp(222.2f) : 1530.0);
      else
        qmax = A * (us ? sp(555.56f) : 3830.0);
    }
  }
  if (code == 5 || code == 6 || code == 9 || code == 11) {
    const double q2 = QTMAXX(xt, ISTAT) * A;
    if (ISTAT != 0) return;
    qmax = q2 < sp(1.0E-10f) ? 9.0 * c * A : q2;
  }

  for (int32_t j = 1; j <= kTzShapePoints; ++j) {
    const double inches = sp(kDefaultInches[j - 1]);
    W(j) = (IUNITS == 2 && j >= 2) ? inches * sp(0.0254f) : inches;
  }
  Q(1) = 0.0;
  W(1) = 0.0;
  const bool cohesive = cohesive_tip(code);
  if (ptype != 1) {
    for (int32_t j = 2; j <= kTzShapePoints; ++j) {
      W(j) = D1 * sp(kDrilledWD[j - 1]);
      Q(j) = (cohesive ? sp(kDrilledClay[j - 1]) : sp(kDrilledSand[j - 1])) * qmax;
    }
  } else if (cohesive && code == 5) {
    for (int32_t j = 2; j <= kTzShapePoints; ++j) {
      W(j) = D1 * sp(kRatioWD[j - 1]);
      Q(j) = sp(kRatioQ[j - 1]) * qmax;
    }
  } else if (cohesive) {
    if (std::fabs(e50) < sp(1.0E-14f)) {
      if (warn) tip_warning("THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
      ISTAT = status::kLsZeroE50;
      return;
    }
    if (std::fabs(qmax) < sp(1.0E-14f)) {
      if (warn) tip_warning("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
      ISTAT = status::kLsZeroCohesion;
      return;
    }
    // Parabola Q = a sqrt(w) reaching qmax at 8 Dt E50 (the tip as a
    // footing in clay), flat beyond.
    const double a = 0.5 * qmax / std::sqrt(2.0 * Dt * e50);
    const double wmax = (qmax / a) * (qmax / a);
    const double dw = wmax / 8.0;
    for (int32_t j = 1; j <= 7; ++j) {
      W(j + 1) = j * dw;
      Q(j + 1) = a * std::sqrt(j * dw);
    }
    W(9) = wmax;
    W(10) = 10.0 * wmax;
    Q(9) = Q(10) = qmax;
  } else {
    // Sand: a power law reaching qmax at 5 % of the diameter, not capped.
    const double wr = sp(0.05f) * D1;
    const double expo = phit <= 31.0 ? 0.5 : phit <= 38.0 ? sp(0.333f) : 0.25;
    for (int32_t j = 1; j <= kTzShapePoints; ++j) Q(j) = qmax * std::pow(W(j) / wr, expo);
  }
}

void QWGEN(const int32_t& ip, const int32_t& prop, const double& w, int32_t& ISTAT, const Array<double, 1>& TZPHI,
           Array<double, 1>& SECEA, Array<double, 1>& SECPOS, Array<double, 1>& SECPER, Array<double, 1>& TZDEP,
           Array<double, 1>& QWQ, Array<double, 1>& QWW) {
  section_ends(prop, SECEA, SECPOS, SECPER);
  TZDEP(1) = TZDEP(2) = XHEAD(ip) + XGOFF(ip);
  double L = PLEN(prop);
  if (KBATTR == 1) L *= std::cos(BATANG(ip));
  const int32_t ns = NSEGP(prop);
  // A pulled pile has practically no end bearing.
  const double A = w < 0.0 ? USAREA(sp(1.0E-4f)) : SATAB(prop, ns, kBot);
  QWCRV(XHEAD(ip) + L, L - XGOFF(ip), SDTAB(prop, 1, kTop), SDTAB(prop, ns, kBot), A, KPTYPE(prop), false,
        TZPHI(NINCP(prop) + 1), QWQ, QWW, ISTAT);
}

}  // namespace torva
