// Results of the lateral solve of one pile: the forces along the pile and
// at its head, and the linearisation of the closed state about the head
// inputs kept in the pile's warm-start slot.
#include "pile/llp_steps.h"

namespace torva {
namespace llp {

void keep_rates(LlpWarm& warm, int32_t c, const LlpWork& W, int32_t t) {
  if (warm.tag == nullptr || !warm.keep) return;
  float* r = warm.rates + static_cast<size_t>(2 * kLlpSlots * c);
  for (int32_t s = 3; s <= t + 2; ++s) {
    r[s - 1] = static_cast<float>(W.DX[static_cast<size_t>(col(W, s, 0) - 1)]);
    r[kLlpSlots + s - 1] = W.ND == 2 ? static_cast<float>(W.DX[static_cast<size_t>(col(W, s, 1) - 1)]) : 0.0f;
  }
  if (c == kLlpRates - 1) warm.tag->rates = true;
}

bool warm_usable(const LlpWarm& warm, int32_t n) {
  return warm.tag != nullptr && warm.tag->point == warm.point && warm.tag->nincs == n;
}

void head_change(const LlpWork& W, int32_t t, double h, bool movement, double* out) {
  // In the plane (one direction) the z entries stay zero.
  auto dx = [&W](int32_t s, int32_t d) { return d < W.ND ? W.DX[static_cast<size_t>(col(W, s, d) - 1)] : 0.0; };
  double v[2] = {0.0, 0.0};
  for (int32_t s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 : 1.0;
    const NodeSoil ns = node_soil(W, s, movement);
    for (int32_t d = 0; d < W.ND; ++d) v[d] += w * h * (ns.j[d][0] * dx(s, 0) + ns.j[d][1] * dx(s, 1));
  }
  out[0] = v[0];
  out[1] = v[1];
  out[2] = -W.EITZ(4) * (dx(3, 0) - 2.0 * dx(4, 0) + dx(5, 0)) / (h * h);
  out[3] = W.ND == 2 ? -W.EITY(4) * (dx(3, 1) - 2.0 * dx(4, 1) + dx(5, 1)) / (h * h) : 0.0;
}

}  // namespace llp

using namespace llp;

// The linearisation of the closed lateral equations about the current
// state, for one direction (the plane) or two (space).
bool llp_tangent(const int32_t& ip, const LlpControl& C, LlpWarm& WARM, const int32_t& n, const double& h,
                 bool movement, const double& AXN, LlpWork& W, double* KLAT, const Array<double, 1>* DQA,
                 LlpResult& LR) {
  const int32_t t = n + 4;
  const double h2 = h * h;
  // A node that has not moved (a pile at rest, or below the reach of its
  // load) sits where curves of infinite initial slope have no tangent; it
  // takes the first modulus of the solution, the soil's initial stiffness.
  for (int32_t s = 4; s <= t; ++s) W.ES0(s) = W.ES(s);
  if (!movement) rest_moduli(ip, n, W);
  slack_chords(ip, n, W);
  assemble<true>(n, h, movement, W);
  int32_t info = 0;
  BNDLU(W.JAC, info);
  if (info != 0) {
    for (int32_t s = 4; s <= t; ++s) {
      W.ES(s) = W.ES0(s);
      W.ESK(s) = 0.0;
    }
    no_closure(LR);
    return false;
  }
  const int32_t neq = W.JAC.n;
  auto rhs = [&W](int32_t s, int32_t d) -> double& { return W.DX[static_cast<size_t>(col(W, s, d) - 1)]; };
  // Solves for the right-hand side in DX; the head rows (linear) are then
  // imposed exactly, as the closed state holds them.
  auto solve = [&W, &rhs]() {
    double r3[2], r4[2];
    for (int32_t d = 0; d < W.ND; ++d) {
      r3[d] = rhs(3, d);
      r4[d] = rhs(4, d);
    }
    BNDSV(W.JAC, W.DX.data());
    for (int32_t d = 0; d < W.ND; ++d) {
      rhs(4, d) = r4[d];
      rhs(3, d) = r3[d] + (d == 0 ? W.ROWY : W.ROWZ).C(3) * rhs(5, d);
    }
  };
  // Head rows are linear in the head deflection and rotation argument:
  // their slot-3 constant at unit values gives the derivatives.
  for (int32_t c = 0; c < 4; ++c) {
    const int32_t dir = c / 2;
    if (dir >= W.ND) {
      for (int32_t r = 0; r < 4; ++r) KLAT[4 * c + r] = 0.0;
      continue;
    }
    const bool rot = c % 2 == 1;
    int32_t inf = 0;
    if (dir == 0)
      llp_head_rows(rot ? 0.0 : 1.0, rot ? 1.0 : 0.0, KCONY(ip), RSPRY(ip), W.EIZ0(4), h, W.ROWD, inf);
    else
      llp_head_rows(rot ? 0.0 : 1.0, rot ? 1.0 : 0.0, KCONZ(ip), RSPRZ(ip), W.EIY0(4), h, W.ROWD, inf);
    for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
    rhs(3, dir) = W.ROWD.A(3);
    if (!rot) rhs(4, dir) = 1.0;
    solve();
    keep_rates(WARM, c, W, t);
    head_change(W, t, h, movement, &KLAT[4 * c]);
  }
  // The axial force: the P-delta terms of every row and of the tip's shear,
  // and with moment-curvature data the rigidities' dependence on the load
  // (a forward difference of the tables, which have no closure tolerance).
  double dM[2] = {0.0, 0.0};
  const double dn = kAxialStep * std::max(std::fabs(AXN), C.FORCE1);  // at least 1e-6 lb
  if (nonlinear_ei(C))
    for (int32_t dir = 0; dir < W.ND; ++dir) {
      SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
      const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
      const SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
      for (int32_t s = 4; s <= t + 1; ++s) en(s) = e0(s);
      EIMPHI(ip, dir, AXN + dn, en, dir == 0 ? W.Y : W.Z, W.HNGS, nullptr, &W.SEC);
      for (int32_t s = 4; s <= t; ++s) en(s) = (en(s) - ei(s)) / dn;
      en(t + 1) = 0.0;
    }
  // The axial force at each node moves with the head's: one for one, or,
  // where it varies along the pile, as the axial solution's linearisation
  // gives it (a head at rest on its curve moves nothing: any rate will do).
  const bool along = C.KAXVAR == 1 && KAXCRV(ip) <= 0 && DQA != nullptr && (*DQA)(4) != 0.0;
  auto rate = [along, DQA](int32_t s) { return along ? (*DQA)(s) / (*DQA)(4) : 1.0; };
  for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
    const SlotReal& Q = dir == 0 ? W.QY : W.QZ;
    auto curv = [&y](int32_t s) { return y(s - 1) - 2.0 * y(s) + y(s + 1); };
    for (int32_t m = 5; m <= t; ++m) {
      double v = rate(m) * h2 * curv(m);
      if (nonlinear_ei(C)) {
        const SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
        v += en(m - 1) * curv(m - 1) - 2.0 * en(m) * curv(m) + en(m + 1) * curv(m + 1);
      }
      rhs(m, dir) = -v;
    }
    double dst = rate(t) * h2 / R(t);
    if (nonlinear_ei(C)) {
      const SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
      dst -= Q(t) * h2 / (R(t) * R(t)) * en(t);
      dM[dir] = -en(4) * curv(4) / h2;
    }
    rhs(t + 1, dir) = -dst * (y(t + 1) - y(t - 1));
    // A spring head's row holds the head rigidity at zero curvature,
    // EI4 y'' = R0 (slope + R); with moment-curvature data EI4 follows the
    // axial load: (2 EI4 + h R0) dy3 = (h R0 - 2 EI4) dy5 - 2 h^2 y'' dEI4.
    if (nonlinear_ei(C) && (dir == 0 ? KCONY(ip) : KCONZ(ip)) == kHeadRes) {
      const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
      for (int32_t s = 3; s <= t + 2; ++s) W.SCR(s) = 0.0;
      for (int32_t s = 4; s <= t + 1; ++s) W.EIZN(s) = e0(s);
      EIMPHI(ip, dir, AXN + dn, W.EIZN, W.SCR, W.HNGS, nullptr, &W.SEC);
      const double den = 2.0 * e0(4) + h * (dir == 0 ? RSPRY(ip) : RSPRZ(ip));
      rhs(3, dir) = -2.0 * curv(4) * (W.EIZN(4) - e0(4)) / dn / den;
    }
  }
  solve();
  keep_rates(WARM, 4, W, t);
  head_change(W, t, h, movement, &KLAT[16]);
  KLAT[18] += dM[0];
  KLAT[19] += dM[1];
  // A column of head-force changes per unit of a multiplier: change(s, w,
  // dv, dr) gives node s's share dv of the head shear (w its trapezoidal
  // weight) and its beam-column row's load dr at fixed deflections, false
  // when the node does not change.
  auto factor_column = [&](double* col, auto&& change) {
    for (int32_t c = 0; c < 4; ++c) col[c] = 0.0;
    double v[2] = {0.0, 0.0};
    for (int32_t r = 0; r < neq; ++r) W.DX[static_cast<size_t>(r)] = 0.0;
    for (int32_t s = 4; s <= t; ++s) {
      const double w = (s == 4 || s == t) ? 0.5 : 1.0;
      double dv[2] = {0.0, 0.0}, dr[2] = {0.0, 0.0};
      if (!change(s, w, dv, dr)) continue;
      for (int32_t d = 0; d < W.ND; ++d) {
        v[d] += dv[d];
        if (s >= 5) rhs(s, d) = dr[d];
      }
    }
    solve();
    head_change(W, t, h, movement, col);
    col[0] += v[0];
    col[1] += v[1];
  };
  const double h4 = h2 * h2;
  // The p-multiplier: a spring's modulus is its resistance times PFAC over
  // the deflection, so at fixed deflections every beam-column row changes by
  // its soil force over PFAC, and the head shear (the sum of those forces)
  // by the same sum. Closely-spaced factors that follow the cap's direction
  // of movement reach the cap's tangent through this column.
  double* kf = &KLAT[20];
  const double pf = PFAC(ip);
  if (pf > 0.0) {
    factor_column(kf, [&](int32_t s, double w, double* dv, double* dr) {
      const NodeSoil ns = node_soil(W, s, movement);
      for (int32_t d = 0; d < W.ND; ++d) {
        dv[d] = w * h * ns.f[d] / pf;
        dr[d] = -h4 * ns.f[d] / pf;
      }
      return true;
    });
  } else {
    for (int32_t c = 0; c < 4; ++c) kf[c] = 0.0;
  }
  // The y-multiplier, the same way: at fixed deflections a modulus changes
  // by -ES / YFAC where the multiplier divides it, and by -(ES + y dES/dy) /
  // YFAC where it stretches the deflection the curve is read at.
  double* ky = &KLAT[24];
  const double yf = YFAC(ip);
  if (yf > 0.0) {
    PYYSTR(ip, n + 1, movement, W.YST);
    factor_column(ky, [&](int32_t s, double w, double* dv, double* dr) {
      const double es = W.ES(s);
      const bool stretched = W.YST[static_cast<size_t>(s - 3)] != 0.0;
      const double de = stretched ? -(es + py_deflection(W, s) * W.ESD(s)) / yf : -es / yf;
      if (de == 0.0) return false;
      const double u[2] = {W.Y(s) - (movement ? W.SMY(s - 3) : 0.0), W.Z(s) - (movement ? W.SMZ(s - 3) : 0.0)};
      for (int32_t d = 0; d < W.ND; ++d) {
        dv[d] = w * h * de * u[d];
        dr[d] = -h4 * de * u[d];
      }
      return true;
    });
  } else {
    for (int32_t c = 0; c < 4; ++c) ky[c] = 0.0;
  }
  for (int32_t s = 4; s <= t; ++s) {
    W.ES(s) = W.ES0(s);
    W.ESK(s) = 0.0;
  }
  return true;
}

void llp_results(const int32_t& ip, const LlpControl& C, LlpWork& W, double& VHY, double& VHZ, double& MHY,
                 double& MHZ) {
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
      W.DMR(s) = std::sqrt(dz * dz + dy * dy) / C.RFBEND;
    } else {
      W.DMR(s) = 0.0;
    }
    // No per-axis shear capacity in the section data.
    W.DVR(s) = 0.0;
  }
  llp_head(W, n, h, 0, VHY, MHY);
  llp_head(W, n, h, 1, VHZ, MHZ);
}

void llp_head(const LlpWork& W, const int32_t& n, const double& h, const int32_t& dir, double& V, double& M) {
  const SlotReal& y = dir == 0 ? W.Y : W.Z;
  const SlotReal& R = dir == 0 ? W.EIZ : W.EIY;
  const SlotReal& q = dir == 0 ? W.WY : W.WZ;
  const int32_t t = n + 4;
  // Head shear: the net lateral reaction (soil reaction less the equation
  // load) integrated along the pile by the trapezoidal rule.
  V = 0.0;
  for (int32_t s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 : 1.0;
    V += w * h * (W.ES(s) * y(s) - q(s));
  }
  M = -R(4) * (y(3) - 2.0 * y(4) + y(5)) / (h * h);
}

}  // namespace torva
