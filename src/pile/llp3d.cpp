// Lateral solution of one pile: setup, the secant iteration of the two
// directions on shared springs, closure, results and storing.
#include "pile/llp3d.h"

#include <algorithm>
#include <cmath>

#include "analysis/control.h"
#include "analysis/soil_profile.h"
#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/beam_column.h"
#include "pile/bending_stiffness.h"
#include "pile/nodal_loads.h"
#include "pile/node_layout.h"
#include "pile/pile_warnings.h"
#include "pile/result_storage.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "solve3d/solution_state.h"

namespace torva {
namespace {

// Below this a section value counts as absent (no capacity to divide by).
constexpr double kNoCapacity = sp(1.0e-14f);

// The pile failed to give a solution: the warning (results and runtime
// files, or the runtime file alone during a cap-stiffness estimation or a
// pushover point), written whole, and the failure word.
void no_closure(const int32_t& ip) {
  constexpr const char* kFmt =
      "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)";
  if (ICAPOP <= 0 && IPUSH <= 0)
    PILWRN({kUnitResults, kUnitRuntime}, kFmt, {MAXITP, ip});
  else
    PILWRN({kUnitRuntime}, kFmt, {MAXITP, ip});
  SETKFL(ip, 1);
}

bool user_curves(const int32_t& ip) { return KOPT5 == 1 && KPYSET(ip) > 0; }

// Secant moduli of every node at the current deflections: the user curves
// (slot-indexed) or the soil's criteria (node-indexed). False when a
// criterion set a status.
bool springs(const int32_t& ip, const int32_t& prop, const int32_t& n, LlpWork& W, int32_t& ISTAT) {
  const int32_t t = n + 4;
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.RHO[static_cast<size_t>(s)] = std::sqrt(W.Y(s) * W.Y(s) + W.Z(s) * W.Z(s));
    PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
    return true;
  }
  for (int32_t i = 1; i <= n + 1; ++i)
    W.RHO[static_cast<size_t>(i)] = std::sqrt(W.Z(i + 3) * W.Z(i + 3) + W.Y(i + 3) * W.Y(i + 3));
  PYGEN(prop, ISTAT, ip, ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
  if (ISTAT != 0) return false;
  for (int32_t i = 1; i <= n + 1; ++i) W.ES(i + 3) = W.ESN[static_cast<size_t>(i)];
  return true;
}

}  // namespace

void llp_results(const int32_t& ip, LlpWork& W, double& VHY, double& VHZ, double& MHY, double& MHZ) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const int32_t t = n + 4;
  const double h = HINCP(prop);
  const double h2 = h * h;
  // Slopes and moments down to one slot below the tip (for the tip shear).
  for (int32_t s = 4; s <= t + 1; ++s) {
    W.SY(s) = (W.Y(s + 1) - W.Y(s - 1)) / (2.0 * h);
    W.SZ(s) = (W.Z(s + 1) - W.Z(s - 1)) / (2.0 * h);
    W.MY(s) = -W.EIZ(s) * (W.Y(s - 1) - 2.0 * W.Y(s) + W.Y(s + 1)) / h2;
    W.MZ(s) = -W.EIY(s) * (W.Z(s - 1) - 2.0 * W.Z(s) + W.Z(s + 1)) / h2;
  }
  // Shears: forward difference at the head, central below; both directions
  // with the one axial force.
  W.VY(4) = W.QY(4) * W.SY(4) - (W.MY(5) - W.MY(4)) / h;
  W.VZ(4) = W.QY(4) * W.SZ(4) - (W.MZ(5) - W.MZ(4)) / h;
  for (int32_t s = 5; s <= t; ++s) {
    W.VY(s) = W.QY(s) * W.SY(s) - (W.MY(s + 1) - W.MY(s - 1)) / (2.0 * h);
    W.VZ(s) = W.QY(s) * W.SZ(s) - (W.MZ(s + 1) - W.MZ(s - 1)) / (2.0 * h);
  }
  for (int32_t s = 4; s <= t; ++s) {
    W.PYR(s) = W.ES(s) * W.Y(s);
    W.PZR(s) = W.ES(s) * W.Z(s);
    const double x = XNODE(ip, s - 3);
    // Bending stress of the extreme fibre of a circular section, for every
    // elastic section: the section constants of other shapes are not in the
    // tables. A missing area or inertia contributes no stress.
    double sb = 0.0;
    if (SKSTYP(ip, prop, x) == 0) {
      const double D = SDIAM(ip, prop, x);
      const double Iz = SIZ(ip, prop, x), Iy = SIY(ip, prop, x);
      const double bz = Iz > 0.0 ? W.MY(s) * D / (2.0 * Iz) : 0.0;
      const double by = Iy > 0.0 ? W.MZ(s) * D / (2.0 * Iy) : 0.0;
      sb = std::sqrt(bz * bz + by * by);
    }
    const double A = SAREA(ip, prop, x);
    W.SIG(s) = (A > 0.0 ? std::fabs(W.QY(s)) / A : 0.0) + sb;
    const double mnz = SMNZ(ip, prop, x), mny = SMNY(ip, prop, x);
    if (mnz > kNoCapacity && mny > kNoCapacity) {
      const double dz = W.MY(s) / mnz, dy = W.MZ(s) / mny;
      W.DMR(s) = std::sqrt(dz * dz + dy * dy) / RFBEND;
    } else {
      W.DMR(s) = 0.0;
    }
    // No per-axis shear capacity in the section data.
    W.DVR(s) = 0.0;
  }
  // Head shear: the net lateral reaction integrated along the pile by the
  // trapezoidal rule.
  double vy = 0.0, vz = 0.0;
  for (int32_t s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 : 1.0;
    vy += w * h * (W.PYR(s) - W.WY(s));
    vz += w * h * (W.PZR(s) - W.WZ(s));
  }
  VHY = vy;
  VHZ = vz;
  MHY = W.MY(4);
  MHZ = W.MZ(4);
}

void LLP3D(const int32_t& ip, const double& YT, const double& RY, const double& ZT, const double& RZ,
           const double& AXN, const double& TOR, double& VHY, double& VHZ, double& MHY, double& MHZ,
           int32_t& ISTAT, const double* U, const double* TM, const Array<double, 1>& XA,
           const Array<double, 1>& QA) {
  PileWork& K = WRKSPC();
  LlpWork& W = K.LLP;
  // The output pass starts this point's storage afresh for the pile.
  if (KTIMER == 1) KSTORD(ip) = 0;
  for (int32_t s = 1; s <= kNodeSlots; ++s) {
    W.XA(s) = XA(s);
    W.QA(s) = QA(s);
  }
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const int32_t t = n + 4;
  // The input allows no more increments than the slots hold.
  if (n < 1 || n > kMaxIncrements) {
    no_closure(ip);
    return;
  }

  for (SlotReal* a : {&W.Y, &W.Z, &W.YP, &W.ZP, &W.EIZ, &W.EIY, &W.EIZN, &W.EIYN, &W.QY, &W.QZ, &W.ES, &W.WY,
                      &W.WZ, &W.DLY, &W.DLZ})
    a->fill(0.0);
  W.HNGY.fill(0);
  W.HNGZ.fill(0);
  for (PyBuf* a : {&W.RHO, &W.ESN, &W.SMYB, &W.SMZB, &W.GPY, &W.PPY}) a->fill(0.0);

  // Soil movement at the nodes: the profile, replaced by the pile's own
  // table when the case gives one.
  W.SMY.fill(0.0);
  W.SMZ.fill(0.0);
  if (NSMPT > 0) {
    DSPROJ(ip);
    ZNODE3(ip, W.SMY);
    ZNODE2(ip, W.SMZ);
    DEPTB5(ip, W.SMY);
    DEPTB6(ip, W.SMZ);
  }
  if (KSMSET(ip) > 0) {
    ZNODE3(ip, W.SMY);
    ZNODE2(ip, W.SMZ);
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB3(prop, ip, W.TMA);
    DEPTB4(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.SMY(i) = W.TMA(i);
      W.SMZ(i) = W.TMB(i);
    }
  }
  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  for (int32_t i = 1; i <= n + 1; ++i) {
    W.SMYB[static_cast<size_t>(i)] = W.SMY(i);
    W.SMZB[static_cast<size_t>(i)] = W.SMZ(i);
  }

  // Distributed loads.
  if (KDLSET(ip) != 0) {
    ZNODE1(ip, W.TMA);
    ZNODE1(ip, W.TMB);
    DEPTB1(prop, ip, W.TMA);
    DEPTB2(prop, ip, W.TMB);
    for (int32_t i = 1; i <= n + 1; ++i) {
      W.DLY(i + 3) = W.WY(i + 3) = W.TMA(i);
      W.DLZ(i + 3) = W.WZ(i + 3) = W.TMB(i);
    }
  }

  // First moduli: the user curves at zero deflection, or the soil's k times
  // the depth below this pile's ground line (none above it, nor above the
  // top of the soil).
  if (user_curves(ip)) {
    PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY);
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
  } else {
    int32_t L = 1;
    for (int32_t s = 4; s <= t; ++s) {
      const double d = XDEPTH(ip, s - 3);
      if (L <= NLAYER && ZLAYER(L) <= d) ++L;
      W.ES(s) = 0.0;
      if (L > 1) W.ES(s) = PYKDX(d) * std::max(0.0, d - XGOFF(ip) - XHEAD(ip));
    }
  }

  // Rigidities (slot t + 1 takes the tip's) and the axial force.
  for (int32_t s = 4; s <= t + 1; ++s) {
    const int32_t i = std::min(s - 3, n + 1);
    W.EIZ(s) = SEIZ(ip, prop, XNODE(ip, i));
    W.EIY(s) = SEIY(ip, prop, XNODE(ip, i));
  }
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  for (int32_t s = 4; s <= t; ++s) W.QY(s) = W.QZ(s) = along ? W.QA(s) : AXN;

  if (KMPHI > 0) {
    EIMPHI(ip, 0, AXN, W.EIZ, W.Y, W.HNGY);
    EIMPHI(ip, 1, AXN, W.EIY, W.Z, W.HNGZ);
    for (int32_t s = 4; s <= t + 1; ++s) {
      W.EIZN(s) = W.EIZ(s);
      W.EIYN(s) = W.EIY(s);
    }
  }

  int32_t info = 0, infz = 0;
  llp_head_rows(YT, RY, KCONY(ip), RSPRY(ip), W.EIZ(4), h, W.ROWY, info);
  llp_head_rows(ZT, RZ, KCONZ(ip), RSPRZ(ip), W.EIY(4), h, W.ROWZ, infz);
  if (info != 0 || infz != 0) {
    no_closure(ip);
    return;
  }

  for (int32_t k = 1;; ) {
    if (KMPHI > 0 && KEIPRV == 1) {
      EIMPHI(ip, 0, AXN, W.EIZ, W.Y, W.HNGY);
      EIMPHI(ip, 1, AXN, W.EIY, W.Z, W.HNGZ);
    }
    for (int32_t s = 4; s <= t; ++s) {
      W.YP(s) = W.Y(s);
      W.ZP(s) = W.Z(s);
    }
    LLPSLV(n, h, W.EIZ, W.QY, W.ES, W.WY, W.ROWY, W.Y, info);
    if (info == 0) LLPSLV(n, h, W.EIY, W.QZ, W.ES, W.WZ, W.ROWZ, W.Z, info);
    // A singular system has no deflections to iterate on or to report.
    if (info != 0) {
      no_closure(ip);
      return;
    }
    if (KMPHI > 0 && KEIPRV == 0) {
      EIMPHI(ip, 0, AXN, W.EIZN, W.Y, W.HNGY);
      EIMPHI(ip, 1, AXN, W.EIYN, W.Z, W.HNGZ);
    }
    // Closed when the second or a later solution repeats the one before.
    bool closed = k != 1;
    for (int32_t s = 4; s <= t && closed; ++s)
      closed = std::fabs(W.YP(s) - W.Y(s)) < TOLPIL && std::fabs(W.ZP(s) - W.Z(s)) < TOLPIL;
    if (closed) break;
    ++k;
    if (k > MAXITP) {
      no_closure(ip);
      return;
    }
    if (!springs(ip, prop, n, W, ISTAT)) return;
    // A soil movement loads the pile as Es times the movement, so that the
    // soil reacts to the deflection relative to the soil.
    if (movement)
      for (int32_t i = 1; i <= n + 1; ++i) {
        const int32_t s = i + 3;
        W.WY(s) = W.ES(s) * W.SMY(i) + W.DLY(s);
        W.WZ(s) = W.ES(s) * W.SMZ(i) + W.DLZ(s);
      }
    if (KMPHI > 0)
      for (int32_t s = 4; s <= t + 1; ++s) {
        W.EIZ(s) = W.EIZN(s);
        W.EIY(s) = W.EIYN(s);
      }
  }

  llp_results(ip, W, VHY, VHZ, MHY, MHZ);
  if (KTIMER == 0) return;
  if (KTIMER == 2) {
    llp_store_estimates(ip, W, AXN, TOR, U);
    return;
  }
  llp_store_output(ip, W, AXN, TOR, VHY, VHZ, MHY, MHZ, U, TM, K.PKTAB);
}

}  // namespace torva
