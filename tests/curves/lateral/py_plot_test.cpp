// Graphics data file: the record layouts of both forms, the profile block
// and the p-y block of a pile. The soft clay curve at a segment middle is
// worked by hand: b = 24 in, c = 500 psf, gamma = 100 pcf, e50 = 0.02, so
// y50 = 2.5 e50 b = 1.2 in and p(y) = 0.5 pu (y / y50)^(1/3) with
// pu = min(3 + gamma z / c + 0.5 z / b, 9) c b at the depth z below the
// ground; a station carries p times half the segment length, dx / 2.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curves/lateral/graphics_records.h"
#include "fio/units.h"
#include "py_fixture.h"
#include "temp_path.h"

namespace torva {
namespace {

using Lines = std::vector<std::string>;

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  std::string t;
  while (in >> t) v.push_back(std::stod(t));
  return v;
}

class Graphics : public test::PyFixture {
 protected:
  void SetUp() override {
    PyFixture::SetUp();
    KBINPL = 0;
    NDIMEN = 3;
    NPLCRV = 4;
    NPLDEP.zero();
  }
  void TearDown() override {
    KBINPL = 0;
    NPLCRV = 0;
    NDIMEN = 3;
    PyFixture::TearDown();
  }
  // The p-y block of pile 1 as text lines.
  static Lines wrpy(int32_t& st) {
    test::CapturedUnit g(kUnitGraphics);
    IPAR44 = 1;
    KPLTMD = 1;
    st = 0;
    WRPY(1, st);
    return g.lines();
  }
};

const test::SoilPoint kClay{100, 500, 0, 0, 0, 0.02};

// Soft clay p at deflection y and depth z (in) below the ground, in lb/in.
double clay_p(double y, double z) {
  const double c = 500.0 / 144.0, g = 100.0 / 1728.0, b = 24.0;
  const double pu = std::min(3.0 + g * z / c + 0.5 * z / b, 9.0) * c * b;
  return 0.5 * pu * std::cbrt(y / 1.2);
}

// G fields: fixed form from 0.1 up to (not including) 10^8, judged on the
// value rounded to 8 digits, in 11 positions and 4 blanks; zero fixed;
// everything else exponent form in 15 positions (1P: one digit before the
// point, 8 after: 99999999.5 rounds to 1.0000000E+08 in 8 digits, so
// it takes the exponent form and shows its 9 digits there).
std::string fx(const std::string& s) { return std::string(11 - s.size(), ' ') + s + "    "; }
std::string ex(const std::string& s) { return std::string(15 - s.size(), ' ') + s; }

TEST_F(Graphics, TextLayoutOfTheRecords) {
  test::CapturedUnit g(kUnitGraphics);
  gdf::header(3, 2, 1);
  gdf::station(12, -1.5);
  gdf::curve(1, 33, 4);
  gdf::point(1, 0.1, 99999999.0);
  gdf::point(2, 0.0999999999, 99999999.5);
  gdf::point(3, 0.099999999, 0.0);
  gdf::point(-4, -2.5, 1.0E-20);
  gdf::row({1.0, -0.5, 123456.78, 1.0E8, 0.0, 7.0});
  gdf::row({2.0});
  auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
  const Lines want = {
      "         3         2         1",
      "        12   -1.5000",
      "         1        33         4",
      trim("         1 " + fx("0.10000000") + " " + fx("99999999.")),
      trim("         2 " + fx("0.10000000") + " " + ex("9.99999995E+07")),
      trim("         3 " + ex("9.99999990E-02") + " " + fx("0.0000000")),
      trim("        -4 " + fx("-2.5000000") + " " + ex("1.00000000E-20")),
      trim("          " + std::string(" ") + fx("1.0000000") + " " + fx("-0.50000000") + " " +
           fx("123456.78") + " " + ex("1.00000000E+08") + " " + fx("0.0000000") + " " +
           fx("7.0000000")),
      trim("           " + fx("2.0000000")),
  };
  EXPECT_EQ(g.lines(), want);
}

// The unformatted form: one record per call, 4-byte little-endian byte
// counts around 32-bit integers and 64-bit reals.
TEST_F(Graphics, UnformattedRecordsReadBack) {
  const std::string path = test::temp_path("g.bin");
  ASSERT_TRUE(fio::open_unit(kUnitGraphics, path, fio::Mode::kWriteUnformatted));
  KBINPL = 1;
  gdf::header(3, 2, 1);
  gdf::station(12, -1.5);
  gdf::point(-4, 0.25, 1.0E-20);
  gdf::row({1.0, -0.5, 7.0});
  fio::close_unit(kUnitGraphics);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  size_t at = 0;
  auto u32 = [&](size_t k) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[k + static_cast<size_t>(i)]);
    return v;
  };
  auto f64 = [&](size_t k) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[k + static_cast<size_t>(i)]);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  };
  // Each record: its byte count, the items, the count again.
  auto record = [&](uint32_t n) {
    EXPECT_EQ(u32(at), n);
    EXPECT_EQ(u32(at + 4 + n), n);
    const size_t items = at + 4;
    at += 8 + n;
    return items;
  };
  size_t r = record(12);
  EXPECT_EQ(static_cast<int32_t>(u32(r)), 3);
  EXPECT_EQ(static_cast<int32_t>(u32(r + 8)), 1);
  r = record(12);
  EXPECT_EQ(static_cast<int32_t>(u32(r)), 12);
  EXPECT_EQ(f64(r + 4), -1.5);
  r = record(20);
  EXPECT_EQ(static_cast<int32_t>(u32(r)), -4);
  EXPECT_EQ(f64(r + 4), 0.25);
  EXPECT_EQ(f64(r + 12), 1.0E-20);
  r = record(24);
  EXPECT_EQ(f64(r + 8), -0.5);
  EXPECT_EQ(f64(r + 16), 7.0);
  EXPECT_EQ(at, bytes.size());
}

// Profile block: the pile length, the head, the axes and, per segment
// middle, the section values; three dimensions and two.
TEST_F(Graphics, ProfileBlock) {
  test::set_profile({{1, 0, 50, kClay, kClay}});
  pile(1, 0, 0, 480, 12, 24);
  PI = 3.141592653589793;
  CORY(1) = 12.0;
  CORZ(1) = -24.0;
  const double A = 0.5, B = 1.2;
  ALPHA(1) = A;
  BETA(1) = B;
  for (int32_t dim : {3, 2}) {
    SCOPED_TRACE(dim);
    NDIMEN = dim;
    BATANG(1) = 0.25;
    test::CapturedUnit g(kUnitGraphics);
    WRPROF(1);
    const Lines got = g.lines();
    const size_t rows = dim == 3 ? 3 : 2;
    ASSERT_EQ(got.size(), 3 + rows + 2 * 4);
    EXPECT_EQ(got[0], "         1         4         0");
    EXPECT_EQ(numbers(got[1]), std::vector<double>{480.0});
    EXPECT_EQ(numbers(got[2]).size(), static_cast<size_t>(dim));
    std::vector<std::vector<double>> axes;
    if (dim == 3)
      axes = {{std::sin(B), std::cos(B) * std::cos(A), std::cos(B) * std::sin(A)},
              {-std::cos(B), std::sin(B) * std::cos(A), std::sin(B) * std::sin(A)},
              {0.0, -std::sin(A), std::cos(A)}};
    else
      axes = {{std::sin(0.25), std::cos(0.25)}, {-std::cos(0.25), std::sin(0.25)}};
    for (size_t r = 0; r < rows; ++r) {
      const std::vector<double> v = numbers(got[3 + r]);
      ASSERT_EQ(v.size(), axes[r].size());
      for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], axes[r][k], 1e-8);
    }
    // Station 3 at the middle of segment 3: 300 in; diameter first.
    EXPECT_EQ(got[3 + rows + 4], "         3  300.0000");
    const std::vector<double> sec = numbers(got[3 + rows + 5]);
    ASSERT_EQ(sec.size(), dim == 3 ? 6u : 4u);
    EXPECT_EQ(sec[0], 24.0);
  }
}

struct Station {
  std::vector<double> head;  // K record
  std::vector<std::vector<double>> points;
};

// Splits a p-y block into its stations.
std::vector<Station> stations(const Lines& got) {
  std::vector<Station> s;
  size_t i = 1;
  while (i < got.size()) {
    Station st;
    ++i;  // C record
    st.head = numbers(got[i++]);
    const size_t n = static_cast<size_t>(st.head[1]);
    for (size_t k = 0; k < n; ++k) st.points.push_back(numbers(got[i++]));
    s.push_back(st);
  }
  return s;
}

// Four segments of 120 in, two listed deflections: every station sums the
// half-curves of the segments beside it; the ends carry one half-curve.
TEST_F(Graphics, PyBlockSumsHalfSegments) {
  test::set_profile({{1, 0, 50, kClay, kClay}});
  pile(1, 0, 0, 480, 12, 24);
  NPLDEP(1) = 1;
  NPLDEP(3) = 2;
  PYYLST(1) = 1.2;
  PYYLST(2) = 2.4;
  int32_t st = 0;
  const Lines got = wrpy(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(got[0], "         1         5         1");
  const std::vector<Station> s = stations(got);
  ASSERT_EQ(s.size(), 5u);
  const double mid[4] = {60, 180, 300, 420};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(s[k].head, (std::vector<double>{1, 3, 1}));
    ASSERT_EQ(s[k].points.size(), 3u);
    for (size_t j = 0; j < 2; ++j) {
      const double y = PYYLST(static_cast<int32_t>(j + 1));
      double f = 0.0;
      if (k > 0) f += 60.0 * clay_p(y, mid[k - 1]);
      if (k < 4) f += 60.0 * clay_p(y, mid[k]);
      // Point n - 1 + j is the curve; its mirror n - j the negatives.
      EXPECT_NEAR(s[k].points[1 + j][1], y, 1e-12);
      EXPECT_NEAR(s[k].points[1 + j][2], f, 1e-6 * f);
      EXPECT_EQ(s[k].points[1 - j][0], static_cast<double>(2 - j));
    }
    EXPECT_EQ(s[k].points[0][1], -s[k].points[2][1]);
    EXPECT_EQ(s[k].points[0][2], -s[k].points[2][2]);
  }
}

// A repeated deflection in the list gives points of equal deflection: the
// sum takes the later point's force and stays finite.
TEST_F(Graphics, RepeatedDeflectionsStayFinite) {
  test::set_profile({{1, 0, 50, kClay, kClay}});
  pile(1, 0, 0, 480, 12, 24);
  NPLDEP(1) = 1;
  NPLDEP(3) = 3;
  PYYLST(1) = 1.2;
  PYYLST(2) = 1.2;
  PYYLST(3) = 0.0;  // the curve also turns back on itself
  int32_t st = 0;
  const std::vector<Station> s = stations(wrpy(st));
  ASSERT_EQ(s.size(), 5u);
  for (const Station& x : s)
    for (const auto& p : x.points)
      for (double v : p) EXPECT_TRUE(std::isfinite(v));
  // Station 2 at y = 1.2: both half-curves at 1.2.
  EXPECT_NEAR(s[1].points[3][2], 60.0 * (clay_p(1.2, 60) + clay_p(1.2, 180)), 1e-6 * 1000);
}

// A segment above the ground line gives its upper station no curve; a
// segment in a layer of user curves gives none either, so the station
// above it holds the half-curve of the segment above at zero deflection
// and the station below only the half-curve of its own lower segment.
TEST_F(Graphics, StationsWithoutCurves) {
  test::set_profile({{1, 0, 20, kClay, kClay}, {5, 20, 30, kClay, kClay}, {1, 30, 50, kClay, kClay}});
  user_set_for_layers(1);
  pile(1, 0, 150, 480, 12, 24);  // ground 150 in below the head
  NPLDEP(1) = 1;
  NPLDEP(3) = 2;
  PYYLST(1) = 1.2;
  PYYLST(2) = 2.4;
  int32_t st = 0;
  const std::vector<Station> s = stations(wrpy(st));
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].head, (std::vector<double>{0, 0, 1}));
  EXPECT_TRUE(s[0].points.empty());
  // Station 2: only the lower half of segment 2 (middle 180 in, 30 in deep).
  EXPECT_NEAR(s[1].points[2][2], 60.0 * clay_p(2.4, 30), 1e-6 * 1000);
  // Station 3 (240 in) above segment 3 (middle 300 in, user curves).
  EXPECT_EQ(s[2].head, (std::vector<double>{1, 3, 1}));
  for (const auto& p : s[2].points) EXPECT_EQ(std::fabs(p[1]), 0.0);
  // Station 4: only the half of segment 4 (middle 420 in). No analysis
  // has given layer 3 its equivalent depth, so its curves start at depth 0
  // at the layer top (360 in): z = 60 in.
  EXPECT_NEAR(s[3].points[1][2], 60.0 * clay_p(1.2, 60), 1e-6 * 1000);
}

}  // namespace
}  // namespace torva
