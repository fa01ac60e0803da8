// The generated axial curves kept through one pile solve: the axial
// responses of a sequence (bearing, pull-out, bearing again) with the curves
// kept are bit for bit those formed afresh at every response, over the soil
// rules of the side friction and the tip; the later responses do read what
// was kept; a pile other than the one the solve began for forms its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "../curves/axial/axial_setup.h"
#include "curves/axial/generated_curves.h"
#include "curves/axial/tz_curves.h"
#include "fio/units.h"
#include "input/soil_setup.h"
#include "input/soil_warnings.h"
#include "local_array.h"
#include "pile/paxial.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

class AxialCurvesKept : public test::AxialSuite {
 protected:
  void SetUp() override {
    AxialSuite::SetUp();
    int32_t st = 0;
    ALLWRK(1, st);
    KCRVMX = 1;  // beyond the curve's ends: the end load, no failure record
    KPRWRN = 0;
    CLRKFL();
  }
  void TearDown() override {
    FREWRK();
    KAXVAR = 0;
    KCRVMX = 0;
  }
};

// One response: status, head force and the profiles along the pile.
struct Response {
  int32_t st = 0;
  double P = 0;
  std::vector<double> mov, force;
  bool operator==(const Response& o) const {
    auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
      return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
    };
    return st == o.st && std::memcmp(&P, &o.P, sizeof P) == 0 && same(mov, o.mov) && same(force, o.force);
  }
};

Response respond(int32_t ip, double d) {
  PileWork& wk = WRKSPC();
  const CurveEnds ends{"A", "B", &NFBEAR, "C", "D", &NFPULL, "E", "F"};
  Response r;
  PAXRSP(ip, r.P, d, std::fabs(d), ends, wk.AXMOV, wk.AXFOR, r.st);
  for (int32_t i = wk.AXMOV.lbound(1); i <= wk.AXMOV.ubound(1); ++i) {
    r.mov.push_back(wk.AXMOV(i));
    r.force.push_back(wk.AXFOR(i));
  }
  return r;
}

struct CacheCase {
  int32_t code;   // soil code of both layers
  int32_t ptype;  // 1 driven, 2 drilled
  bool beyond = false;  // tip below the profile: the lookups warn and set a status
};

TEST_F(AxialCurvesKept, SameResponsesWithAndWithoutThem) {
  const CacheCase cases[] = {
      {1, 1}, {2, 2}, {3, 1}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {6, 1}, {7, 1},
      {8, 2}, {9, 2}, {10, 1}, {11, 1}, {12, 2}, {13, 1}, {14, 2}, {4, 1, true},
  };
  test::CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  for (const CacheCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "soil code " << c.code << " pile type " << c.ptype
                                    << (c.beyond ? " beyond the profile" : ""));
    const bool rock = c.code == 6 || c.code == 9;
    const test::SoilPoint top{110, rock ? 600.0 : 800.0, 32, 100, 40000, 0.01, 60};
    const test::SoilPoint bot{120, rock ? 900.0 : 1400.0, 36, 150, 60000, 0.008, 80};
    // Two layers of the code: the element middles fall between node curves
    // whose shapes change with depth.
    test::set_profile({{c.code, 0, 20, top, bot}, {c.code, 20, 50, bot, bot}});
    test::Prop prop;
    prop.type = c.ptype;
    prop.length = c.beyond ? 600.0 : 540.0;
    test::set_property(1, prop);
    test::set_pile(1, 1);  // generated curve's group
    // The pile solved, its ground 6 in below its head (its tip a foot below
    // the profile when beyond), and another pile of the property.
    test::set_pile(2, 1, c.beyond ? 12.0 : 0.0, 6.0);
    test::set_pile(3, 1, c.beyond ? 0.0 : 6.0, 0.0);
    NLSTPT = 19;
    {
      LocalArray<double, 1> P9{24}, W9{24};
      for (int32_t pass = 1; pass <= 2; ++pass) {
        int32_t p = 1, cv = 1, g = 1, st = 0, n = 0;
        ECHOTZ(p, pass, cv, g, st, n, P9, W9, WRKSPC());
        ASSERT_EQ(st, 0);
      }
    }
    NPLSC(1) = 19;
    for (int32_t j = 1; j <= 19; ++j) LSDISP(1, j) = LSTOPY(1, j), LSLOAD(1, j) = LSTAB4(1, j);
    KAXCRV(2) = KAXCRV(3) = -1;
    KAXVAR = 1;

    const double moves[] = {0.05, -0.03, 0.2};
    AxialCache& ac = WRKSPC().AXC;
    // Formed afresh at every response.
    ac.end();
    std::vector<Response> fresh;
    const int64_t w0 = soil_warnings_written();
    for (double d : moves) fresh.push_back(respond(2, d));
    const int64_t fresh_warnings = soil_warnings_written() - w0;
    for (const Response& r : fresh) EXPECT_EQ(r.st != 0, c.beyond);
    if (c.beyond) {
      EXPECT_GE(fresh_warnings, 3);
    }
    const Response other = respond(3, 0.05);
    ASSERT_EQ(other.st, 0);

    // The march with its elements is the march that looks each one up.
    if (!c.beyond) {
      PileWork& wk = WRKSPC();
      respond(2, 0.05);
      TzElements el;
      ASSERT_TRUE(TZELEM(2, 1, wk.TZT, wk.TZZ, wk.TZNPT, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZDEP, el));
      LSCURV(2, 1, 0.05, wk.AXMOV, wk.AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP,
             wk.QWQ, wk.QWW, &el);
      const std::vector<double> with(wk.AXFOR.data(), wk.AXFOR.data() + wk.AXFOR.size());
      LSCURV(2, 1, 0.05, wk.AXMOV, wk.AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP,
             wk.QWQ, wk.QWW, nullptr);
      EXPECT_EQ(std::memcmp(with.data(), wk.AXFOR.data(), with.size() * sizeof(double)), 0);
    }

    // Kept through a solve of pile 2; pile 3 in the middle forms its own.
    ac.begin(2);
    const int64_t w1 = soil_warnings_written();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(respond(2, moves[i]) == fresh[i]) << "response " << i;
    // Curves whose lookups failed are not kept: formed, warning, at every response.
    EXPECT_EQ(soil_warnings_written() - w1, fresh_warnings);
    EXPECT_TRUE(respond(3, 0.05) == other);
    EXPECT_TRUE(respond(2, moves[0]) == fresh[0]);
    // The next response reads the kept curves: friction cleared changes it,
    // unless nothing was kept.
    WRKSPC().TZT.fill(0.0);
    EXPECT_EQ(respond(2, moves[0]) == fresh[0], c.beyond);
    ac.end();
    EXPECT_TRUE(respond(2, moves[0]) == fresh[0]);
  }
}

}  // namespace
}  // namespace torva
