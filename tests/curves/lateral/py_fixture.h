// A pile in a soil profile for the p-y tests: run tables, a one-section
// pile of diameter b laid out by the node layout, node arrays, and the
// mode words of an analysis.
#pragma once

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "curves/lateral/py_curves.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_setup.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva::test {

using Nodes = std::array<double, 209>;  // element n = node n

class PyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t st = 0;
    ALLRUN(st);
    ASSERT_EQ(st, 0);
    defaults();
  }
  void TearDown() override {
    int32_t st = 0;
    FRERUN(st);
    defaults();
    NLAYER = 0;
    NPILES = 0;  // the next test lays out its own piles
  }
  static void defaults() {
    SETUNITS(1, 0);
    IUNITS = 1;
    KKIPS = 0;
    EPSZ = 1.0E-14;
    TOLTHN = 1.0E-6;
    IPAR44 = 0;
    KPRTPY = 0;
    KPLTMD = 0;
    NPRQY = 0;
    KSTATC = 1;
    KCAPOP = 0;
    KPYCAP = 0;
    KRFDEP = 0;
    KOPT5 = 0;
    KOPT16 = 0;
    KOPT17 = 0;
    KBATTR = 0;
    KPMULT = 0;
    NSMPT = 0;
    CAPWID = 0;
    CAPTK = 0;
  }
  // Pile ip of property 1: head at `head` (in), ground `goff` (in) below it,
  // n increments over `length` (in), diameter b (in). Lays it out.
  static void pile(int32_t ip, double head, double goff, double length, int32_t n, double b) {
    NPPROP = 1;
    if (NPILES < ip) NPILES = ip;
    KPROP(ip) = 1;
    CORX(ip) = XHEAD(ip) = head;
    XGOFF(ip) = goff;
    PFAC(ip) = YFAC(ip) = 1.0;
    NINCP(1) = n;
    PLEN(1) = length;
    NSEGP(1) = 1;
    SXTOP(1, 1) = 0.0;
    SXBOT(1, 1) = length;
    SDTAB(1, 1, kTop) = SDTAB(1, 1, kBot) = b;
    int32_t st = 0;
    NODSET(st);
    ASSERT_EQ(st, 0);
    NODE(ip, st);
    ASSERT_EQ(st, 0);
  }
  // Pile ip takes its springs in layers of user curves from set 1, as the
  // input must give it (two curves; the tests that use it only print and
  // plot, they never evaluate them).
  static void user_set_for_layers(int32_t ip) {
    KOPT5 = 1;
    KPYSET(ip) = -1;
    PYGNC(1) = 2;
  }
  static int32_t pygen(int32_t ip, const Nodes& Y, Nodes& ES, Nodes& PSM, Nodes& PR,
                       const Nodes* SMA = nullptr) {
    static const Nodes kZero{};
    int32_t st = 0;
    PYGEN(KPROP(ip), st, ip, ip, Y, ES, SMA ? *SMA : kZero, kZero, PSM, PR);
    return st;
  }
  static Nodes filled(double v) {
    Nodes a;
    a.fill(v);
    return a;
  }
};

}  // namespace torva::test
