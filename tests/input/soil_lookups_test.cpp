// Soil property lookups: values at and between layer interfaces, the margins
// below the profile with their warning records and status codes, the depth
// averages, and whole warning records when many threads warn at once.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "angles.h"
#include "input/soil.h"
#include "run/run.h"
#include "input/soil_setup.h"

namespace torva {
namespace {

using test::CapturedUnit;
using test::Layer;

using test::set_profile;

using test::kPi;

double ft(double v) { return v * 12.0; }
double psf(double v) { return v / 144.0; }
double pcf(double v) { return v / 1728.0; }
using test::deg;

// Three silt layers (code 7 keeps every curve the lookups read):
//   0-10 ft  c 500 psf, phi 30, k 100, e50 0.01, fs 200-400, qt 1000-2000, 100 pcf
//  10-20 ft  c 1000 psf, phi 36, k 200-0, e50 0.02, fs 600-800, qt 3000-4000, 60 pcf
//  20-30 ft  c 0-200 psf, phi 40, k 300, e50 0, fs 0-120, qt 0-240, 60 pcf
void three_layers() {
  set_profile({
      {7, 0, 10, {100, 500, 30, 100, 0, 0.01, 0, 200, 1000}, {100, 500, 30, 100, 0, 0.01, 0, 400, 2000}},
      {7, 10, 20, {60, 1000, 36, 200, 0, 0.02, 0, 600, 3000}, {60, 1000, 36, 0, 0, 0.02, 0, 800, 4000}},
      {7, 20, 30, {60, 0, 40, 300, 0, 0, 0, 0, 0}, {60, 200, 40, 300, 0, 0, 0, 120, 240}},
  });
}

std::vector<std::string> warning(const std::string& x, const std::string& cont,
                                 const std::string& last) {
  return {"", std::string(29, ' ') + "**** WARNING ****", "     THE VALUE OF X =" + x + cont,
          "     " + last};
}

struct Case {
  const char* what;
  std::function<double(double, int32_t&)> lookup;
  double X;       // internal units (in)
  double want;    // internal units
  int32_t status;
  std::vector<std::string> results;  // whole results-file text
  size_t runtime_lines;              // lines on the runtime file
};

double no_status(double (*f)(const double&), double X, int32_t&) { return f(X); }

TEST(SoilLookups, ValuesMarginsWarningsAndStatus) {
  three_layers();
  const double last = ft(30);
  auto COH = [](double x, int32_t& s) { return COHX(x, s); };
  auto PHI = [](double x, int32_t& s) { return PHIX(x, s); };
  auto PYK = [](double x, int32_t& s) { return no_status(PYKX, x, s); };
  auto PYKD = [](double x, int32_t& s) { return no_status(PYKDX, x, s); };
  auto E50 = [](double x, int32_t& s) { return no_status(E50X, x, s); };
  auto FS = [](double x, int32_t& s) { return FSMAXX(x, s); };
  auto QT = [](double x, int32_t& s) { return QTMAXX(x, s); };
  auto PHIB = [](double x, int32_t& s) { return PHIBX(x, s); };
  auto GAM = [](double x, int32_t& s) { return GAMAVG(x, s); };
  auto CAVG = [](double x, int32_t& s) { return CAVGX(x, s); };
  auto KS = [](double x, int32_t&) { return static_cast<double>(KSOILX(x)); };
  const std::string x360 = " 0.360E+03";
  const std::vector<Case> cases = {
      // Interfaces: cohesion of the layer below unless it is zero; means otherwise.
      {"COHX at 10 ft", COH, ft(10), psf(1000), 0, {}, 0},
      {"COHX at 20 ft, zero below", COH, ft(20), psf(1000), 0, {}, 0},
      {"COHX within layer 3", COH, ft(25), psf(100), 0, {}, 0},
      {"COHX above the ground", COH, ft(-5), psf(500), 0, {}, 0},
      {"COHX at the last point", COH, last, psf(200), 0, {}, 0},
      {"PYKX mean at 10 ft", PYK, ft(10), 150, 0, {}, 0},
      {"PYKX zero above at 20 ft", PYK, ft(20), 300, 0, {}, 0},
      {"PYKX within layer 2", PYK, ft(15), 100, 0, {}, 0},
      {"PYKX below the profile", PYK, last + 1.0, 0, 0, {}, 0},
      {"E50X mean at 10 ft", E50, ft(10), 0.015, 0, {}, 0},
      {"E50X zero below at 20 ft", E50, ft(20), 0.02, 0, {}, 0},
      {"PHIX mean at 10 ft", PHI, ft(10), deg(33), 0, {}, 0},
      {"PHIX 5 ft below the profile", PHI, ft(35), deg(40), 0, {}, 0},
      {"PYKDX with k given", PYKD, ft(10), 150, 0, {}, 0},
      {"FSMAXX at 10 ft: layer below", FS, ft(10), psf(600), 0, {}, 0},
      {"FSMAXX within layer 1", FS, ft(5), psf(300), 0, {}, 0},
      {"FSMAXX at 20 ft: layer below", FS, ft(20), 0, 0, {}, 0},
      {"QTMAXX at 10 ft", QT, ft(10), psf(3000), 0, {}, 0},
      {"PHIBX at 10 ft: layer below", PHIB, ft(10), deg(36), 0, {}, 0},
      {"KSOILX above the ground", KS, ft(-1), 0, 0, {}, 0},
      {"KSOILX at the ground", KS, 0, 7, 0, {}, 0},
      {"KSOILX below the profile", KS, ft(31), 0, 0, {}, 0},
      // Depth averages.
      {"GAMAVG at the ground", GAM, 0, pcf(100), 0, {}, 0},
      {"GAMAVG at 5 ft", GAM, ft(5), pcf(100), 0, {}, 0},
      {"GAMAVG at 20 ft", GAM, ft(20), pcf(80), 0, {}, 0},
      {"GAMAVG at 30 ft", GAM, last, pcf(2200.0 / 30.0), 0, {}, 0},
      {"CAVGX at the ground", CAVG, 0, psf(500), 0, {}, 0},
      {"CAVGX at 20 ft", CAVG, ft(20), psf(750), 0, {}, 0},
      {"CAVGX at 25 ft", CAVG, ft(25), psf(610), 0, {}, 0},
      // Margins below the deepest point.
      {"COHX 1E-9 below", COH, last + 1.0E-9, psf(200), 0, {}, 0},
      {"COHX 1E-7 below", COH, last + 1.0E-7, 0, 23,
       warning(x360, " IS BEYOND THE EXTENT OF", "THE INPUT FOR COHESION"), 6},
      {"PHIX 2E8 below", PHI, last + 2.0E8, 0, 24,
       warning(" 0.200E+09", " IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE"), 4},
      {"PYKDX below: cohesion warning, no status", PYKD, last + 1.0E-7, 50, 0,
       warning(x360, " IS BEYOND THE EXTENT OF", "THE INPUT FOR COHESION"), 6},
      {"GAMAVG 1E-9 below", GAM, last + 1.0E-9, pcf(2200.0 / 30.0), 0, {}, 0},
      {"GAMAVG 1E-7 below", GAM, last + 1.0E-7, 0, 22,
       warning(x360, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT"), 4},
      {"CAVGX 10 ft below: last cohesion carried", CAVG, ft(40), psf(450), 0,
       warning(" 0.480E+03", "IS BEYOND THE EXTENT OF THE", "INPUT FOR AVERAGE COHESION"), 0},
      {"FSMAXX 1E-9 below", FS, last + 1.0E-9, psf(120), 0, {}, 0},
      {"FSMAXX 1E-7 below", FS, last + 1.0E-7, 0, 25,
       warning(x360, " IS BEYOND THE EXTENT OF", "THE INPUT MAXIMUM SKIN FRICTION"), 4},
      {"QTMAXX 1E-7 below", QT, last + 1.0E-7, 0, 26,
       warning(x360, "IS BEYOND THE EXTENT OF", "THE INPUT MAXIMUM TIP RESISTANCE"), 4},
      {"PHIBX at the last point", PHIB, last, deg(40), 0, {}, 0},
      {"PHIBX 1E-9 below: no margin", PHIB, last + 1.0E-9, 0, 27,
       warning(x360, "IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE, BPHI"), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
    int32_t status = 0;
    EXPECT_NEAR(c.lookup(c.X, status), c.want, 1.0E-9 * (1.0 + std::fabs(c.want)));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(results.lines(), c.results);
    const std::vector<std::string> rt = runtime.lines();
    ASSERT_EQ(rt.size(), c.runtime_lines);
    if (c.runtime_lines == 4) {
      EXPECT_EQ(rt, c.results);
    }
    if (c.runtime_lines == 6) {
      // X and the limit, the warning, then the point count and the last X.
      EXPECT_EQ(std::vector<std::string>(rt.begin() + 1, rt.begin() + 5), c.results);
      double x = 0, limit = 0;
      ASSERT_EQ(std::sscanf(rt[0].c_str(), "%lf %lf", &x, &limit), 2);
      EXPECT_EQ(x, c.X);
      EXPECT_EQ(limit, last + static_cast<double>(1.0E-8f));
      EXPECT_EQ(rt[5], " 6 360");
    }
  }
}

TEST(SoilLookups, StatusIsNeverCleared) {
  three_layers();
  int32_t status = 99;
  EXPECT_NEAR(COHX(ft(5), status), psf(500), 1e-12);
  EXPECT_NEAR(GAMAVG(ft(5), status), pcf(100), 1e-12);
  EXPECT_EQ(status, 99);
}

TEST(SoilLookups, NoLayersReadNothing) {
  set_profile({});
  CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  int32_t status = 0;
  EXPECT_EQ(PYKX(10.0), 0.0);
  EXPECT_EQ(COHX(10.0, status), 0.0);
  EXPECT_EQ(PHIX(10.0, status), 0.0);
  EXPECT_EQ(FSMAXX(10.0, status), 0.0);
  EXPECT_EQ(GAMAVG(10.0, status), 0.0);
  EXPECT_EQ(CAVGX(10.0, status), 0.0);
  EXPECT_EQ(KSOILX(10.0), 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(results.lines().empty());
}

// Cohesion default of PYKDX when k is zero (soft clay keeps no k).
TEST(SoilLookups, PykdxDefaultsFromCohesion) {
  struct Band {
    int32_t units;
    double c;  // psi (US) or kPa (SI) as stored
    double want;
  };
  // SI: the bands and moduli are the same stresses and moduli as in US,
  // converted exactly: 3.47 psi = 23.9248 kPa (23.925 kPa is in the second
  // band), 1 lb/in3 = 271.447 kN/m3.
  const double kpci = 4.4482216152605e-3 / (0.0254 * 0.0254 * 0.0254);
  for (const Band& b : {Band{1, 5.0, 100.0}, Band{1, 30.0, 2000.0}, Band{1, 3.0, 50.0},
                        Band{1, 13.0, 500.0}, Band{2, 100.0, 1000.0 * kpci},
                        Band{2, 23.92, 50.0 * kpci}, Band{2, 23.925, 100.0 * kpci}}) {
    SCOPED_TRACE(b.c);
    const double c = b.units == 1 ? b.c * 144.0 : b.c;  // as the user gives it
    set_profile({{1, 0, 10, {100, c}, {100, c}}}, b.units);
    EXPECT_NEAR(PYKDX(b.units == 1 ? ft(5) : 5.0), b.want, 1e-13 * b.want);
  }
}

// Warnings from many threads at once reach each file as whole records.
TEST(SoilLookups, ConcurrentWarningsStayWhole) {
  three_layers();
  CapturedUnit results(kUnitResults), runtime(kUnitRuntime);
  constexpr int kCalls = 200;
  std::vector<int32_t> status(kCalls, 0);
#pragma omp parallel for num_threads(8) schedule(static)
  for (int i = 0; i < kCalls; ++i) {
    const double X = ft(31);
    (void)COHX(X, status[static_cast<size_t>(i)]);
  }
  for (int32_t s : status) EXPECT_EQ(s, 23);
  const std::vector<std::string> w =
      warning(" 0.372E+03", " IS BEYOND THE EXTENT OF", "THE INPUT FOR COHESION");
  const std::vector<std::string> res = results.lines();
  const std::vector<std::string> rt = runtime.lines();
  ASSERT_EQ(res.size(), 4u * kCalls);
  ASSERT_EQ(rt.size(), 6u * kCalls);
  for (size_t r = 0; r < kCalls; ++r) {
    for (size_t j = 0; j < 4; ++j) ASSERT_EQ(res[4 * r + j], w[j]) << "record " << r;
    for (size_t j = 0; j < 4; ++j) ASSERT_EQ(rt[6 * r + 1 + j], w[j]) << "record " << r;
    ASSERT_EQ(rt[6 * r + 5], " 6 360") << "record " << r;
  }
}

}  // namespace
}  // namespace torva
