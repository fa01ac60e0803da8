// The node cache of a pile solve: the springs of a sequence of calls with
// the cache are bit for bit those of the same calls without it, for every
// criterion, with the running values a criterion carries along its layer,
// equivalent depths, the pile-cap pass, nodes above the ground line and
// soil movement; and the later calls do read the cache.
#include <memory>

#include "curves/lateral/py_cache.h"
#include "fio/units.h"
#include "input/soil_setup.h"
#include "input/soil_warnings.h"
#include "py_fixture.h"

namespace torva {
namespace {

class PyCache : public test::PyFixture {};

struct Springs {
  test::Nodes es{}, psm{}, pr{};
  double xgs = 0, pugs = 0;
  double pulay[4] = {}, eqd[4] = {};
};

struct CacheCase {
  int32_t code;
  double goff;  // ground below the head, in
  bool cap;     // embedded pile cap (the cap pass)
  bool movement;
  bool past_profile = false;  // tip a hair below the profile: the lookups warn
};

TEST_F(PyCache, CachedCallsGiveTheSameSprings) {
  const CacheCase cases[] = {
      {1, 0, true, false},  {2, 30, false, true}, {3, 0, true, false},   {4, 30, false, false},
      {6, 0, false, true},  {7, 30, true, false}, {8, 0, false, true},   {9, 30, false, false},
      {10, 0, true, true},  {11, 30, false, false}, {12, 0, false, true}, {13, 30, true, false},
      {14, 0, false, true}, {7, 0, false, true},  {4, 0, true, true},    {2, 0, true, false},
      {3, 0, false, false, true},
  };
  // The average-cohesion lookup warns below the profile without a status:
  // a node whose lookups warn warns at every evaluation, cached or not.
  test::CapturedUnit results(kUnitResults);
  auto cache = std::make_unique<PyNodeCache>();
  for (const CacheCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "soil code " << c.code << " ground " << c.goff << " cap "
                                    << c.cap << " movement " << c.movement);
    // Soft clay over two layers of the criterion: the lower layers take
    // equivalent depths and carry running values from node to node.
    const bool rock = c.code == 6 || c.code == 9;
    const test::SoilPoint top{110, rock ? 600.0 : 800.0, 32, 100, 40000, 0.01, 60};
    const test::SoilPoint bot{120, rock ? 900.0 : 1400.0, 36, 150, 60000, 0.008, 80};
    test::set_profile({{1, 0, 10, {100, 500, 0, 0, 0, 0.02}, {100, 600, 0, 0, 0, 0.02}},
                       {c.code, 10, 30, top, bot},
                       {c.code, 30, 80, bot, bot}});
    KOPT16 = 1;
    KCAPOP = c.cap ? 1 : 0;
    CAPWID = 72.0;
    CAPTK = 24.0;
    KSTATC = c.code % 2;  // static and cyclic loading across the table
    pile(1, 0.0, c.goff, c.past_profile ? 960.0 + 4.0e-9 : 720.0, 60, 24.0);
    KSMSET(1) = c.movement ? 1 : 0;
    test::Nodes sma{}, smb{};
    for (size_t n = 1; n <= 61; ++n) {
      sma[n] = c.movement ? 0.02 * (61 - n) / 60.0 : 0.0;
      smb[n] = c.movement ? 0.01 : 0.0;
    }
    // Deflections of three calls: a loaded pile, one at rest, a larger load.
    test::Nodes Y[3];
    for (size_t n = 1; n <= 61; ++n) {
      Y[0][n] = 0.8 * (1.0 - n / 40.0);
      Y[1][n] = 0.0;
      Y[2][n] = 3.0 * (1.0 - n / 30.0);
    }
    int64_t warnings[2] = {0, 0};
    auto sequence = [&](PyNodeCache* pc) {
      const int64_t w0 = soil_warnings_written();
      EQDLAY.zero();
      PULAY.zero();
      if (pc != nullptr) pc->begin(1);
      std::array<Springs, 3> out;
      for (int32_t k = 0; k < 3; ++k) {
        Springs& s = out[static_cast<size_t>(k)];
        // What the caller's array held before: springs above the ground
        // line must be cleared by every call, cached or not.
        s.es.fill(-7.0);
        int32_t st = 0;
        // Each call sets the pile's layer values, ground line and cap
        // resistance itself, cached or not.
        PULAY.zero();
        XGS(1) = PUGS(1) = -1.0;
        PYGEN(1, st, 1, 1, Y[k], s.es, sma, smb, s.psm, s.pr, pc);
        EXPECT_EQ(st, 0);
        s.xgs = XGS(1);
        s.pugs = PUGS(1);
        for (int32_t L = 1; L <= 3; ++L) {
          s.pulay[L] = PULAY(1, L);
          s.eqd[L] = EQDLAY(1, L, eqd_slot());
        }
      }
      warnings[pc != nullptr ? 1 : 0] = soil_warnings_written() - w0;
      return out;
    };
    const auto bare = sequence(nullptr);
    const auto kept = sequence(cache.get());
    EXPECT_GT(cache->filled, 60);
    EXPECT_EQ(warnings[1], warnings[0]);
    if (c.past_profile) { EXPECT_GE(warnings[0], 3); }
    double springs = 0.0;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(kept[k].xgs, bare[k].xgs) << k;
      EXPECT_EQ(kept[k].pugs, bare[k].pugs) << k;
      for (int32_t L = 1; L <= 3; ++L) {
        EXPECT_EQ(kept[k].pulay[L], bare[k].pulay[L]) << k << " layer " << L;
        EXPECT_EQ(kept[k].eqd[L], bare[k].eqd[L]) << k << " layer " << L;
      }
      for (size_t n = 1; n <= 61; ++n) {
        EXPECT_EQ(kept[k].es[n], bare[k].es[n]) << k << " node " << n;
        EXPECT_EQ(kept[k].pr[n], bare[k].pr[n]) << k << " node " << n;
        EXPECT_EQ(kept[k].psm[n], bare[k].psm[n]) << k << " node " << n;
        springs += bare[k].es[n];
      }
    }
    EXPECT_GT(springs, 0.0);  // the criterion gave springs to compare
    // The later calls read the entries: given the soil of the deepest node
    // everywhere, the springs change.
    const py::CacheEntry& deep = cache->entry[static_cast<size_t>(cache->filled - 1)];
    for (int32_t i = 0; i < cache->filled - 1; ++i) {
      py::CacheEntry& e = cache->entry[static_cast<size_t>(i)];
      if (!e.shallow && e.kind == deep.kind) e.state = deep.state;
    }
    Springs spoilt;
    int32_t st = 0;
    PYGEN(1, st, 1, 1, Y[2], spoilt.es, sma, smb, spoilt.psm, spoilt.pr, cache.get());
    bool differs = false;
    for (size_t n = 1; n <= 61; ++n) differs = differs || spoilt.es[n] != bare[2].es[n];
    EXPECT_TRUE(differs);
  }
}

// A cache formed for one pile is not used for another, and a call without
// the cache leaves it as it was.
TEST_F(PyCache, OtherPileOrNoCacheFormsItsOwn) {
  test::set_profile({{1, 0, 80, {100, 500, 0, 0, 0, 0.02}, {110, 1500, 0, 0, 0, 0.01}}});
  pile(1, 0.0, 0.0, 720.0, 40, 24.0);
  pile(2, 0.0, 60.0, 720.0, 40, 24.0);
  auto cache = std::make_unique<PyNodeCache>();
  test::Nodes Y, sm{}, es1, es2, ref, psm, pr;
  Y.fill(0.5);
  int32_t st = 0;
  cache->begin(1);
  PYGEN(1, st, 1, 1, Y, es1, sm, sm, psm, pr, cache.get());
  const int32_t formed = cache->filled;
  PYGEN(1, st, 2, 2, Y, es2, sm, sm, psm, pr, cache.get());
  PYGEN(1, st, 2, 2, Y, ref, sm, sm, psm, pr);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(cache->filled, formed);
  bool differs = false;  // the ground of pile 2 lies 5 ft lower
  for (size_t n = 1; n <= 41; ++n) {
    EXPECT_EQ(es2[n], ref[n]) << n;
    differs = differs || es2[n] != es1[n];
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace torva
