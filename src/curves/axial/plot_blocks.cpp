// Axial (t-z and q-w) and torsion (T-q) blocks of the graphics data file.
// The pile is cut into NPLCRV equal segments; a station between two segments
// carries the springs of the half segments next to it, each half segment's
// side resistance made from the side-friction rule at its middle. The two
// blocks differ only in how a half segment's curve is expressed (load
// against movement, or torque against twist) and in the tip, which bears in
// the axial block and carries nothing in torsion. A report never ends an
// analysis: a curve the soil cannot give (a lookup beyond its input curve,
// a clay tip without cohesion or E50 under a pile on user axial curves) is
// left out of the file with a warning on the runtime file.
#include "curves/axial/plot_blocks.h"

#include "base/sp.h"
#include "base/status.h"
#include "curves/axial/tz_curves.h"
#include "curves/axial/tz_shapes.h"
#include "curves/lateral/graphics_records.h"
#include "curves/pile_warnings.h"
#include "input/sections.h"
#include "input/soil.h"
#include "curves/axial/curve_work.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"

namespace torva {
namespace {

constexpr int32_t kN = kTzShapePoints;

enum class Family : int32_t { kAxial = 2, kTorsion = 3 };

// A ten-point curve: movement (or twist) ascending from 0, and load (or torque).
struct Curve10 {
  double z[kN] = {};
  double f[kN] = {};
};

// One-node tables for the shape of a half segment and the tip's q-w
// table: column 1 of the calling thread's t-z tables and its q-w table, so
// that the blocks of the piles can be written on a team without touching
// the heap. Nothing is kept there between pile solves, and a block starts
// from cleared entries, as the analysis left them or not.
struct OneNode {
  Array<double, 2>& T;
  Array<double, 2>& Z;
  Array<double, 1>& TMAX;
  Array<double, 1>& PHI;
  Array<int32_t, 1>& NPT;
  Array<double, 1>& Q;
  Array<double, 1>& W;
  explicit OneNode(CurveWork& wk)
      : T(wk.TZT), Z(wk.TZZ), TMAX(wk.TZMAX), PHI(wk.TZPHI), NPT(wk.TZNPT), Q(wk.QWQ), W(wk.QWW) {
    for (int32_t j = 1; j <= kN; ++j) T(j, 1) = Z(j, 1) = Q(j) = W(j) = 0.0;
    TMAX(1) = PHI(1) = 0.0;
    NPT(1) = 0;
  }
};

// Soil code at depth coordinate x: the first layer whose bottom lies below
// x; below the deepest layer, the deepest.
int32_t code_at(const double& x) {
  for (int32_t k = 1; k <= NLAYER; ++k)
    if (ZLBOT(k) > x) return KSOIL(k);
  return NLAYER >= 1 ? KSOIL(NLAYER) : 0;
}

// Half-segment curve of the segment of length dz whose middle is at m on
// pile ip (property p): the side-friction rule's shape at m, times half the
// segment's side area (and, in torsion, about the radius at m, the twist
// being the surface movement over that radius). Out: cv, code and phi (the
// soil code and friction angle, degrees, at m). False with ISTAT set by a
// lookup.
bool half_segment(OneNode& w, const int32_t& ip, const int32_t& p, const double& m, const double& dz,
                  Family fam, Curve10& cv, int32_t& code, double& phi, int32_t& ISTAT) {
  TzTables tz{w.T, w.Z, w.TMAX, w.PHI, w.NPT};
  const double bat = BATANG(ip);
  code = code_at(m);
  TZPNT(1, code, m, m - XHEAD(ip) - XGOFF(ip), KPTYPE(p), SDTAB(p, 1, kTop), false, KBATTR == 1 ? &bat : nullptr,
        tz, ISTAT);
  if (ISTAT != 0) return false;
  phi = w.PHI(1);
  const double D = SDIAM(ip, p, m);
  const double area = 0.5 * sp(3.1415927f) * D * dz;  // side area of half the segment
  const double R = 0.5 * D;
  for (int32_t j = 1; j <= kN; ++j) {
    if (fam == Family::kAxial) {
      cv.z[j - 1] = w.Z(j, 1);
      cv.f[j - 1] = w.T(j, 1) * area;
    } else {
      cv.z[j - 1] = w.Z(j, 1) / R;
      cv.f[j - 1] = w.T(j, 1) * area * R;
    }
  }
  return true;
}

// Value of curve c at movement z: linear on the first segment whose upper
// point reaches z (the last segment beyond the curve).
double value_at(const Curve10& c, const double& z) {
  int32_t d = kN;
  for (int32_t i = 2; i <= kN; ++i)
    if (c.z[i - 1] >= z) {
      d = i;
      break;
    }
  const double dzc = c.z[d - 1] - c.z[d - 2];
  if (dzc == 0.0) return c.f[d - 1];
  return c.f[d - 2] + (c.f[d - 1] - c.f[d - 2]) * (z - c.z[d - 2]) / dzc;
}

// Station curve of two half-segment curves: the movements of the one that
// ends first (the current one on a tie), each carrying both curves' loads.
Curve10 sum_curves(const Curve10& cur, const Curve10& prev) {
  const bool own = cur.z[kN - 1] <= prev.z[kN - 1];
  const Curve10& base = own ? cur : prev;
  const Curve10& other = own ? prev : cur;
  Curve10 s;
  for (int32_t j = 0; j < kN; ++j) {
    s.z[j] = base.z[j];
    s.f[j] = base.f[j] + value_at(other, base.z[j]);
  }
  return s;
}

// Negated without a negative zero.
double neg(const double& v) { return v == 0.0 ? 0.0 : -v; }

// The 19 point records of a station curve: the pull (or negative) branch
// mirrored through the origin, the origin once, then the push branch, which
// at the tip also carries the end bearing tip(j).
void points(const Curve10& c, const double* tip) {
  for (int32_t k = 1; k <= kN - 1; ++k) gdf::point(k, neg(c.z[kN - k]), neg(c.f[kN - k]));
  for (int32_t k = kN; k <= 2 * kN - 1; ++k) {
    const int32_t j = k - kN;
    gdf::point(k, c.z[j], c.f[j] + (tip != nullptr ? tip[j] : 0.0));
  }
}

// The station's curve left out (an empty curve record) and why, among the
// pile's own lines: code is the status the soil's lookup gave.
void left_out(const int32_t& ip, Family fam, int32_t station, int32_t code) {
  const char* why = code == status::kLsZeroCohesion ? "NO COHESION AT THE TIP"
                    : code == status::kLsZeroE50    ? "NO E50 AT THE TIP"
                                                    : "A SOIL VALUE BEYOND ITS INPUT CURVE";
  PILWRN({kUnitRuntime},
         "(/,5X,'** WARNING **  GRAPHICS FILE, PILE GROUP',I5,', STATION',I4,': ',A,' CURVE LEFT OUT, ',A,"
         "' (CODE',I3,')')",
         {ip, station, fam == Family::kAxial ? "AXIAL" : "TORSION", why, code});
  gdf::curve(0, 0);
}

// The block of pile ip for one family. ISTAT (in): a code already there
// ends the block after the station record and curve header of the first
// station in the soil. A curve the soil cannot give is left out with a
// warning (left_out): a half segment's takes its station's and the next
// station's (which carries it) with it, the tip table's the tip station's;
// the other stations are written. wk: the caller's curve tables.
void block(const int32_t& ip, const int32_t& ISTAT, Family fam, CurveWork& wk) {
  const int32_t p = KPROP(ip);
  const int32_t nseg = NPLCRV;
  gdf::header(ip, nseg + 1, static_cast<int32_t>(fam));
  if (nseg < 1) return;
  const double dz = PLEN(p) / nseg;
  const double ground = XHEAD(ip) + XGOFF(ip);
  const int32_t ns = NSEGP(p);

  Curve10 prev;
  bool had_prev = false;
  int32_t above = 0;     // code of the half segment above this station (0: formed)
  int32_t tip_code = 0;  // code of the tip table (0: formed)
  double tipq[kN] = {};  // end bearing at the last segment's movements
  OneNode w(wk);
  for (int32_t i = 1; i <= nseg + 1; ++i) {
    gdf::station(i, CORX(ip) + (i - 1) * dz);
    const double m = CORX(ip) + (i - 0.5) * dz;
    const bool tip = i == nseg + 1;
    // No soil around the segment's middle; nor, at the tip, a segment above
    // with a curve (a pile in the ground by less than half a segment).
    if (m - ground < sp(1.0E-6f) || (tip && !had_prev && above == 0)) {
      gdf::curve(0, 0);
      had_prev = false;
      prev = Curve10{};
      above = 0;
      continue;
    }
    if (tip) {
      const int32_t code = above != 0 ? above : tip_code;
      if (code != 0) {
        left_out(ip, fam, i, code);
        continue;
      }
      gdf::curve(1, IUPLOT);
      points(prev, fam == Family::kAxial ? tipq : nullptr);
      continue;
    }
    if (ISTAT != 0) {
      gdf::curve(1, IUPLOT);
      return;
    }
    Curve10 cur;
    int32_t code = 0, st = 0;
    double phi = 0.0;
    if (!half_segment(w, ip, p, m, dz, fam, cur, code, phi, st)) {
      left_out(ip, fam, i, st);
      had_prev = false;
      prev = Curve10{};
      above = st;
      continue;
    }
    if (fam == Family::kAxial && i == nseg) {
      // End bearing of the pile's tip (without batter), its soil code,
      // cohesion and angle all taken at the tip, as the analysis takes
      // them: a code from the segment's middle with a cohesion from the
      // tip fails on a tip just below a clay layer (a sand of no cohesion
      // taken as clay). A tip below the deepest layer keeps the last
      // segment's angle, as the analysis keeps its deepest node's.
      const double xt = CORX(ip) + nseg * dz;
      if (KSOILX(xt) != 0) phi = PHIBX(xt, tip_code) * 180.0 / sp(3.1416f);
      if (tip_code == 0)
        QWCRV(xt, xt - ground, SDTAB(p, 1, kTop), SDTAB(p, ns, kBot), SATAB(p, ns, kBot), KPTYPE(p), false, phi,
              w.Q, w.W, tip_code, nullptr, false);
      if (tip_code == 0)
        for (int32_t j = 0; j < kN; ++j) tipq[j] = qw_value(w.Q, w.W, cur.z[j]);
    }
    // The station below a half segment left out carries only half its
    // springs: left out with it.
    if (above != 0) {
      left_out(ip, fam, i, above);
    } else {
      gdf::curve(1, IUPLOT);
      points(had_prev ? sum_curves(cur, prev) : cur, nullptr);
    }
    prev = cur;
    had_prev = true;
    above = 0;
  }
}

}  // namespace

void WRTZQW(const int32_t& ip, const int32_t& ISTAT, CurveWork& wk) { block(ip, ISTAT, Family::kAxial, wk); }

void WRTTQ(const int32_t& ip, const int32_t& ISTAT, CurveWork& wk) { block(ip, ISTAT, Family::kTorsion, wk); }

}  // namespace torva
