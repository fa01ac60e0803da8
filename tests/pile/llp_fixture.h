// Piles for the lateral-solution tests: one uniform property per case, piles
// laid out by the node layout, linear user p-y springs (a straight curve at
// two depths) or soft clay, and one call of the lateral solution with the
// head displacements turned into the solver's arguments.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "curves/lateral/py_curves.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_setup.h"
#include "pile/beam_column.h"
#include "pile/transforms.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile/workspace.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva::test {

constexpr double kDegree = 3.141592653589793 / 180.0;
// Slopes of the straight user axial and torque curves.
constexpr double kAxial = 5.0e5;   // lb/in
constexpr double kTorque = 3.0e8;  // lb in/rad

// A uniform elastic circular section.
struct Section {
  double length = 600.0;
  int32_t ninc = 200;
  double D = 24.0, A = 100.0, I = 1.0e4, EI = 1.0e10, Mn = 0.0;
  int32_t kind = 0, taper = 1;
};

// The head displacements of one call (pile axes) and the head forces.
struct Head {
  double ux = 0, yt = 0, zt = 0, twist = 0, roty = 0, rotz = 0;
  double N = 0, T = 0;
};

struct LlpOut {
  double vhy = -7.0, vhz = -7.0, mhy = -7.0, mhz = -7.0;
  int32_t st = 0;
};

class LlpSuite : public RunTablesSuite {
 protected:
  static void SetUpTestSuite() {
    RunTablesSuite::SetUpTestSuite();
    int32_t st = 0;
    ALLWRK(8, st);
    ASSERT_EQ(st, 0);
    if (!XAIN.allocated()) {
      XAIN.allocate(kNodeSlots);
      QAIN.allocate(kNodeSlots);
    }
  }
  static void TearDownTestSuite() {
    FREWRK();
    RunTablesSuite::TearDownTestSuite();
  }
  void SetUp() override {
    SETUNITS(1, 0);
    IUNITS = 1;
    KKIPS = 0;
    NDIMEN = 3;
    EPS5 = 1.0e-5;
    EPSZ = 1.0e-14;
    TOLTHN = 1.0e-6;
    IPAR44 = 0;
    KPRTPY = 0;
    KPLTMD = 0;
    KCAPOP = 0;
    KPYCAP = 0;
    KRFDEP = 0;
    KOPT5 = 0;
    KMPHI = 0;
    KBATTR = 0;
    KSTATC = 1;
    KPMULT = 0;
    NSMPT = 0;
    NLAYER = 0;
    NLAYRD = 0;
    NPILES = 0;
    NPPROP = 0;
    KTIMER = 0;
    KENVON = 0;
    ICOMB = 0;
    IPUSH = 0;
    ICAPOP = 0;
    RFBEND = 1.0;
    KAXVAR = 0;
    KEIPRV = 0;
    TOLPIL = 1.0e-6;
    MAXITP = 50;
    CLRKFL();
  }
  void TearDown() override {
    KTIMER = 0;
    NSMPT = 0;
    KOPT5 = 0;
    NLAYER = 0;
    NLAYRD = 0;
    MAXITP = 0;
    CLRKFL();
  }

  static void property(int32_t p, const Section& s) {
    if (NPPROP < p) NPPROP = p;
    KPTYPE(p) = 1;
    NINCP(p) = s.ninc;
    PLEN(p) = s.length;
    NSEGP(p) = 1;
    SXTOP(p, 1) = 0.0;
    SXBOT(p, 1) = s.length;
    for (int32_t e : {kTop, kBot}) {
      SDTAB(p, 1, e) = s.D;
      SATAB(p, 1, e) = s.A;
      SIZTAB(p, 1, e) = SIYTAB(p, 1, e) = s.I;
      SEITAB(p, 1, e) = SEIYTB(p, 1, e) = s.EI;
      SMNZTB(p, 1, e) = SMNYTB(p, 1, e) = s.Mn;
      SETAB(p, 1, e) = s.EI / s.I;
    }
    KSKIND(p, 1) = s.kind;
    KSTAPR(p, 1) = s.taper;
  }

  // Pile ip of property p, head at xhead with the ground line xgoff below
  // it, angles in degrees (vertical by default), heads fixed; laid out.
  static void pile(int32_t ip, int32_t p, double xhead = 0.0, double xgoff = 0.0, double alpha = 0.0,
                   double beta = 90.0, double theta = 0.0) {
    if (NPILES < ip) NPILES = ip;
    KPROP(ip) = p;
    CORX(ip) = XHEAD(ip) = xhead;
    CORY(ip) = CORZ(ip) = 0.0;
    XGOFF(ip) = xgoff;
    ALPHA(ip) = alpha * kDegree;
    BETA(ip) = beta * kDegree;
    THETA(ip) = theta * kDegree;
    BATANG(ip) = 0.0;
    PFAC(ip) = YFAC(ip) = PFACZ(ip) = YFACZ(ip) = 1.0;
    KCONY(ip) = KCONZ(ip) = kHeadFix;
    RSPRY(ip) = RSPRZ(ip) = 0.0;
    KDLSET(ip) = KSMSET(ip) = 0;
    KAXCRV(ip) = 0;
    KPYSET(ip) = 0;
    int32_t st = 0;
    NODSET(st);
    ASSERT_EQ(st, 0);
    NODE(ip, st);
    ASSERT_EQ(st, 0);
  }

  // Linear p-y springs of modulus k (force per length per deflection) for
  // pile ip, from the head to below its tip.
  static void linear_springs(int32_t ip, double k) {
    KOPT5 = 1;
    KPYSET(ip) = 1;
    // Set 1: the straight curve p = k y at the head and far below the tip.
    PYGNC(1) = 2;
    for (int32_t j = 1; j <= 2; ++j) {
      PYGY(1, j, 0) = j == 1 ? 0.0 : 1.0e6;
      PYGNP(1, j) = 2;
      PYGY(1, j, 1) = PYGP(1, j, 1) = 0.0;
      PYGY(1, j, 2) = 1.0e3;
      PYGP(1, j, 2) = k * 1.0e3;
    }
  }

  // One call for pile ip; U in pile axes, TM its pile-to-global rotation.
  static LlpOut llp(int32_t ip, const Head& h, LlpOut out = {}) {
    double TF[36], TD[36], PG[36], GP[36];
    PTRAN3(ip, TF, TD, PG, GP);
    const double U[6] = {h.ux, h.yt, h.zt, h.twist, h.roty, h.rotz};
    const double ry = -h.rotz, rz = h.roty;
    llp_pile3d(ip, h.yt, ry, h.zt, rz, h.N, h.T, out.vhy, out.vhz, out.mhy, out.mhz, out.st, U, PG, XAIN, QAIN);
    return out;
  }
  // Axial movement and force at the slots handed to every call.
  static inline Array<double, 1> XAIN{"XAIN"}, QAIN{"QAIN"};
};

}  // namespace torva::test
