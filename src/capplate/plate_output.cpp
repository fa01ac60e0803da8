// Results of a converged plate step: nodal displacements and reactions,
// the membrane stresses, moments and shears at every Gauss point with
// their extremes, and the nodal averages with the step's block of the
// step-data file.
#include <cstdint>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"

namespace torva {
namespace {

// Offsets of the three blocks of an element's stress-matrix record.
constexpr int32_t kRecPlate = 0, kRecMemb = 9 * 5 * 27, kRecXY = kRecMemb + 9 * 3 * 18;

// Fortran-style format fragment of the eight column titles, in the same order as the eight values
// s[0..7] that STROUT computes at a Gauss point.
const char* const kStressNames =
    "'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,"
    "'XZ-S,FORCE',2X,'YZ-S,FORCE'";

// Largest or smallest of each of the eight values, with its element label
// and Gauss point.
struct Extreme {
  // elem holds the element's label EL(e), not its index; gp is the Gauss point number, 1 to
  // NGAUS*NGAUS.
  double v[8] = {};
  int32_t elem[8] = {}, gp[8] = {};
};

// The title is pasted inside a quoted format literal, so it must contain no apostrophe. The block
// is a header, then one row each of values, element labels and Gauss points.
void extreme_block(const char* title, const Extreme& x) {
  const int32_t u = kUnitPlateListing;
  fio::write_fmt(u, std::string("(/,10X,'") + title + "',/)");
  fio::write_fmt(u, std::string("(28X,") + kStressNames + ")");
  fio::write_fmt(u, "(10X,'STRESS',9X,8E13.5)",
                 {x.v[0], x.v[1], x.v[2], x.v[3], x.v[4], x.v[5], x.v[6], x.v[7]});
  fio::write_fmt(u, "(10X,'ELEM. ',9X,I6,7I12)",
                 {x.elem[0], x.elem[1], x.elem[2], x.elem[3], x.elem[4], x.elem[5], x.elem[6],
                  x.elem[7]});
  fio::write_fmt(u, "(10X,'IP    ',9X,I6,7I12)",
                 {x.gp[0], x.gp[1], x.gp[2], x.gp[3], x.gp[4], x.gp[5], x.gp[6], x.gp[7]});
}

}  // namespace

// Both tables have one row per node, read at 1-based offsets 6*(n-1)+1 to +6: displacements from
// AS, reactions from GF.
void DISOUT(const Array<double, 1>& AS, const Array<double, 1>& GF, const Array<int32_t, 1>&,
            const Array<int32_t, 2>&) {
  const int32_t u = kUnitPlateListing;
  fio::write_fmt(u, "('   STEP =',I5,'   TIME =',F10.4)", {KSTEP, TCUR});
  fio::write_fmt(u, "(/,1X,5X,'DISPLACEMENTS',/)");
  fio::write_fmt(u, "(1X,5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,"
                    "'YZ-ROT.',7X,'Z-ROT')");
  auto rows = [u](const Array<double, 1>& v) {
    for (int32_t n = 1; n <= NPOIN; ++n) {
      const int32_t b = 6 * (n - 1);
      fio::write_fmt(u, "(I10,6E14.6)",
                     {n, v(b + 1), v(b + 2), v(b + 3), v(b + 4), v(b + 5), v(b + 6)});
    }
  };
  rows(AS);
  fio::write_fmt(u, "(/,1X,5X,'REACTIONS',/)");
  fio::write_fmt(u, "(1X,5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,"
                    "'YZ-MOMENT',5X,'Z-MOMENT')");
  rows(GF);
}

// Each Gauss point's stresses are the element's stored stress matrices in STRREC times its nodal
// displacements. They are listed, folded into the extremes, and spread to the nodes as
// inverse-square-distance averages in SN and WN, which the step-data block then prints.
void STROUT(const Array<double, 2>& XY, const Array<double, 1>& AS, const Array<int32_t, 2>& EN,
            const Array<int32_t, 1>& NL, const Array<int32_t, 1>& EL, Array<double, 2>& SN,
            Array<double, 1>& WN) {
  const int32_t u = kUnitPlateListing;
  fio::write_fmt(u, "(/,10X,'STRESSES',/,/)");
  fio::write_fmt(u, "(1X,'G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,"
                    "'SIGMA_XY',3X,'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,"
                    "'YZ-S,FORCE')");
  for (int32_t n = 1; n <= NPOIN; ++n) {
    WN(n) = 0.0;
    for (int32_t c = 1; c <= NSTRE; ++c) SN(c, n) = 0.0;
  }
  // A Gauss point exactly on a node would weigh infinitely: the node takes
  // that point's values alone (the first such point met).
  std::vector<int32_t> pinned(static_cast<size_t>(NPOIN) + 1, 0);
  Extreme hi, lo;
  bool first = true;
  for (int32_t e = 1; e <= NELEM; ++e) {
    fio::write_fmt(u, "(/,5X,'ELEMENT NO.=',I5)", {EL(e)});
    double disp[9][6];
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t d = 0; d < 6; ++d) disp[k - 1][d] = AS(6 * (EN(k, e) - 1) + d + 1);
    for (int32_t g = 1; g <= NGAUS * NGAUS; ++g) {
      double s[8] = {};
      // Per Gauss point, the plate block is 5 rows by 27 columns (3 freedoms by 9 nodes) and the
      // membrane block is 3 by 18 (2 by 9). For example, g = 2 gives pb = 135 and mb = 1215 + 54 =
      // 1269.
      const int32_t pb = kRecPlate + 5 * 27 * (g - 1), mb = kRecMemb + 3 * 18 * (g - 1);
      // The membrane stresses use only the in-plane displacements, freedoms 1 and 2.
      for (int32_t c = 1; c <= 3; ++c)
        for (int32_t k = 1; k <= NNODE; ++k)
          for (int32_t d = 1; d <= 2; ++d)
            s[c - 1] += STRREC(mb + 3 * (2 * (k - 1) + d - 1) + c, e) * disp[k - 1][d - 1];
      // Moments and shears use freedoms 3 to 5 (UZ and the two slopes); the drilling rotation
      // takes no part.
      for (int32_t c = 1; c <= 5; ++c)
        for (int32_t k = 1; k <= NNODE; ++k)
          for (int32_t p = 1; p <= 3; ++p)
            s[c + 2] += STRREC(pb + 5 * (3 * (k - 1) + p - 1) + c, e) * disp[k - 1][p + 1];
      // The Gauss point coordinates follow both matrix blocks, two per point.
      const double xg = STRREC(kRecXY + 2 * (g - 1) + 1, e), yg = STRREC(kRecXY + 2 * (g - 1) + 2, e);
      fio::write_fmt(u, "(I5,2F10.4,8E13.5)", {g, xg, yg, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]});
      for (int32_t c = 0; c < 8; ++c) {
        // The first point seeds both extremes, so the zeroed Extreme is never compared. On ties
        // the earliest element and point are kept.
        if (first || s[c] > hi.v[c]) {
          hi.v[c] = s[c];
          hi.elem[c] = EL(e);
          hi.gp[c] = g;
        }
        if (first || s[c] < lo.v[c]) {
          lo.v[c] = s[c];
          lo.elem[c] = EL(e);
          lo.gp[c] = g;
        }
      }
      first = false;
      for (int32_t k = 1; k <= NNODE; ++k) {
        const int32_t n = EN(k, e);
        if (pinned[n] != 0) continue;
        // A node at distance 0.5 from the point gets weight 4, and one at distance 1 gets weight
        // 1.
        const double dx = XY(1, n) - xg, dy = XY(2, n) - yg, r2 = dx * dx + dy * dy;
        if (r2 == 0.0) {
          pinned[n] = 1;
          WN(n) = 1.0;
          for (int32_t c = 1; c <= 8; ++c) SN(c, n) = s[c - 1];
          continue;
        }
        const double w = 1.0 / r2;
        WN(n) += w;
        for (int32_t c = 1; c <= 8; ++c) SN(c, n) += w * s[c - 1];
      }
    }
  }
  // With no elements no extreme was ever set, so neither block is written.
  if (NELEM > 0) {
    extreme_block("MAXIMUM STRESSES", hi);
    extreme_block("MINIMUM STRESSES", lo);
  }

  const int32_t f = kUnitPlateSteps;
  // The file header goes out once, before the first step; 14 is the count of value columns per
  // node.
  if (KSTEP == 1) {
    fio::write_fmt(f, "(A)", {"STEP_DATA"});
    fio::write_fmt(f, "(A)", {"14"});
    fio::write_fmt(f, "(A)", {"UX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ"});
  }
  fio::write_fmt(f, "('STEP',I8)", {KSTEP});
  for (int32_t n = 1; n <= NPOIN; ++n) {
    const int32_t b = 6 * (n - 1);
    const double w = WN(n);
    for (int32_t c = 1; c <= 8; ++c)
      if (w > 0.0) SN(c, n) /= w;
    fio::write_fmt(f, "(I5,14E12.4)",
                   {NL(n), AS(b + 1), AS(b + 2), AS(b + 3), AS(b + 4), AS(b + 5), AS(b + 6),
                    SN(1, n), SN(2, n), SN(3, n), SN(4, n), SN(5, n), SN(6, n), SN(7, n), SN(8, n)});
  }
}

}  // namespace torva
