// Axial and torsion blocks of the graphics data file against blocks built
// by hand from the shapes: a half segment of length dz at diameter D
// carries t(j) x (pi D dz / 2) against the shape's movement z(j), in
// torsion t(j) x (pi D dz / 2) x D/2 against z(j) / (D/2). A station sums
// its two half segments on the movements of the curve that ends first (the
// lower one on a tie); the tip adds the q-w table on its push branch only.
// Constants the engine holds in single precision are written as floats.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "axial_setup.h"
#include "base/status.h"
#include "curves/axial/plot_blocks.h"
#include "fio/format.h"
#include "fio/units.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "temp_path.h"
#include "report_numbers.h"

namespace torva {
namespace {

using C10 = std::array<double, 10>;
using Rec = std::vector<double>;

const double kPi = static_cast<double>(3.1415927f);
// Driven-pile clay shape (inches, t / tmax), ratio shape (z / D, t / tmax),
// drilled-shaft clay shape (z / D, t / tmax).
const float kPlotClyZ[] = {0, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 10};
const float kPlotClyT[] = {0, 0.18f, 0.38f, 0.79f, 0.97f, 1, 0.97f, 0.93f, 0.93f, 0.93f};
const float kRatZ[] = {0, 0.0016f, 0.0031f, 0.0057f, 0.008f, 0.01f, 0.02f, 0.03f, 0.05f, 0.1f};
const float kRatT[] = {0, 0.30f, 0.5f, 0.75f, 0.90f, 1, 0.80f, 0.80f, 0.80f, 0.80f};
const float kPlotSdcZ[] = {0, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f};
const float kPlotSdcT[] = {0, 0.51f, 0.72f, 0.90f, 0.925f, 0.945f, 0.955f, 0.925f, 0.90f, 0.835f};

struct Half {
  C10 z{}, f{};
};

// Half segment: shape (zs scales the movements) with tmax, diameter D, length dz.
Half half(const float* z, const float* t, double zs, double tmax, double D, double dz, bool torsion) {
  Half h;
  const double area = 0.5 * kPi * D * dz, R = D / 2.0;
  for (int j = 0; j < 10; ++j) {
    h.z[j] = static_cast<double>(z[j]) * zs / (torsion ? R : 1.0);
    h.f[j] = static_cast<double>(t[j]) * tmax * area * (torsion ? R : 1.0);
  }
  return h;
}

// Linear in a ten-point table (x ascending), the last segment extended.
double lin(const C10& x, const C10& y, double v) {
  int d = 9;
  for (int i = 1; i < 10; ++i)
    if (x[i] >= v) {
      d = i;
      break;
    }
  return y[d - 1] + (y[d] - y[d - 1]) * (v - x[d - 1]) / (x[d] - x[d - 1]);
}

Half sum(const Half& cur, const Half& prev) {
  const bool own = cur.z[9] <= prev.z[9];
  const Half& b = own ? cur : prev;
  const Half& o = own ? prev : cur;
  Half s;
  for (int j = 0; j < 10; ++j) s.z[j] = b.z[j], s.f[j] = b.f[j] + lin(o.z, o.f, b.z[j]);
  return s;
}

// The records of a block, built by hand.
struct Block {
  std::vector<Rec> recs;
  void header(int ip, int n, int fam) { recs.push_back({double(ip), double(n), double(fam)}); }
  void station(int i, double x) { recs.push_back({double(i), x}); }
  void none() { recs.push_back({0, 0}); }
  void curve(const Half& h, const C10* tip = nullptr) {
    recs.push_back({1, 19});
    for (int k = 1; k <= 9; ++k) recs.push_back({double(k), -h.z[10 - k], -h.f[10 - k]});
    for (int k = 10; k <= 19; ++k)
      recs.push_back({double(k), h.z[k - 10], h.f[k - 10] + (tip ? (*tip)[k - 10] : 0.0)});
  }
};

using test::nums;

// Eight significant digits printed: within half a unit of the eighth, up
// to 5.0E-8 of the value when its leading digit is 1.
void expect_records(const std::vector<Rec>& got, const std::vector<Rec>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << "record " << i;
    for (size_t k = 0; k < want[i].size(); ++k)
      EXPECT_NEAR(got[i][k], want[i][k], 6e-8 * std::fabs(want[i][k]) + 1e-12) << "record " << i << " item " << k;
  }
}

// Unformatted records read back in the order the block writes them: block
// header, then per station a station record, a curve header of two
// integers and, when it announces them, 19 point records.
std::vector<Rec> decode(const std::string& bytes) {
  size_t at = 0;
  auto u32 = [&](size_t p) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + p, 4);
    return v;
  };
  auto i32 = [&](size_t p) {
    int32_t v;
    std::memcpy(&v, bytes.data() + p, 4);
    return double(v);
  };
  auto f64 = [&](size_t p) {
    double v;
    std::memcpy(&v, bytes.data() + p, 8);
    return v;
  };
  std::vector<Rec> out;
  std::vector<uint32_t> sizes;
  while (at + 4 <= bytes.size()) {
    const uint32_t n = u32(at);
    EXPECT_EQ(u32(at + 4 + n), n);
    sizes.push_back(n);
    const size_t p = at + 4;
    Rec r;
    if (out.empty()) {
      EXPECT_EQ(n, 12u);
      r = {i32(p), i32(p + 4), i32(p + 8)};
    } else if (n == 12) {
      r = {i32(p), f64(p + 4)};
    } else if (n == 8) {
      r = {i32(p), i32(p + 4)};
    } else {
      EXPECT_EQ(n, 20u);
      r = {i32(p), f64(p + 4), f64(p + 12)};
    }
    out.push_back(r);
    at += 8 + n;
  }
  EXPECT_EQ(at, bytes.size());
  return out;
}

class PlotBlocks : public test::AxialSuite {
 protected:
  void SetUp() override {
    AxialSuite::SetUp();
    IUPLOT = 19;
    KBINPL = 0;
  }
  void TearDown() override {
    KBINPL = 0;
    NPLCRV = 0;
    AxialSuite::TearDown();
  }
  // The block of pile 1 as text lines (trailing blanks cut).
  static std::vector<std::string> text(bool torsion, int32_t& st) {
    test::CapturedUnit g(kUnitGraphics);
    if (torsion)
      WRTTQ(1, st, WRKSPC());
    else
      WRTZQW(1, st, WRKSPC());
    return g.lines();
  }
  static std::vector<Rec> binary(bool torsion, int32_t& st) {
    const std::string path = test::temp_path("blocks.bin");
    EXPECT_TRUE(fio::open_unit(kUnitGraphics, path, fio::Mode::kWriteUnformatted));
    KBINPL = 1;
    if (torsion)
      WRTTQ(1, st, WRKSPC());
    else
      WRTZQW(1, st, WRKSPC());
    KBINPL = 0;
    fio::close_unit(kUnitGraphics);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return decode(bytes);
  }
  // Both forms of both families against the hand blocks.
  void check(const Block& axial, const Block& torsion) {
    for (bool tq : {false, true}) {
      SCOPED_TRACE(tq ? "T-q" : "t-z");
      int32_t st = 0;
      const std::vector<std::string> lines = text(tq, st);
      EXPECT_EQ(st, 0);
      std::vector<Rec> got;
      for (const std::string& l : lines) got.push_back(nums(l));
      expect_records(got, tq ? torsion.recs : axial.recs);
      // The origin is written once per curve, as exact zeros.
      for (size_t i = 0; i < lines.size(); ++i)
        if (got[i].size() == 3 && got[i][0] == 10.0) {
          EXPECT_EQ(lines[i], "        10   0.0000000       0.0000000");
        }
      // The unformatted form holds the same items in the same order.
      int32_t sb = 0;
      expect_records(binary(tq, sb), got);
      EXPECT_EQ(sb, 0);
    }
  }
};

// A clay layer 0-100 ft with t = 1 psi, tip resistance 10 psi, c = 1000
// psf, E50 0.01. qtip: the driven clay table, 1000 lb reached on
// Q = 500 sqrt(w / 0.24) at 0.96 in, flat to 9.6 in, its last segment
// extended beyond (the shape's 10 in).
const test::Layer kPlotClay = {1, 0, 100, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}, {120, 1000, 0, 0, 0, 0.01, 0, 144, 1440}};
C10 kQwW, kQwQ;
void clay_tip_table() {
  kQwW[0] = kQwQ[0] = 0.0;
  for (int j = 1; j <= 7; ++j) kQwW[j] = 0.12 * j, kQwQ[j] = 500.0 * std::sqrt(j / 2.0);
  kQwW[8] = 0.96, kQwW[9] = 9.6, kQwQ[8] = kQwQ[9] = 1000.0;
}

// One segment of 240 in, the head on the ground line: the head carries
// the upper half, the tip the lower half and, pushed, the end bearing.
TEST_F(PlotBlocks, OneSegment) {
  test::set_profile({kPlotClay});
  test::Prop q;
  q.length = 240.0;
  test::set_property(1, q);
  test::set_pile(1, 1);
  CORX(1) = 0.0;
  NPLCRV = 1;
  clay_tip_table();
  const Half a = half(kPlotClyZ, kPlotClyT, 1.0, 1.0, 12.0, 240.0, false);
  C10 tip;
  for (int j = 0; j < 10; ++j) tip[j] = lin(kQwW, kQwQ, a.z[j]);
  EXPECT_DOUBLE_EQ(tip[9], 1000.0);  // 10 in: on the extension of the flat end
  Block ax, tq;
  ax.header(1, 2, 2);
  ax.station(1, 0.0);
  ax.curve(a);
  ax.station(2, 240.0);
  ax.curve(a, &tip);
  const Half t = half(kPlotClyZ, kPlotClyT, 1.0, 1.0, 12.0, 240.0, true);
  tq.header(1, 2, 3);
  tq.station(1, 0.0);
  tq.curve(t);
  tq.station(2, 240.0);
  tq.curve(t);
  check(ax, tq);
  // The text layout of the records that are not points.
  int32_t st = 0;
  const std::vector<std::string> l = text(false, st);
  ASSERT_EQ(l.size(), 43u);
  EXPECT_EQ(l[0], "         1         2         2");
  EXPECT_EQ(l[1], "         1    0.0000");
  EXPECT_EQ(l[2], "         1        19");
  EXPECT_EQ(l[22], "         2  240.0000");
}

// Three segments of 120 in of a pile of about 100 in whose head is 60 in
// above the ground: the first segment's middle is on the ground line (no
// curve); segment 2 in clay (t = 1 psi, fixed-inch shape ending at 10 in),
// segment 3 in a user-curve layer from 15 ft (t = 2 psi, ratio shape ending
// at 0.1 D; D is chosen so that this is 10 in too: on the tie the station
// takes the lower curve's movements). The tip bears on the ratio table of
// the user-curve layer: qmax = 10 psi x 100 in2.
TEST_F(PlotBlocks, ThreeSegmentsHeadAboveGround) {
  const test::Layer user = {5, 15, 100, {120, 0, 0, 0, 0, 0, 0, 288, 1440}, {120, 0, 0, 0, 0, 0, 0, 288, 1440}};
  test::Layer clay = kPlotClay;
  clay.bottom = 15;
  test::set_profile({clay, user});
  const double D = 10.0 / static_cast<double>(0.1f);
  test::Prop q;
  q.length = 360.0;
  q.D = D;
  test::set_property(1, q);
  test::set_pile(1, 1, -60.0, 60.0);
  CORX(1) = -60.0;
  NPLCRV = 3;
  const float kRatioWD[] = {0, 0.002f, 0.013f, 0.042f, 0.073f, 0.1f, 0.12f, 0.15f, 0.18f, 0.2f};
  const float kRatioQ[] = {0, 0.25f, 0.5f, 0.75f, 0.9f, 1, 1, 1, 1, 1};
  C10 W, Q;
  for (int j = 0; j < 10; ++j) W[j] = D * kRatioWD[j], Q[j] = 1000.0 * kRatioQ[j];

  Block ax, tq;
  for (bool torsion : {false, true}) {
    Block& b = torsion ? tq : ax;
    const Half s2 = half(kPlotClyZ, kPlotClyT, 1.0, 1.0, D, 120.0, torsion);
    const Half s3 = half(kRatZ, kRatT, D, 2.0, D, 120.0, torsion);
    ASSERT_EQ(s2.z[9], s3.z[9]);
    b.header(1, 4, torsion ? 3 : 2);
    b.station(1, -60.0);
    b.none();
    b.station(2, 60.0);
    b.curve(s2);
    b.station(3, 180.0);
    b.curve(sum(s3, s2));
    b.station(4, 300.0);
    C10 tip{};
    if (!torsion)
      for (int j = 0; j < 10; ++j) tip[j] = lin(W, Q, s3.z[j]);
    b.curve(s3, &tip);
  }
  check(ax, tq);
}

// A pile in the ground by less than half a segment: no curve anywhere, the
// tip station too writes the header (0, 0).
TEST_F(PlotBlocks, EmbeddedLessThanHalfASegment) {
  test::set_profile({kPlotClay});
  test::Prop q;
  q.length = 240.0;
  test::set_property(1, q);
  test::set_pile(1, 1, 0.0, 200.0);
  CORX(1) = 0.0;
  NPLCRV = 1;
  Block ax, tq;
  for (Block* b : {&ax, &tq}) {
    b->header(1, 2, b == &ax ? 2 : 3);
    b->station(1, 0.0);
    b->none();
    b->station(2, 240.0);
    b->none();
  }
  check(ax, tq);
}

// Half-segment T-q curves of a drilled shaft whose lower section is twice
// as wide: D1 = 24 in shapes both (TZSDC), segment 1 (dz = 60 in) at 24 in,
// segment 2 at 48 in. The head station carries segment 1 alone, the tip
// segment 2 alone.
TEST_F(PlotBlocks, HalfSegmentTorsion) {
  test::set_profile({kPlotClay});
  test::Prop q;
  q.type = 2;
  q.length = 120.0;
  q.D = 24.0;
  test::set_property(1, q);
  NSEGP(1) = 2;
  SXBOT(1, 1) = 60.0;
  SXTOP(1, 2) = 60.0;
  SXBOT(1, 2) = 120.0;
  for (int32_t e : {kTop, kBot}) SDTAB(1, 2, e) = 48.0;
  test::set_pile(1, 1);
  CORX(1) = 0.0;
  NPLCRV = 2;
  int32_t st = 0;
  const std::vector<std::string> l = text(true, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(l.size(), 1u + 3u * 21u);
  const double rot[] = {0, 0.002, 0.004, 0.006, 0.010, 0.012, 0.016, 0.024, 0.032, 0.2};
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    const std::vector<double> head = nums(l[3 + 9 + static_cast<size_t>(j)]);
    const std::vector<double> tip = nums(l[1 + 42 + 2 + 9 + static_cast<size_t>(j)]);
    // Rotations twice the z / D ratios, whatever the pile's size (the
    // ratios are single-precision values: 1.0E-7 of the value).
    EXPECT_NEAR(head[1], rot[j], 1e-7 * rot[j]);
    // 27,143.36 lb in per psi: pi / 2 x 24 in x 60 in x 12 in.
    EXPECT_NEAR(head[2], static_cast<double>(kPlotSdcT[j]) * 27143.36, 0.005 * kPlotSdcT[j] + 1e-9);
    // Twice the diameter: four times the torque, half the rotation (each
    // printed to eight digits).
    EXPECT_NEAR(tip[2], 4.0 * head[2], 1e-7 * tip[2] + 1e-12);
    EXPECT_NEAR(tip[1], head[1] / 2.0, 1e-7 * head[1] + 1e-12);
  }
}

// A lookup status in the middle of a block (the side-friction curve ends
// at 15 ft, above segment 3's middle), or already set on entry: the station
// being built keeps its record and curve header, nothing follows, the
// status stays.
// A report never ends an analysis: a curve the soil cannot give is left out
// (an empty curve record) with a warning naming the pile group, the station
// and the reason on the runtime file, the status word untouched, and the
// block goes on; a code already in the word still ends the block. Counts
// of lines by hand: a station in the soil is its record, a curve header and
// 19 points; one left out, its record and an empty curve header.
TEST_F(PlotBlocks, CurveTheSoilCannotGiveIsLeftOut) {
  struct Case {
    const char* name;
    bool tip_clay_to_zero;  // else the profile ends at 15 ft (side friction beyond it)
    bool torsion;
    int32_t entry;
    size_t lines;                 // header, station 1 (0, 0), then the stations
    std::vector<int32_t> warned;  // stations left out with a warning
    int32_t code;                 // the reason's code in them
    const char* last;             // the block's last line
  };
  const char* kEmpty = "         0         0";
  const char* kPoint19 = nullptr;  // the tip's last point: not checked
  const Case cases[] = {
      // Segment 3's middle (20 ft) lies below the profile: station 3 and the
      // tip (which carries segment 3's lower half) are left out.
      {"side friction beyond its curve, t-z", false, false, 0, 1 + 2 + 21 + 2 + 2, {3, 4},
       status::kBeyondSideFriction, kEmpty},
      {"side friction beyond its curve, T-q", false, true, 0, 1 + 2 + 21 + 2 + 2, {3, 4},
       status::kBeyondSideFriction, kEmpty},
      // A clay whose cohesion falls to 0 at the tip (25 ft): the tip's end
      // bearing cannot be formed; in torsion the tip carries nothing.
      {"clay tip without cohesion, t-z", true, false, 0, 1 + 2 + 21 + 21 + 2, {4}, status::kLsZeroCohesion,
       kEmpty},
      {"clay tip without cohesion, T-q", true, true, 0, 1 + 2 + 21 + 21 + 21, {}, 0, kPoint19},
      {"status on entry", false, false, status::kBeyondCohesion, 1 + 2 + 2, {}, 0, "         1        19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Layer clay = kPlotClay;
    clay.bottom = 15;
    if (c.tip_clay_to_zero) {
      clay.bottom = 25;
      clay.at_bottom.coh = 0.0;
      clay.at_bottom.qt = 0.0;
    }
    test::set_profile({clay});
    test::Prop q;
    q.length = 360.0;
    test::set_property(1, q);
    test::set_pile(1, 1, -60.0, 60.0);
    CORX(1) = -60.0;
    NPLCRV = 3;
    int32_t st = c.entry;
    test::CapturedUnit rt(kUnitRuntime);
    const std::vector<std::string> l = text(c.torsion, st);
    EXPECT_EQ(st, c.entry);
    ASSERT_EQ(l.size(), c.lines);
    if (c.last != nullptr) {
      EXPECT_EQ(l[l.size() - 1], c.last);
    }
    // The block's own warnings (a lookup beyond its curve also says where).
    std::vector<std::string> want, got;
    const char* why =
        c.code == status::kLsZeroCohesion ? "NO COHESION AT THE TIP" : "A SOIL VALUE BEYOND ITS INPUT CURVE";
    for (int32_t station : c.warned) {
      want.push_back(fio::format_text("(5X,'** WARNING **  GRAPHICS FILE, PILE GROUP',I5,', STATION',I4,': ',A,"
                                      "' CURVE LEFT OUT, ',A,' (CODE',I3,')')",
                                      {1, station, c.torsion ? "TORSION" : "AXIAL", why, c.code}));
      while (!want.back().empty() && want.back().back() == '\n') want.back().pop_back();
    }
    for (const std::string& line : rt.lines())
      if (line.find("GRAPHICS FILE") != std::string::npos) got.push_back(line);
    EXPECT_EQ(got, want);
  }
}

}  // namespace
}  // namespace torva
