// Per-pile result storage.
#include "pile/result_storage.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "input/sections.h"
#include "pile/transforms.h"
#include "input/node_layout.h"
#include "pile/paxial.h"
#include "pile/ptors.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {

namespace {

// Below this a head displacement or a deflection is taken as none: the
// secant has no divisor.
constexpr double kTiny = sp(1.0e-14f);

}  // namespace

void PSAVE3(Array<double, 2>& TABLE, const SlotReal& C2, const SlotReal& C3, const SlotReal& C9,
            const SlotReal& C10, const SlotReal& C12, const SlotReal& C13, const SlotReal& C15,
            const SlotReal& C16, const SlotReal& C19, const SlotReal& C20, const SlotReal& C21,
            const SlotReal& C4, const SlotReal& C11, const SlotReal& C17, const SlotReal& C14,
            const SlotReal& C24, const SlotReal& C25, const SlotReal& C1, const SlotReal& C18,
            const SlotReal& C5, const SlotReal& C6, const SlotReal& C7, const SlotReal& C8,
            const SlotReal& C22, const SlotReal& C23, const SlotReal& C26, const SlotReal& C27,
            const SlotInt& C28, const SlotInt& C29) {
  const SlotReal* reals[27] = {&C1,  &C2,  &C3,  &C4,  &C5,  &C6,  &C7,  &C8,  &C9,
                               &C10, &C11, &C12, &C13, &C14, &C15, &C16, &C17, &C18,
                               &C19, &C20, &C21, &C22, &C23, &C24, &C25, &C26, &C27};
  for (int32_t c = 1; c <= 27; ++c)
    for (int32_t s = 1; s <= kNodeSlots; ++s) TABLE(s, c) = (*reals[c - 1])(s);
  for (int32_t s = 1; s <= kNodeSlots; ++s) {
    TABLE(s, 28) = static_cast<double>(C28(s));
    TABLE(s, 29) = static_cast<double>(C29(s));
  }
}

void PSAVE1(const int32_t& ip, const int32_t& LAST, const Array<double, 2>& TABLE) {
  const int32_t last = std::min(LAST, kMaxNodes);
  if (last < 4) return;
  for (int32_t s = 4; s <= last; ++s)
    for (int32_t c = 1; c <= kResultColumns; ++c) {
      const double v = TABLE(s, c);
      if (KENVON == 1) RESMAX(ip, s, c) = RESMIN(ip, s, c) = v;
      RESMAX(ip, s, c) = std::max(v, RESMAX(ip, s, c));
      RESMIN(ip, s, c) = std::min(v, RESMIN(ip, s, c));
      RESNOD(ip, s, c) = v;
    }
  KSTORD(ip) = 1;
}

namespace {

// The first n columns of the pile-top tables of pile ip: the current sets
// G (global) and P (pile axes) and their envelopes, started afresh while
// KENVON = 1; an extreme moves only for a strictly larger (smaller) value.
void store_top(int32_t ip, int32_t n, const double* G, const double* P) {
  for (int32_t k = 1; k <= n; ++k) {
    const double a = G[k - 1], b = P[k - 1];
    if (KENVON == 1) {
      PTMAX1(ip, k) = PTMIN1(ip, k) = a;
      PTMAX2(ip, k) = PTMIN2(ip, k) = b;
    }
    PTMAX1(ip, k) = std::max(a, PTMAX1(ip, k));
    PTMIN1(ip, k) = std::min(a, PTMIN1(ip, k));
    PTMAX2(ip, k) = std::max(b, PTMAX2(ip, k));
    PTMIN2(ip, k) = std::min(b, PTMIN2(ip, k));
    PTCUR1(ip, k) = a;
    PTCUR2(ip, k) = b;
  }
}

// Columns a pile row never fills.
const SlotReal kNoReal{};
const SlotInt kNoInt{};

}  // namespace

void PSAVE2(const int32_t& ip, const double& SIG, const double* UG, const double* UP, const double* FG,
            const double* FP) {
  double g[13], p[13];
  for (int32_t k = 0; k < 6; ++k) {
    g[k] = UG[k];
    g[k + 6] = FG[k];
    p[k] = UP[k];
    p[k + 6] = FP[k];
  }
  g[12] = p[12] = SIG;
  store_top(ip, 13, g, p);
}

void PSAVT2(const int32_t& ip, const double& UX, const double& UY, const double& THG, const double& UA,
            const double& Y, const double& THL, const double& FX, const double& FY, const double& MG,
            const double& P, const double& V, const double& ML, const double& SIG) {
  const double g[7] = {UX, UY, THG, FX, FY, MG, SIG};
  const double p[7] = {UA, Y, THL, P, V, ML, SIG};
  store_top(ip, 7, g, p);
}

void PSAVN2(Array<double, 2>& W, const SlotReal& Y, const SlotReal& M, const SlotReal& V, const SlotReal& SR,
            const SlotReal& SIG, const SlotReal& EI, const SlotReal& RM, const SlotReal& RV, const SlotReal& AXD,
            const SlotReal& AXF, const SlotReal& DX, const SlotReal& DY, const SlotReal& Q, const SlotReal& S,
            const SlotInt& FLAGS) {
  const SlotReal& o = kNoReal;
  PSAVE3(W, Y, o, M, o, V, o, SR, o, SIG, EI, o, o, o, o, o, RM, RV, AXD, AXF, DX, DY, o, o, Q, o, S, o, FLAGS,
         kNoInt);
}

void ROTPIL(const int32_t& ip, const double& U1, const double& U2, const double& U3, double& O1, double& O2,
            double& O3) {
  const double st = std::sin(THETA(ip)), ct = std::cos(THETA(ip));
  const double sb = std::sin(BETA(ip)), cb = std::cos(BETA(ip));
  const double sa = std::sin(ALPHA(ip)), ca = std::cos(ALPHA(ip));
  // The section turn, the batter down from the horizontal, the turn about X.
  const double t2 = U2 * ct - U3 * st;
  const double t3 = U2 * st + U3 * ct;
  O1 = U1 * sb - t2 * cb;
  const double w = U1 * cb + t2 * sb;
  O2 = w * ca - t3 * sa;
  O3 = w * sa + t3 * ca;
}

void GETPND(const int32_t& ip, NodeReal& OUT) {
  const int32_t n = std::min(NINCP(KPROP(ip)) + 1, kNodeSlots);
  for (int32_t k = 1; k <= n; ++k) OUT(k) = EKNODE(ip, k);
}

void llp_store_output(const int32_t& ip, LlpWork& W, const double& AXN, const double& TOR, const double& VHY,
                      const double& VHZ, const double& MHY, const double& MHZ, const double* U, const double* TM,
                      Array<double, 2>& PKTAB) {
  // Head reactions in pile axes (moments before the sign reversal below),
  // and both head vectors in global axes.
  const double F[6] = {AXN, VHY, VHZ, TOR, -MHZ, MHY};
  double FG[6], UG[6];
  const int32_t one = 1;
  MATV6(FG, TM, F, one);
  MATV6(UG, TM, U, one);
  PSAVE2(ip, W.SIG(4), UG, U, FG, F);

  const int32_t last = NINCP(KPROP(ip)) + 4;
  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  auto col = [&W](int32_t c) -> SlotReal& { return W.RCOL[static_cast<size_t>(c - 1)]; };
  for (int32_t s = 4; s <= last; ++s) {
    const int32_t i = s - 3;
    col(kColDispY)(s) = W.Y(s);
    col(kColDispZ)(s) = W.Z(s);
    // The tables hold the moments with the sign of EI times the curvature.
    col(kColMomentZ)(s) = -W.MY(s);
    col(kColMomentY)(s) = -W.MZ(s);
    col(kColShearY)(s) = W.VY(s);
    col(kColShearZ)(s) = W.VZ(s);
    col(kColSoilY)(s) = W.PYR(s);
    col(kColSoilZ)(s) = W.PZR(s);
    col(kColStress)(s) = W.SIG(s);
    col(kColRigidityZ)(s) = W.EIZ(s);
    col(kColRigidityY)(s) = W.EIY(s);
    col(kColLoadY)(s) = W.WY(s);
    col(kColLoadZ)(s) = W.WZ(s);
    col(kColRatioMoment)(s) = W.DMR(s);
    col(kColRatioShear)(s) = W.DVR(s);
    col(kColRotZ)(s) = W.SY(s);
    col(kColRotY)(s) = W.SZ(s);
    // Under a soil movement the reaction acts against the displacement
    // relative to the soil, v = u - s, with the curve's p(|v|): its
    // components are the spring's Es v. The resultant is signed as the p-y
    // routines sign it along the movement: negative where the pile is
    // ahead of its soil (v along s), positive where it lags behind.
    const double sy = W.SMY(i), sz = W.SMZ(i);
    double P = W.PPY[static_cast<size_t>(i)];
    if (movement) {
      const double vy = W.Y(s) - sy, vz = W.Z(s) - sz;
      col(kColSoilY)(s) = W.ES(s) * vy;
      col(kColSoilZ)(s) = W.ES(s) * vz;
      P = (vy * sy + vz * sz >= 0.0 ? -1.0 : 1.0) * std::fabs(P);
    }
    col(kColDispYZ)(s) = RSLT2(col(kColDispY)(s), col(kColDispZ)(s));
    col(kColMomentYZ)(s) = RSLT2(col(kColMomentZ)(s), col(kColMomentY)(s));
    col(kColShearYZ)(s) = RSLT2(col(kColShearY)(s), col(kColShearZ)(s));
    col(kColSoilYZ)(s) = movement ? P : RSLT2(col(kColSoilY)(s), col(kColSoilZ)(s));
    if (along) {
      col(kColDispAxial)(s) = W.XA(s);
      col(kColAxialForce)(s) = W.QA(s);
    } else {
      col(kColDispAxial)(s) = 0.0;
      col(kColAxialForce)(s) = AXN;
    }
    ROTPIL(ip, col(kColDispAxial)(s), col(kColDispY)(s), col(kColDispZ)(s), col(kColGlobalX)(s),
           col(kColGlobalY)(s), col(kColGlobalZ)(s));
    col(kColGlobalYZ)(s) = RSLT2(col(kColGlobalY)(s), col(kColGlobalZ)(s));
    // Demand over capacity belongs to the factored combinations only.
    if (ICOMB == 0) col(kColRatioMoment)(s) = col(kColRatioShear)(s) = 0.0;
  }
  if (movement)
    for (int32_t s = 4; s <= last; ++s) {
      col(kColLoadY)(s) = W.DLY(s);
      col(kColLoadZ)(s) = W.DLZ(s);
    }
  // The table takes every column before the hinge markers as it stands,
  // the markers as reals.
  for (int32_t c = kColDispAxial; c < kColHingeZ; ++c)
    for (int32_t s = 1; s <= kNodeSlots; ++s) PKTAB(s, c) = col(c)(s);
  for (int32_t s = 1; s <= kNodeSlots; ++s) {
    PKTAB(s, kColHingeZ) = static_cast<double>(W.HNGY(s));
    PKTAB(s, kColHingeY) = static_cast<double>(W.HNGZ(s));
  }
  PSAVE1(ip, last, PKTAB);
}

void llp_store_estimates(const int32_t& ip, const LlpWork& W, const double& AXN, const double& TOR,
                         const double* U) {
  const int32_t prop = KPROP(ip);
  const double h = HINCP(prop);
  EQKTOP(ip, 1) = AXN;
  // At no head movement the secant is the curve's initial slope.
  if (std::fabs(U[0]) > kTiny) {
    EQKTOP(ip, 2) = AXN / U[0];
  } else {
    double s = 0.0;
    SLOPAX(ip, s);
    EQKTOP(ip, 2) = s;
  }
  if (std::fabs(U[3]) > kTiny) {
    EQKTOP(ip, 3) = TOR / U[3];
  } else {
    double s = 0.0;
    SLOPTQ(ip, s);
    EQKTOP(ip, 3) = s;
  }
  EQKTOP(ip, 4) = h;
  const int32_t last = NINCP(prop) + 4;
  for (int32_t s = 4; s <= last; ++s) {
    EQKNOD(ip, s, 1) = static_cast<double>(s - 4) * h;
    EQKNOD(ip, s, 2) = std::fabs(W.Y(s)) > kTiny ? W.PYR(s) / W.Y(s) : 0.0;
    EQKNOD(ip, s, 3) = std::fabs(W.Z(s)) > kTiny ? W.PZR(s) / W.Z(s) : 0.0;
  }
}

}  // namespace torva
