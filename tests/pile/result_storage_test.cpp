// Storage of a closed lateral solution: the packed table's column order,
// the envelopes, the pile-top vectors and the columns the storing step
// forms, the turn into global axes, the equivalent stiffnesses; and the
// results along the pile (stresses, demand over capacity, head shear).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/curve_tables.h"
#include "llp_fixture.h"
#include "pile/result_storage.h"
#include "run/units.h"

namespace torva {
namespace {

using test::Head;
using test::LlpOut;
using test::Section;

class Storage : public test::LlpSuite {
 protected:
  // Pile 1, 40 increments, on linear springs.
  void linear_pile(double alpha = 0, double beta = 90, double theta = 0, double Mn = 0) {
    Section s;
    s.ninc = 40;
    s.Mn = Mn;
    property(1, s);
    pile(1, 1, 0.0, 0.0, alpha, beta, theta);
    linear_springs(1, kK);
  }
  LlpOut output_pass(const Head& h) {
    KTIMER = 1;
    const LlpOut o = llp(1, h);
    KTIMER = 0;
    EXPECT_EQ(KFAIL.load(), 0);
    return o;
  }
  static constexpr double kK = 1000.0;
  static constexpr int32_t kLast = 44;  // slot of the tip
};

TEST_F(Storage, PackedTableTakesItsArgumentsInColumnOrder) {
  const int32_t order[29] = {2, 3, 9, 10, 12, 13, 15, 16, 19, 20, 21, 4, 11, 17, 14,
                             24, 25, 1, 18, 5, 6, 7, 8, 22, 23, 26, 27, 28, 29};
  std::vector<SlotReal> a(27);
  SlotInt h28, h29;
  for (int32_t k = 0; k < 27; ++k)
    for (int32_t s = 1; s <= kLlpSlots; ++s) a[static_cast<size_t>(k)](s) = 1000.0 * (k + 1) + s;
  for (int32_t s = 1; s <= kLlpSlots; ++s) h28(s) = 28000 + s, h29(s) = 29000 + s;
  Array<double, 2> t;
  t.allocate(kNodeSlots, kResultColumns);
  PSAVE3(t, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15],
         a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26], h28, h29);
  for (int32_t k = 0; k < 29; ++k)
    for (int32_t s : {1, 4, kNodeSlots}) EXPECT_EQ(t(s, order[k]), 1000.0 * (k + 1) + s) << order[k];
}

// While KENVON = 1 a store sets both envelopes, also where the new value is
// negative and the envelope held 0; afterwards they widen only.
TEST_F(Storage, EnvelopesStartFromTheFirstStore) {
  NPPROP = 1;
  NINCP(1) = 2;
  KPROP(2) = 1;
  Array<double, 2> t, u;
  t.allocate(kNodeSlots, kResultColumns);
  u.allocate(kNodeSlots, kResultColumns);
  const double UP[6] = {-1, -2, -3, -4, -5, -6}, FP[6] = {-7, -8, -9, -10, -11, -12};
  for (int32_t s = 4; s <= 6; ++s)
    for (int32_t c = 1; c <= 29; ++c) t(s, c) = -(s + c);
  struct Step {
    int32_t kenvon;
    double scale;                // of the stored values
    double max_scale, min_scale;  // envelopes after the store
  };
  for (const Step& st : std::vector<Step>{{1, 1.0, 1.0, 1.0}, {2, 2.0, 1.0, 2.0}, {3, 0.5, 0.5, 2.0}}) {
    KENVON = st.kenvon;
    for (int32_t s = 4; s <= 6; ++s)
      for (int32_t c = 1; c <= 29; ++c) u(s, c) = st.scale * t(s, c);
    KSTORD(2) = 0;
    PSAVE1(2, 6, u);
    EXPECT_EQ(KSTORD(2), 1);
    for (int32_t s = 4; s <= 6; ++s)
      for (int32_t c : {1, 17, 29}) {
        EXPECT_EQ(RESNOD(2, s, c), st.scale * t(s, c));
        EXPECT_EQ(RESMAX(2, s, c), st.max_scale * t(s, c));
        EXPECT_EQ(RESMIN(2, s, c), st.min_scale * t(s, c));
      }
    double ug[6], up[6], fg[6], fp[6];
    for (int k = 0; k < 6; ++k) ug[k] = up[k] = st.scale * UP[k], fg[k] = fp[k] = st.scale * FP[k];
    PSAVE2(2, st.scale * -13.0, ug, up, fg, fp);
    for (int32_t k = 1; k <= 13; ++k) {
      EXPECT_EQ(PTCUR1(2, k), -st.scale * k);
      EXPECT_EQ(PTMAX1(2, k), -st.max_scale * k);
      EXPECT_EQ(PTMIN2(2, k), -st.min_scale * k);
    }
  }
  // Slots outside 4..last keep what they held; a last slot below 4 stores nothing.
  RESNOD(2, 3, 1) = RESNOD(2, 7, 1) = 55.0;
  PSAVE1(2, 6, t);
  EXPECT_EQ(RESNOD(2, 3, 1), 55.0);
  EXPECT_EQ(RESNOD(2, 7, 1), 55.0);
  KSTORD(2) = 0;
  PSAVE1(2, 3, t);
  EXPECT_EQ(KSTORD(2), 0);
  KENVON = 0;
}

// ROTPIL agrees with the rotation of the pile transformation for any pile,
// and gives the two worked cases: a vertical pile keeps its components, a
// pile with all angles 0 gives (-u2, u1, u3).
TEST_F(Storage, TurnIntoGlobalAxes) {
  struct Case { double a, b, t; };
  for (const Case& c : std::vector<Case>{{0, 90, 0}, {0, 0, 0}, {25, 70, 0}, {-40, 60, 15}, {180, 80, 90}}) {
    ALPHA(1) = c.a * test::kDegree, BETA(1) = c.b * test::kDegree, THETA(1) = c.t * test::kDegree;
    double TF[36], TD[36], PG[36], GP[36];
    PTRAN3(1, TF, TD, PG, GP);
    const double u[3] = {0.3, -1.1, 2.5};
    double o[3];
    ROTPIL(1, u[0], u[1], u[2], o[0], o[1], o[2]);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(o[i], PG[i] * u[0] + PG[i + 6] * u[1] + PG[i + 12] * u[2], 1e-15) << c.a << " " << c.b;
  }
  ALPHA(2) = THETA(2) = 0.0;
  BETA(2) = 90.0 * test::kDegree;
  double o[3];
  ROTPIL(2, 1.0, 2.0, 3.0, o[0], o[1], o[2]);
  EXPECT_NEAR(o[0], 1.0, 1e-15);
  EXPECT_NEAR(o[1], 2.0, 1e-15);
  EXPECT_NEAR(o[2], 3.0, 1e-15);
  BETA(2) = 0.0;
  ROTPIL(2, 1.0, 2.0, 3.0, o[0], o[1], o[2]);
  EXPECT_EQ(o[0], -2.0);
  EXPECT_EQ(o[1], 1.0);
  EXPECT_EQ(o[2], 3.0);
}

// The output pass of a battered pile moved in both directions with fixed
// heads, against what the solver returned and the pile's rotation.
TEST_F(Storage, OutputPassColumnsAndPileTop) {
  linear_pile(30, 75, 10, 5.0e6);
  Head h{0.02, 0.3, -0.2, 0.001, 0.0, 0.0, 2.0e4, 300.0};
  for (int32_t icomb : {0, 1}) {
    ICOMB = icomb;
    KENVON = 1;
    const LlpOut o = output_pass(h);
    EXPECT_EQ(KSTORD(1), 1);
    // Moments stored with the sign reversed: F5 = column 10, F6 = -column 9.
    EXPECT_EQ(RESNOD(1, 4, 9), -o.mhy);
    EXPECT_EQ(RESNOD(1, 4, 10), -o.mhz);
    EXPECT_EQ(PTCUR2(1, 11), RESNOD(1, 4, 10));
    EXPECT_EQ(PTCUR2(1, 12), -RESNOD(1, 4, 9));
    // Pile axes: u and (N, Vy, Vz, T, -Mz, My); global: the rotation times each.
    const double U[6] = {h.ux, h.yt, h.zt, h.twist, h.roty, h.rotz};
    const double F[6] = {h.N, o.vhy, o.vhz, h.T, -o.mhz, o.mhy};
    double TF[36], TD[36], PG[36], GP[36];
    PTRAN3(1, TF, TD, PG, GP);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(PTCUR2(1, i + 1), U[i]);
      EXPECT_EQ(PTCUR2(1, i + 7), F[i]);
      double gu = 0, gf = 0;
      for (int j = 0; j < 6; ++j) gu += PG[i + 6 * j] * U[j], gf += PG[i + 6 * j] * F[j];
      EXPECT_NEAR(PTCUR1(1, i + 1), gu, 1e-14 * (1 + std::fabs(gu)));
      EXPECT_NEAR(PTCUR1(1, i + 7), gf, 1e-12 * (1 + std::fabs(gf)));
    }
    EXPECT_EQ(PTCUR1(1, 13), RESNOD(1, 4, 19));
    for (int32_t s = 4; s <= kLast; ++s) {
      const double y = RESNOD(1, s, 2), z = RESNOD(1, s, 3);
      EXPECT_EQ(RESNOD(1, s, 4), std::sqrt(y * y + z * z));
      // No soil movement: the reactions are the springs' and column 17 their resultant.
      EXPECT_NEAR(RESNOD(1, s, 15), kK * y, 1e-12 * kK);
      EXPECT_NEAR(RESNOD(1, s, 16), kK * z, 1e-12 * kK);
      EXPECT_EQ(RESNOD(1, s, 17), RSLT2(RESNOD(1, s, 15), RESNOD(1, s, 16)));
      // Axial rule without the variation along the pile.
      EXPECT_EQ(RESNOD(1, s, 1), 0.0);
      EXPECT_EQ(RESNOD(1, s, 18), h.N);
      double g[3];
      for (int i = 0; i < 3; ++i) g[i] = PG[i + 6] * y + PG[i + 12] * z;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(RESNOD(1, s, 5 + i), g[i], 1e-15);
      EXPECT_NEAR(RESNOD(1, s, 8), std::hypot(g[1], g[2]), 1e-15);
      // A load case carries no demand over capacity, a combination does.
      if (icomb == 0) { EXPECT_EQ(RESNOD(1, s, 24), 0.0); }
      EXPECT_EQ(RESNOD(1, s, 25), 0.0);
      EXPECT_EQ(RESNOD(1, s, 20), 1.0e10);
      EXPECT_EQ(RESNOD(1, s, 28), 0.0);
    }
    if (icomb == 1) {
      const double m = RESNOD(1, 4, 11);
      EXPECT_GT(m, 0.0);
      EXPECT_NEAR(RESNOD(1, 4, 24), m / 5.0e6, 1e-12);
    }
  }
  ICOMB = 0;
  KENVON = 0;
}

// With the axial load varying along a generated curve the columns take the
// axial movement and force handed in; with a user curve the head force.
TEST_F(Storage, AxialRule) {
  linear_pile();
  for (int32_t s = 1; s <= kNodeSlots; ++s) XAIN(s) = 0.001 * s, QAIN(s) = 1000.0 - s;
  struct Case { int32_t kaxvar, kaxcrv; bool along; };
  for (const Case& c : std::vector<Case>{{1, -1, true}, {1, 0, true}, {1, 2, false}, {0, -1, false}}) {
    KAXVAR = c.kaxvar;
    KAXCRV(1) = c.kaxcrv;
    Head h{0.0, 0.1, 0.0, 0, 0, 0, 500.0, 0};
    output_pass(h);
    for (int32_t s = 4; s <= kLast; ++s) {
      EXPECT_EQ(RESNOD(1, s, 1), c.along ? 0.001 * s : 0.0) << c.kaxcrv;
      EXPECT_EQ(RESNOD(1, s, 18), c.along ? 1000.0 - s : 500.0) << c.kaxcrv;
    }
  }
  for (int32_t s = 1; s <= kNodeSlots; ++s) XAIN(s) = QAIN(s) = 0.0;
  KAXVAR = 0;
}

// Under a soil movement the reactions are the springs' on the displacement
// relative to the soil, v = u - s: columns 15, 16 hold Es v, column 17 the
// curve's reaction at |v|, negative where the pile is ahead of its soil;
// the distributed-load columns hold the applied loads without the
// movement's equivalent load.
TEST_F(Storage, SoilMovementColumns) {
  linear_pile();
  KSMSET(1) = 2;
  SMDEP(1, 1) = 0.0, SMDEP(1, 2) = 600.0;
  SMVALY(1, 1) = 0.3, SMVALY(1, 2) = 0.0;
  SMVALZ(1, 1) = 0.4, SMVALZ(1, 2) = 0.0;
  KDLSET(1) = 2;
  DLDEP(1, 1) = 0.0, DLDEP(1, 2) = 600.0;
  DLVALY(1, 1) = DLVALY(1, 2) = 2.0;
  DLVALZ(1, 1) = DLVALZ(1, 2) = -1.0;
  Head h;
  h.yt = 0.1;
  output_pass(h);
  const double dh = 600.0 / 40;
  for (int32_t s = 4; s < kLast; ++s) {
    const double f = 1.0 - (s - 4) * dh / 600.0;  // movement fraction at the node
    const double vy = RESNOD(1, s, 2) - 0.3 * f, vz = RESNOD(1, s, 3) - 0.4 * f;
    const double p = RESNOD(1, s, 17);
    EXPECT_NEAR(p, (vy * 0.3 + vz * 0.4 >= 0.0 ? -kK : kK) * std::hypot(vy, vz), 1e-9 * kK) << s;
    EXPECT_NEAR(RESNOD(1, s, 15), kK * vy, 1e-9 * kK) << s;
    EXPECT_NEAR(RESNOD(1, s, 16), kK * vz, 1e-9 * kK) << s;
    EXPECT_EQ(RESNOD(1, s, 22), 2.0);
    EXPECT_EQ(RESNOD(1, s, 23), -1.0);
  }
  // The tip has no movement: the solver's reactions stay.
  EXPECT_NEAR(RESNOD(1, kLast, 15), kK * RESNOD(1, kLast, 2), 1e-9 * kK);
  KSMSET(1) = KDLSET(1) = 0;
}

// Estimation pass: secants of the head and of the nodes; at no movement the
// initial slopes of the axial and torque curves, and 0 at a node that does
// not deflect.
TEST_F(Storage, EquivalentStiffnesses) {
  linear_pile();
  NAXPT(1) = 3;
  const double x[] = {-2, 0, 1}, L[] = {-100, 0, 300};
  for (int32_t j = 1; j <= 3; ++j) AXCTB(1, j, kCurveDisp) = x[j - 1], AXCTB(1, j, kCurveLoad) = L[j - 1];
  KAXCRV(1) = 1;
  // Torque curve: (-0.02, -400), (0, 0), (0.01, 500); the segment reaching
  // the origin has slope 400 / 0.02 = 20000.
  NTQPTC(1) = 3;
  const double r[] = {-0.02, 0, 0.01}, T[] = {-400, 0, 500};
  for (int32_t j = 1; j <= 3; ++j) TQCTB(1, j, kCurveDisp) = r[j - 1], TQCTB(1, j, kCurveLoad) = T[j - 1];
  KTRCRV(1) = 1;
  struct Case { double ux, N, axial, twist, torsion; };
  for (const Case& c : std::vector<Case>{{0.0, 0.0, 50.0, 0.0, 20000.0}, {0.01, 30.0, 3000.0, 0.01, 4000.0}}) {
    Head h{c.ux, 0.0, 0.2, c.twist, 0, 0, c.N, 40.0};
    KTIMER = 2;
    llp(1, h);
    KTIMER = 0;
    EXPECT_EQ(EQKTOP(1, 1), c.N);
    EXPECT_DOUBLE_EQ(EQKTOP(1, 2), c.axial);
    EXPECT_DOUBLE_EQ(EQKTOP(1, 3), c.torsion);
    EXPECT_EQ(EQKTOP(1, 4), 15.0);
    for (int32_t s = 4; s <= kLast; ++s) {
      EXPECT_EQ(EQKNOD(1, s, 1), (s - 4) * 15.0);
      EXPECT_EQ(EQKNOD(1, s, 2), 0.0);  // no deflection in y
      EXPECT_NEAR(EQKNOD(1, s, 3), kK, 1e-9 * kK);
    }
  }
  // GETPND hands back the pile's stored node stiffnesses.
  for (int32_t k = 1; k <= 41; ++k) EKNODE(1, k) = 10.0 * k;
  NodeReal out;
  out.fill(-1.0);
  GETPND(1, out);
  EXPECT_EQ(out(41), 410.0);
  EXPECT_EQ(out(42), -1.0);
}

// Results along the pile from a chosen deflection: a constant curvature c
// gives M = -EI c at every node.
class Results : public test::LlpSuite {
 protected:
  // Fills the work of pile 1 with y = c x^2 / 2 (z = cz x^2 / 2), axial Q,
  // modulus es and load w, and computes the results.
  LlpWork& run(double c, double cz, double Q, double es, double w, LlpOut& o) {
    LlpWork& W = WRKSPC().LLP;
    const double h = HINCP(1);
    for (int32_t s = 1; s <= kLlpSlots; ++s) {
      const double x = (s - 4) * h;
      W.Y(s) = 0.5 * c * x * x;
      W.Z(s) = 0.5 * cz * x * x;
      W.EIZ(s) = W.EIY(s) = 1.0e10;
      W.QY(s) = Q;
      W.ES(s) = es;
      W.WY(s) = W.WZ(s) = w;
    }
    LlpControl C;
    LLPCTL(C);
    llp_results(1, C, W, o.vhy, o.vhz, o.mhy, o.mhz);
    return W;
  }
};

TEST_F(Results, StressDemandAndHeadShear) {
  const double c = 1.0e-6, M = 1.0e10 * c;  // |M| at every node
  struct Case {
    const char* what;
    Section sec;
    double rfbend, cz;
    double sigma, dm;  // at node slot 10
  };
  Section el;  // D 24, A 100, I 1e4
  el.ninc = 20;
  el.Mn = 2.0e5;
  Section nl = el;
  nl.kind = 1;
  Section tapered = el;
  tapered.taper = 2;
  Section bare = el;
  bare.A = 0.0;
  bare.I = 0.0;
  bare.Mn = 0.0;
  const double Q = 5.0e4;
  const std::vector<Case> cases = {
      {"elastic circular, bent in y", el, 1.0, 0.0, Q / 100.0 + M * 24.0 / (2.0 * 1.0e4), M / 2.0e5},
      {"bent in y and z", el, 1.0, 2.0 * c, Q / 100.0 + std::sqrt(5.0) * M * 24.0 / 2.0e4, std::sqrt(5.0) * M / 2.0e5},
      {"nonlinear section: axial stress only", nl, 1.0, 0.0, Q / 100.0, M / 2.0e5},
      {"tapered section: the circular form too", tapered, 1.0, 0.0, Q / 100.0 + M * 24.0 / 2.0e4, M / 2.0e5},
      {"no area, no inertia, no capacity", bare, 1.0, 0.0, 0.0, 0.0},
      {"combination with bending RF 0.8", el, 0.8, 0.0, Q / 100.0 + M * 24.0 / 2.0e4, 1.25 * M / 2.0e5},
  };
  for (const Case& k : cases) {
    property(1, k.sec);
    pile(1, 1);
    RFBEND = k.rfbend;
    LlpOut o;
    LlpWork& W = run(c, k.cz, -Q, 0.0, 0.0, o);
    EXPECT_NEAR(W.MY(10), -M, 1e-6 * M) << k.what;
    EXPECT_NEAR(W.SIG(10), k.sigma, 1e-9 * (1 + k.sigma)) << k.what;
    EXPECT_TRUE(std::isfinite(W.SIG(10))) << k.what;
    EXPECT_NEAR(W.DMR(10), k.dm, 1e-9 * (1 + k.dm)) << k.what;
    EXPECT_EQ(W.DVR(10), 0.0);
    // No soil and no load: the head carries no shear whatever the deflection.
    EXPECT_EQ(o.vhy, 0.0) << k.what;
    EXPECT_EQ(o.vhz, 0.0) << k.what;
    EXPECT_NEAR(o.mhy, -M, 1e-6 * M) << k.what;
  }
  RFBEND = 1.0;
}

// The trapezoidal head shear: end nodes weigh one half; with two nodes both.
TEST_F(Results, HeadShearByTrapezoids) {
  for (int32_t n : {1, 4}) {
    Section s;
    s.ninc = n;
    s.length = 10.0 * n;
    property(1, s);
    pile(1, 1);
    LlpOut o;
    LlpWork& W = run(0.0, 0.0, 0.0, 0.0, 0.0, o);
    for (int32_t k = 4; k <= n + 4; ++k) W.Y(k) = 1.0, W.ES(k) = k, W.WY(k) = 0.5;
    LlpControl C;
    LLPCTL(C);
    llp_results(1, C, W, o.vhy, o.vhz, o.mhy, o.mhz);
    double want = 0;  // h sum w (Es y - W), by hand
    for (int32_t k = 4; k <= n + 4; ++k) want += ((k == 4 || k == n + 4) ? 0.5 : 1.0) * 10.0 * (k - 0.5);
    EXPECT_DOUBLE_EQ(o.vhy, want) << n;
  }
}

}  // namespace
}  // namespace torva
