// Curve evaluation of the lateral solve of one pile: the secant moduli and
// rigidities at the current deflections with their slopes, the rest
// moduli, and the setup of a solve (layout, springs, loads). The lateral
// equations and their Jacobian (assemble) are in llp_steps.h.
#include "pile/llp_steps.h"

namespace torva {
namespace llp {

bool springs(const int32_t& ip, const int32_t& prop, const int32_t& n, LlpWork& W, int32_t& ISTAT,
             bool slope) {
  const int32_t t = n + 4;
  const double grow = 1.0 + kSlopeStep;
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.RHO[static_cast<size_t>(s)] = py_deflection(W, s);
    const int32_t code = PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
    PYUWRN(ip, code);
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
    for (int32_t s = 4; s <= t; ++s) W.ESD(s) = 0.0;
    // A set too short for this pile has told so once; the step ends on it.
    // (The code of this call, not the failure word: another pile's failure
    // must not change this pile's solution.)
    if (!slope || code != 0) return true;
    for (int32_t s = 4; s <= t; ++s) W.RHOP[static_cast<size_t>(s)] = W.RHO[static_cast<size_t>(s)] * grow;
    PYUWRN(ip, PYUSER(ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB));
    for (int32_t s = 4; s <= t; ++s) {
      const size_t k = static_cast<size_t>(s);
      W.ESD(s) = slope_of(W.ESP[k] - W.ES(s), W.RHOP[k] - W.RHO[k]);
    }
    return true;
  }
  for (int32_t i = 1; i <= n + 1; ++i) W.RHO[static_cast<size_t>(i)] = py_deflection(W, i + 3);
  // The perturbed evaluation first, so that what the criteria leave in the
  // pile's own rows belongs to the deflections themselves.
  if (slope) {
    for (int32_t i = 1; i <= n + 1; ++i) W.RHOP[static_cast<size_t>(i)] = W.RHO[static_cast<size_t>(i)] * grow;
    PYGEN(prop, ISTAT, ip, ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB, W.PYC);
    if (ISTAT != 0) return false;
  }
  PYGEN(prop, ISTAT, ip, ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY, W.PYC);
  if (ISTAT != 0) return false;
  for (int32_t i = 1; i <= n + 1; ++i) {
    const size_t k = static_cast<size_t>(i);
    W.ES(i + 3) = W.ESN[k];
    W.ESD(i + 3) = slope ? slope_of(W.ESP[k] - W.ESN[k], W.RHOP[k] - W.RHO[k]) : 0.0;
  }
  // The reactions the curves give for a turned deflection, turned back.
  if (W.ND == 1)
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.PPY[static_cast<size_t>(i)] *= movement_sign(W, i + 3);
      W.GPY[static_cast<size_t>(i)] *= movement_sign(W, i + 3);
    }
  return true;
}

void rigidities(const LlpControl& C, const int32_t& ip, const int32_t& t, const double& AXN, LlpWork& W,
                bool tangent) {
  if (!nonlinear_ei(C)) {
    for (int32_t s = 4; s <= t + 1; ++s) {
      W.EITZ(s) = W.EIZ(s);
      W.EITY(s) = W.EIY(s);
    }
    return;
  }
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
    SlotReal& et = dir == 0 ? W.EITZ : W.EITY;
    const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    for (int32_t s = 4; s <= t + 1; ++s) ei(s) = e0(s);
    EIMPHI(ip, dir, AXN, ei, y, dir == 0 ? W.HNGY : W.HNGZ, tangent ? &et : nullptr, &W.SEC);
    if (tangent) et(t + 1) = ei(t + 1);
  }
}

void rest_moduli(const int32_t& ip, const int32_t& n, LlpWork& W) {
  const int32_t t = n + 4, prop = KPROP(ip);
  bool any = false;
  for (int32_t s = 4; s <= t && !any; ++s) any = W.Y(s) == 0.0 && W.Z(s) == 0.0;
  if (!any) return;
  const double ref = kRestDeflection * SDIAM(ip, prop, XNODE(ip, 1));
  int32_t st = 0;
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.RHOP[static_cast<size_t>(s)] = ref;
    PYUWRN(ip, PYUSER(ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB));
    for (int32_t s = 4; s <= t; ++s)
      if (W.Y(s) == 0.0 && W.Z(s) == 0.0) W.ES(s) = W.ESP[static_cast<size_t>(s)];
    return;
  }
  for (int32_t i = 1; i <= n + 1; ++i) W.RHOP[static_cast<size_t>(i)] = ref;
  PYGEN(prop, st, ip, ip, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB, W.PYC);
  if (st != 0) return;
  for (int32_t i = 1; i <= n + 1; ++i)
    if (W.Y(i + 3) == 0.0 && W.Z(i + 3) == 0.0) W.ES(i + 3) = W.ESP[static_cast<size_t>(i)];
}

bool slack_chords(const int32_t& ip, const int32_t& n, LlpWork& W) {
  const int32_t t = n + 4;
  if (!user_curves(ip)) return false;
  for (int32_t s = 4; s <= t; ++s)
    if (W.ES(s) != 0.0 || W.ESD(s) != 0.0) return false;
  for (int32_t s = 4; s <= t; ++s) W.RHOP[static_cast<size_t>(s)] = py_deflection(W, s);
  if (PYUSLK(ip, W.RHOP, W.ESP, W.SMYB, W.SMZB) != 0) return false;
  bool any = false;
  for (int32_t s = 4; s <= t; ++s) {
    W.ESK(s) = W.ESP[static_cast<size_t>(s)];
    any = any || W.ESK(s) != 0.0;
  }
  if (any) NSLACK.fetch_add(1, std::memory_order_relaxed);
  return any;
}

bool secant_terms(const LlpControl& C, const int32_t& ip, int32_t prop, int32_t n, double AXN, bool movement,
                  LlpWork& W, int32_t& ISTAT, bool slopes) {
  const int32_t t = n + 4;
  if (!springs(ip, prop, n, W, ISTAT, slopes)) return false;
  rigidities(C, ip, t, AXN, W, slopes);
  for (int32_t s = 4; s <= t; ++s) {
    W.WY(s) = W.DLY(s);
    W.WZ(s) = W.DLZ(s);
  }
  if (movement)
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.WY(i + 3) += W.ES(i + 3) * W.SMY(i);
      W.WZ(i + 3) += W.ES(i + 3) * W.SMZ(i);
    }
  return true;
}

}  // namespace llp

using namespace llp;

bool llp_start(const int32_t& ip, LlpWork& W, int32_t nd, const Array<double, 1>& XA,
               const Array<double, 1>& QA, LlpResult& R) {
  // The input allows no more increments than the slots hold.
  const int32_t n = NINCP(KPROP(ip));
  if (n < 1 || n > kMaxIncrements) {
    no_closure(R);
    return false;
  }
  W.ND = nd;
  // The layout and loading are fixed for the solve: the springs' soil
  // values and curve constants are formed once.
  W.PYC->begin(ip);
  for (SlotReal* a : {&W.Y, &W.Z, &W.YP, &W.ZP, &W.EIZ, &W.EIY, &W.EIZN, &W.EIYN, &W.QY, &W.QZ, &W.ES, &W.WY,
                      &W.WZ, &W.DLY, &W.DLZ, &W.ESK})
    a->fill(0.0);
  W.HNGY.fill(0);
  W.HNGZ.fill(0);
  W.SEC.ip = 0;
  // The perturbed evaluation's buffers too: the criteria write only the
  // nodes of their layers, and a node above the top of the soil (though
  // below the ground line) must read no spring that the work area's last
  // pile left there, or its modulus gains a slope from nothing.
  for (PyBuf* a : {&W.RHO, &W.ESN, &W.SMYB, &W.SMZB, &W.GPY, &W.PPY, &W.RHOP, &W.ESP, &W.SMPB, &W.PPYB})
    a->fill(0.0);
  W.SMY.fill(0.0);
  W.SMZ.fill(0.0);
  for (int32_t s = 1; s <= kNodeSlots; ++s) {
    W.XA(s) = XA(s);
    W.QA(s) = QA(s);
  }
  return true;
}

bool llp_springs(const int32_t& ip, LlpWork& W, int32_t& ISTAT) {
  return springs(ip, KPROP(ip), NINCP(KPROP(ip)), W, ISTAT, false);
}

bool llp_loads(const int32_t& ip, const LlpControl& C, LlpWork& W) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const bool two = W.ND == 2;
  // Soil movement at the nodes: the profile, replaced by the pile's own
  // table when the case gives one.
  if (C.NSMPT > 0) {
    ZNODE3(ip, W.SMY);
    if (two) ZNODE2(ip, W.SMZ);
    DEPTB5(ip, W.SMY);
    if (two) DEPTB6(ip, W.SMZ);
  }
  if (KSMSET(ip) > 0) {
    ZNODE3(ip, W.SMY);
    if (two) ZNODE2(ip, W.SMZ);
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB3(prop, ip, W.TMA);
    if (two) DEPTB4(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.SMY(i) = W.TMA(i);
      W.SMZ(i) = W.TMB(i);
    }
  }
  // The curves' copies: none in space, where the curves are handed the
  // size of the relative displacement itself (see py_deflection); the size
  // of the movement in the plane (see movement_sign).
  for (int32_t i = 1; i <= n + 1; ++i) {
    W.SMYB[static_cast<size_t>(i)] = two ? 0.0 : std::fabs(W.SMY(i));
    W.SMZB[static_cast<size_t>(i)] = 0.0;
  }

  // Distributed loads.
  if (KDLSET(ip) != 0) {
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB1(prop, ip, W.TMA);
    if (two) DEPTB2(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.DLY(i + 3) = W.WY(i + 3) = W.TMA(i);
      W.DLZ(i + 3) = W.WZ(i + 3) = W.TMB(i);
    }
  }
  return C.NSMPT > 0 || KSMSET(ip) > 0;
}

}  // namespace torva
