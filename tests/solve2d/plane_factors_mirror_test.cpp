// Closely-spaced factors in the plane follow each point's own movement.
// Three rows of three piles in soft clay, symmetric about the middle row,
// carry a load toward +Y and its mirror toward -Y, in both orders. The
// mirror of the group under the mirrored load is the same problem, so the
// -Y case must print the +Y case's factors and head forces with the rows
// swapped end for end and the horizontal values negated, whichever case
// comes first. Estimated factors (KPMULT 1) once stayed those of the first
// case, so the second case's leading row carried the trailing row's factor;
// typed factors (KPMULT 2) do not depend on the direction at all.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva {
namespace {

struct MirrorLoad {
  const char* title;
  double h, m;  // horizontal load (lb) and moment (lb-in)
};
const MirrorLoad kPlus = {"HORIZONTAL LOAD AND MOMENT TOWARD +Y", 30000.0, 1200000.0};
const MirrorLoad kMinus = {"THE MIRROR: HORIZONTAL LOAD AND MOMENT TOWARD -Y", -30000.0, -1200000.0};

// Rows at Y = -4, 0, +4 ft of three 16-in pipes at 4 ft (three diameters);
// typed factors symmetric about the middle row.
std::string input(int32_t kpmult, const MirrorLoad& first, const MirrorLoad& second) {
  std::ostringstream s;
  s << "THREE ROWS OF THREE PIPE PILES IN SOFT CLAY\nCLOSELY-SPACED FACTORS, BOTH SENSES\nOPTIONS\n"
    << "1 2 0 0 0 0 0 " << kpmult << " 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0\n"
    << "PILE CAP\n12.0 12.0 3.0 0.0 0.0 0\nLOAD CASES\n2 0 0 0 0\n";
  for (const MirrorLoad* l : {&first, &second})
    s << "0 0 8 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\n" << l->title << "\n1 0 0 0 0 0 0 0\n"
      << "1 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n300000.0 " << l->h << " " << l->m
      << " 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
  s << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nSOIL MOVEMENT SETS\n0\nPILE GROUPS\n3\n";
  const double y[3] = {-4.0, 0.0, 4.0}, pf[3] = {0.8, 0.6, 0.8};
  for (int32_t g = 0; g < 3; ++g)
    s << "2 3 1 0 0 0 1\n0.0 4.0 " << pf[g] << " 1.0 1.0\n0.0 " << y[g] << " 0.0 0.0\n";
  s << "PILE PROPERTIES\n1\n1 1\n60 45.0 1\n0.0 45.0 1\nCROSS SECTIONS\n1\n1 0 0 0\n'PIPE 16 X 0.5'\n"
       "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
       "11.2E6 24.35 732.0 732.0 0.0 1.64E10 0.0 0.0 29.0E6 0.0 50.27 0 0.0 0.0 0\n0 0 0.5 0 0 0\n'NONE'\n"
       "SOIL LAYERS\n1\n1 1\n0.0 60.0\n2 9\n110.0 400.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
       "110.0 900.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\nAXIAL CURVE PILE GROUPS\n1\n1\n"
       "MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n";
  return s.str();
}

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// Per case: each row's printed p-factor, and each row's head values in
// global axes (vertical and horizontal displacement, slope, vertical and
// horizontal force, moment).
struct MirrorCase {
  std::vector<double> pfac;
  std::vector<std::vector<double>> head;
};

std::vector<MirrorCase> cases(const std::vector<std::string>& out) {
  std::vector<MirrorCase> c;
  for (size_t i = 0; i < out.size(); ++i) {
    const std::string& l = out[i];
    // Each case's report opens with its factors.
    if (l.find("REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS") != std::string::npos) {
      c.emplace_back();
      for (size_t j = i + 1; j < out.size() && c.back().pfac.size() < 3; ++j) {
        const std::vector<double> v = numbers(out[j]);
        if (v.size() == 3) c.back().pfac.push_back(v[1]);
      }
    }
    if (c.empty()) continue;
    if (l.find("THE GLOBAL STRUCTURAL COORDINATE SYSTEM") != std::string::npos && i + 5 < out.size())
      c.back().head.push_back(numbers(out[i + 5]));
  }
  return c;
}

TEST(PlaneFactorsMirror, CaseOrderAndMirror) {
  struct Row {
    int32_t kpmult;
    bool plus_first;
  };
  const Row rows[] = {{1, true}, {1, false}, {2, true}, {2, false}};
  // Each (KPMULT) the +Y case's factors and heads, to compare the orders.
  std::vector<MirrorCase> plus_seen[3];
  for (const Row& r : rows) {
    SCOPED_TRACE("KPMULT " + std::to_string(r.kpmult) + (r.plus_first ? ", +Y first" : ", -Y first"));
    test::RunDir d(input(r.kpmult, r.plus_first ? kPlus : kMinus, r.plus_first ? kMinus : kPlus));
    d.write_names();
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    const std::vector<MirrorCase> c = cases(test::RunDir::lines("run.out"));
    ASSERT_EQ(c.size(), 2u);
    const MirrorCase& plus = c[r.plus_first ? 0 : 1];
    const MirrorCase& minus = c[r.plus_first ? 1 : 0];
    for (const MirrorCase* k : {&plus, &minus}) {
      ASSERT_EQ(k->pfac.size(), 3u);
      ASSERT_EQ(k->head.size(), 3u);
      for (const std::vector<double>& h : k->head) ASSERT_GE(h.size(), 6u);
    }
    if (r.kpmult == 2) {
      EXPECT_EQ(plus.pfac, (std::vector<double>{0.8, 0.6, 0.8}));
    } else {
      // Moving toward +Y the row at +Y leads: nothing stands ahead of it.
      EXPECT_GT(plus.pfac[2], plus.pfac[0]);
    }
    // Mirror: row g toward -Y is row 4 - g toward +Y, horizontal values
    // negated. Compared to the printed digits (five significant figures).
    for (int32_t g = 0; g < 3; ++g) {
      EXPECT_EQ(minus.pfac[g], plus.pfac[2 - g]) << "row " << g + 1;
      const std::vector<double>&m = minus.head[g], &p = plus.head[2 - g];
      const double sign[6] = {1.0, -1.0, -1.0, 1.0, -1.0, -1.0};
      for (int32_t k = 0; k < 6; ++k)
        EXPECT_NEAR(m[k], sign[k] * p[k], 2.0e-4 * std::fabs(p[k]) + 1.0e-9) << "row " << g + 1 << " value " << k;
    }
    // The order of the cases changes nothing.
    std::vector<MirrorCase>& seen = plus_seen[r.kpmult];
    if (seen.empty()) {
      seen.push_back(plus);
    } else {
      EXPECT_EQ(plus.pfac, seen[0].pfac);
      for (int32_t g = 0; g < 3; ++g)
        for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(plus.head[g][k], seen[0].head[g][k]);
    }
  }
}

}  // namespace
}  // namespace torva
