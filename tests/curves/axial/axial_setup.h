// Piles for the axial curve tests: one pile property of one section (or
// two), pile-group rows placed on a soil profile, all in internal units
// (inches and pounds in US runs), and the run tables for the suite.
#pragma once

#include <gtest/gtest.h>

#include "input/sections.h"
#include "input/soil_setup.h"
#include "run/input_fixture.h"
#include "run/labels.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva::test {

struct Prop {
  int32_t type = 1;       // 1 driven, 2 drilled
  double length = 600.0;  // along the pile
  int32_t ninc = 20;
  double D = 12.0, A = 100.0, E = 1.0E6, per = 37.7;  // uniform section
  double GJ = 1.0E10;
};

inline void set_property(int32_t p, const Prop& q) {
  if (NPPROP < p) NPPROP = p;
  KPTYPE(p) = q.type;
  PLEN(p) = q.length;
  NINCP(p) = q.ninc;
  NSEGP(p) = 1;
  SXTOP(p, 1) = 0.0;
  SXBOT(p, 1) = q.length;
  for (int32_t e : {kTop, kBot}) {
    SDTAB(p, 1, e) = q.D;
    SATAB(p, 1, e) = q.A;
    SETAB(p, 1, e) = q.E;
    SPTAB(p, 1, e) = q.per;
    SGJTAB(p, 1, e) = q.GJ;
  }
}

// Pile-group row g of property p: head at xhead, ground line xgoff below it.
inline void set_pile(int32_t g, int32_t p, double xhead = 0.0, double xgoff = 0.0, double batter = 0.0) {
  if (NPILES < g) NPILES = g;
  KPROP(g) = p;
  XHEAD(g) = xhead;
  XGOFF(g) = xgoff;
  BATANG(g) = batter;
  FAXLOD(g) = 1.0;
}

// The run tables for the suite, options reset for each case.
class AxialSuite : public RunTablesSuite {
 protected:
  void SetUp() override {
    NPILES = 0;
    NPPROP = 0;
    KBATTR = 0;
    IUNITS = 1;
    SETUNITS(1, 0);
  }
};

}  // namespace torva::test
