// t-z curves along a pile and the q-w curve at its tip, generated from the
// soil profile, with the pieces the echo's generated axial curves, the
// axial pile solution and the soil table share: the one-point side-friction
// rule, the curve of one point, the section-end tables and the readers of a
// curve at a movement. Internal units throughout.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/array.h"

namespace torva {

// Unit side friction by the soil rules at depth coordinate x, where the
// profile gives none: alpha method in clay, 0.8 K0 tan(phi - 5 deg) (driven)
// and the beta method (drilled) in sand. In: code soil code; x depth
// coordinate; d depth below the origin of depths (a depth at the origin is
// taken as one inch, OVBDEP, for the drilled rule too when unit_depth_drilled);
// fs the user side friction (codes 5 and 12 keep it); batter the batter angle
// for the driven sand term, or nullptr for none. Out: fdrv, fdrl, the driven
// and drilled values. ISTAT: 22 to 24 from the soil lookups (outputs 0).
void SKINRL(const int32_t& code, const double& x, double d, const double& fs, const double* batter,
            bool unit_depth_drilled, double& fdrv, double& fdrl, int32_t& ISTAT);

// OVBDEP: the depth d (in) that the overburden terms use: at the origin of
// depths (d below 1e-10 in) one inch, so that the alpha ratio c/(gamma d)
// and the sand terms of a point on the ground line stay finite, the same
// length in either unit system.
double OVBDEP(const double& d);

// Where the t-z curve of one point goes and how it is formed.
struct TzTables {
  Array<double, 2>& T;
  Array<double, 2>& Z;
  Array<double, 1>& TMAX;
  Array<double, 1>& PHI;
  Array<int32_t, 1>& NPT;
};

// TZPNT: curve k of a point at depth coordinate x, d below the ground line,
// soil code code (0 above the ground), for pile type ptype (1 driven, 2
// drilled) and head diameter D. tiny: the point gets tmax 1.0E-6 whatever
// the soil (the two top nodes of the analysis). batter: as for SKINRL.
// Returns true when the point got a friction angle (PHI(k), degrees);
// otherwise PHI(k) = 0. ISTAT: 22 to 25, 27 from the lookups; the curve is
// then not formed.
bool TZPNT(const int32_t& k, int32_t code, const double& x, const double& d, const int32_t& ptype,
           const double& D, bool tiny, const double* batter, TzTables& tz, int32_t& ISTAT);

// TZNODE: curve k of a pile node at depth coordinate x, d below the ground
// line, the nodes dv apart vertically; the other arguments and the result
// as for TZPNT, the soil code that of the layer at x (KSOILX: the upper
// layer at a boundary). A node within kOnBoundary of dv of a layer top (so
// in either unit system) lies on it: its curve is the one at the boundary.
bool TZNODE(const int32_t& k, const double& x, const double& d, const double& dv, const int32_t& ptype,
            const double& D, bool tiny, const double* batter, TzTables& tz, int32_t& ISTAT);

// TZGEN: t-z curves at the NINCP+1 nodes of pile ip (property prop), head
// to tip, and the section-end tables. Out: the tables named. ISTAT: 22 to
// 27 from the lookups; the nodes from the failing one down are then not set.
void TZGEN(const int32_t& ip, const int32_t& prop, int32_t& ISTAT, Array<double, 2>& TZT,
           Array<double, 2>& TZZ, Array<double, 1>& TZMAX, Array<double, 1>& TZPHI, Array<double, 1>& SECEA,
           Array<double, 1>& SECPOS, Array<double, 1>& SECPER, Array<int32_t, 1>& TZNPT,
           Array<double, 1>& TZDEP);

// QWGEN: q-w curve at the tip of pile ip (property prop) for head movement
// w (w < 0 pull-out: the tip area becomes 1.0E-4); refills the section-end
// tables and puts TZDEP(1) and TZDEP(2) on the ground line. Reads TZPHI of
// the tip node. ISTAT: 22 to 26 from the lookups, 32 (no E50) or 33 (no
// cohesion) at the tip of a driven pile in clay, with their warning.
void QWGEN(const int32_t& ip, const int32_t& prop, const double& w, int32_t& ISTAT, const Array<double, 1>& TZPHI,
           Array<double, 1>& SECEA, Array<double, 1>& SECPOS, Array<double, 1>& SECPER, Array<double, 1>& TZDEP,
           Array<double, 1>& QWQ, Array<double, 1>& QWW);

// QWCRV: the q-w rule at tip coordinate xt. In: dL embedded length, D1 head
// and Dt tip diameter, A tip area, ptype, soil_e50 (an E50 of 0 or less
// takes the default by soil code, else by cohesion alone), phit friction
// angle (degrees) of the tip node, code the tip soil code (nullptr: that of
// the layer at xt). Out: Q(1..10), W(1..10). ISTAT as QWGEN; warn false:
// 32 and 33 without their warning (a caller that reports them its own way).
void QWCRV(const double& xt, const double& dL, const double& D1, const double& Dt, const double& A,
           const int32_t& ptype, bool soil_e50, const double& phit, Array<double, 1>& Q, Array<double, 1>& W,
           int32_t& ISTAT, const int32_t* code = nullptr, bool warn = true);

// Where a depth coordinate x falls among the t-z curves 1..n at depths
// DEP(1..n): on curve k (kind kOn), between curves k-1 and k (kBetween: a
// = x - DEP(k-1), b = DEP(k) - DEP(k-1)), or above curve 1 (kAbove, no soil).
struct TzSpot {
  enum Kind : int32_t { kOn, kBetween, kAbove };
  Kind kind;
  int32_t k;
  double a, b;
};
TzSpot tz_locate(const Array<double, 1>& DEP, const int32_t& n, const double& x);
// Unit side friction at spot s for movement u: linear in depth between the
// curves above and below, 0 above curve 1, curve n below it.
double tz_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                  const TzSpot& s, const double& u);

// Steepest rise of the unit side friction with the movement at spot s: of
// each curve its steepest rising segment, weighted as the curves are in
// depth (0 above the first curve). The curve at s rises no faster anywhere.
double tz_peak_slope_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                             const TzSpot& s);

// Parts an element of a pile march is marched in, one after the other on
// the element's own curve: in c the side force of the whole element per
// unit movement at its curve's steepest rise, h its length and k its
// stiffness (EA, or GJ for a twist). 1 for an element short beside the
// decay length of the pile on its soil; at most kMaxParts.
int32_t element_parts(const double& c, const double& h, const double& k);
inline constexpr int32_t kMaxParts = 1024;

// What the axial march of a pile needs of each element that does not depend
// on the movement: where its middle falls among the t-z curves, the
// perimeter and EA there, and the parts it is marched in. Element e counts
// from the tip up (1..n).
struct TzElements {
  static constexpr int32_t kRoom = 212;
  int32_t n = 0;
  TzSpot spot[kRoom + 1];
  double per[kRoom + 1], ea[kRoom + 1];
  int32_t parts[kRoom + 1];
};

// TZELEM: the elements of pile ip (property prop) from the tables of TZGEN
// and QWGEN (in); el (out). False, el untouched, when the pile has more
// elements than el holds.
bool TZELEM(const int32_t& ip, const int32_t& prop, const Array<double, 2>& TZT, const Array<double, 2>& TZZ,
            const Array<int32_t, 1>& TZNPT, const Array<double, 1>& SECEA, const Array<double, 1>& SECPOS,
            const Array<double, 1>& SECPER, const Array<double, 1>& TZDEP, TzElements& el);

// LSCURV: axial movement AXMOV and force AXFOR at the node slots (head 4,
// tip NINCP+4) of pile ip (property prop) for head movement w, from the
// tables of TZGEN and QWGEN (and el, when given, the elements of TZELEM
// from those tables): the tip movement is corrected by Newton steps on the
// march's own linearisation, safeguarded by a bracket of this pile's own
// trials, from the start that row -KAXCRV(ip) of the pile-head
// load-settlement table gives (the row may be another pile's: it only
// starts). A movement beyond the row is held at the row's end movement. With
// DQ (out, optional): the change of AXFOR at every slot per unit change of
// w, the linearisation of the march about the state reached (the t-z
// slopes at the elements' movements, the q-w slope at the tip, EA); 0
// beyond the table and on failure. Returns the failure code of the call, 4
// (no convergence in 25 corrections, or an element iteration that does not
// settle in 100 repetitions), else 0, which the caller hands to PILFL; it
// sets no shared word.
int32_t LSCURV(const int32_t& ip, const int32_t& prop, const double& w, Array<double, 1>& AXMOV,
               Array<double, 1>& AXFOR, const Array<double, 2>& TZT, const Array<double, 2>& TZZ,
               const Array<double, 1>& SECEA, const Array<double, 1>& SECPOS, const Array<double, 1>& SECPER,
               const Array<int32_t, 1>& TZNPT, const Array<double, 1>& TZDEP, const Array<double, 1>& QWQ,
               const Array<double, 1>& QWW, const TzElements* el = nullptr, Array<double, 1>* DQ = nullptr);

// Scale on the closure tolerances of LSCURV (the head movement 1e-9 of
// itself, an element's movement 1e-10 of itself, never below its
// rounding): 1 in a run. A check of the march's derivatives against
// differences of solutions closes them tighter. Set in serial code only.
extern double AXCLOS;

// Repetitions allowed to the movement of one element's middle.
inline constexpr int32_t kMaxElementIterations = 100;

// One element (or one part of it, element_parts) of a pile marched up from
// its bottom, for the axial and the torsional curves alike: with force Pb and movement wb at its bottom,
// length h and stiffness k (EA, or GJ for a twist), and transfer(u) the
// force the soil adds along it at movement u, gives the force Pt and the
// movement wt at its top (out). u (in-out), the movement of the middle of its
// lower half, is repeated until two values agree within tol (a movement that
// overflowed to NaN never does). False when they do not in
// kMaxElementIterations repetitions.
template <class Transfer>
bool settle_element(double Pb, double wb, double h, double k, double tol, Transfer transfer, double& u,
                    double& Pt, double& wt) {
  for (int32_t it = 1; it <= kMaxElementIterations; ++it) {
    const double dP = transfer(u);
    Pt = Pb + dP;
    wt = wb + (Pb + dP / 2.0) * h / k;
    // Shortening of the element's lower half under that half's mean force.
    const double u2 = wb + ((Pb + Pt) / 2.0 + Pb) * (h / 4.0) / k;
    if (std::fabs(u2 - u) <= tol) return true;
    u = u2;
  }
  return false;
}

// An element marched in PARTS equal parts of length hp, one after the
// other, each settled by settle_element from the top of the one below it
// with transfer(u) the force the soil adds along one part. Pb, wb (in-out):
// force and movement at the element's bottom, then at its top. False when
// a part does not settle (Pb, wb then at the top of the parts settled).
template <class Transfer>
bool settle_parts(double& Pb, double& wb, double hp, int32_t parts, double k, double tol, Transfer transfer) {
  for (int32_t part = 1; part <= parts; ++part) {
    double u = wb, Pt = Pb, wt = wb;
    if (!settle_element(Pb, wb, hp, k, tol, transfer, u, Pt, wt)) return false;
    Pb = Pt;
    wb = wt;
  }
  return true;
}

// Section-end tables of property prop: entries 2s-1 and 2s are the top and
// bottom of section s (position along the pile, EA, perimeter).
void section_ends(const int32_t& prop, Array<double, 1>& SECEA, Array<double, 1>& SECPOS,
                  Array<double, 1>& SECPER);
// Value of a section-end table v at position s along the pile (2*nsegp
// entries): linear within the section holding s; below the last section its
// bottom value.
double section_value(const Array<double, 1>& SECPOS, const Array<double, 1>& v, const int32_t& nsegp,
                     const double& s);

// Value of t-z curve k at movement u: linear between points, the last
// point's t beyond the last point.
double tz_value(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                const int32_t& k, const double& u);
// Tip force of the q-w curve at tip movement m: linear between points, the
// last segment extended beyond the last point; 0 at or below point 1.
double qw_value(const Array<double, 1>& Q, const Array<double, 1>& W, const double& m);

// Slopes of the readers above at a movement, taken on the side of larger
// movement (the segment a movement just beyond it falls on): dt/du of curve
// k, of a spot, and dQ/dm of the q-w curve. Flat parts (before the first
// point, beyond a t-z curve's last) have slope 0.
double tz_slope(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                const int32_t& k, const double& u);
double tz_slope_at_spot(const Array<double, 2>& T, const Array<double, 2>& Z, const Array<int32_t, 1>& NPT,
                        const TzSpot& s, const double& u);
double qw_slope(const Array<double, 1>& Q, const Array<double, 1>& W, const double& m);

}  // namespace torva
