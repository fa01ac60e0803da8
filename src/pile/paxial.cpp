// Axial pile-head response and the initial slope of the axial curve.
#include "pile/paxial.h"

#include <cmath>

#include "base/sp.h"
#include "curves/axial/tz_curves.h"
#include "input/curve_tables.h"
#include "input/soil_warnings.h"
#include "pile/head_curves.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

// The pile's axial curve: a user curve, or its generated row.
HeadCurve curve_of(int32_t ip) {
  const int32_t c = KAXCRV(ip);
  if (c > 0) return HeadCurve{NAXPT(c), c, &AXCTB, nullptr, nullptr};
  return HeadCurve{NPLSC(-c), -c, nullptr, &LSDISP, &LSLOAD};
}

const CurveEnds kAxialEnds3D{"APPARENT FAILURE IN BEARING    ,", "REACHED MAXIMUM LOAD IN BEARING  ", &NFBEAR,
                             "APPARENT FAILURE IN PULL OUT    ",  "REACHED MAXIMUM LOAD IN PULLOUT  ", &NFPULL,
                             "AX. DISP.=",                        "AX. FORCE="};

// The end of curve cv that head movement d has passed for the report of an
// overload: 1 in bearing, -1 in pull-out, 0 none. An end is passed beyond
// the curve's last point, and on a softening curve already beyond its peak
// (the movement of its largest load in that sense, whose load falls after
// it): past the peak more movement carries less, so that a cap load beyond
// the peaks has no state to converge to, though its iterates may never
// reach the curve's end.
int32_t passed_end(const HeadCurve& cv, const double& d) {
  // A curve of one point holds no range: any movement passes it.
  if (cv.n < 2) return 1;
  if (d > cv.x(cv.n)) return 1;
  if (d < cv.x(1)) return -1;
  // The first point of the largest load and of the most negative one.
  int32_t top = 1, bottom = 1;
  for (int32_t j = 2; j <= cv.n; ++j) {
    if (cv.y(j) > cv.y(top)) top = j;
    if (cv.y(j) < cv.y(bottom)) bottom = j;
  }
  if (d > 0.0 && cv.y(top) > 0.0 && cv.y(cv.n) < cv.y(top) && d > cv.x(top)) return 1;
  if (d < 0.0 && cv.y(bottom) < 0.0 && cv.y(1) > cv.y(bottom) && d < cv.x(bottom)) return -1;
  return 0;
}

}  // namespace

void PAXIAL(const int32_t& ip, double& P, const double* w, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR,
            int32_t& ISTAT, Array<double, 1>* AXDQ) {
  PAXRSP(ip, P, w[0], HDMOVE(w, 3), kAxialEnds3D, AXMOV, AXFOR, ISTAT, AXDQ);
}

namespace {

// The t-z curves of pile ip (property prop) and its q-w curve for the
// direction of movement d in the thread's work area, and the elements of
// the march (null when they do not fit the room kept for them). Within a
// pile solve the curves do not depend on the movement (the q-w curve only
// on its direction): formed by the first response, read by the others.
// ISTAT (in-out): a generator's code; the curves are then incomplete.
const TzElements* axial_curves(const int32_t& ip, const int32_t& prop, const double& d, int32_t& ISTAT) {
  PileWork& wk = WRKSPC();
  AxialCache& ac = wk.AXC;
  const bool keep = ac.ip == ip;
  if (!(keep && ac.tz)) {
    const int64_t warned = soil_warnings_written();
    TZGEN(ip, prop, ISTAT, wk.TZT, wk.TZZ, wk.TZMAX, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT, wk.TZDEP);
    ac.tz = keep && ISTAT == 0 && soil_warnings_written() == warned;
    ac.el = ac.qw[0] = ac.qw[1] = false;
  }
  if (ISTAT == 0) {
    const int32_t dir = d < 0.0 ? 0 : 1;
    if (ac.tz && ac.qw[dir]) {
      for (int32_t j = 1; j <= kQwPoints; ++j) wk.QWQ(j) = ac.qwq[dir][j], wk.QWW(j) = ac.qww[dir][j];
    } else {
      const int64_t warned = soil_warnings_written();
      QWGEN(ip, prop, d, ISTAT, wk.TZPHI, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZDEP, wk.QWQ, wk.QWW);
      if (ac.tz && ISTAT == 0 && soil_warnings_written() == warned) {
        for (int32_t j = 1; j <= kQwPoints; ++j) ac.qwq[dir][j] = wk.QWQ(j), ac.qww[dir][j] = wk.QWW(j);
        ac.qw[dir] = true;
      }
    }
  }
  if (ISTAT != 0) return nullptr;
  // The elements of the march: kept with the curves, else formed for this response.
  if (ac.tz && ac.el) return &ac.elements;
  if (TZELEM(ip, prop, wk.TZT, wk.TZZ, wk.TZNPT, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZDEP, ac.elements)) {
    ac.el = ac.tz;
    return &ac.elements;
  }
  return nullptr;
}

// The pile at rest sits on the corner between bearing and pull-out: its
// slopes are the mean of the march linearised at zero movement on the tip
// curve of each direction, as the two-sided difference would see them. A
// generator's code (reported by the response that moves the pile) leaves
// them 0.
void rest_slopes(const int32_t& ip, Array<double, 1>& AXMOV, Array<double, 1>& AXFOR, Array<double, 1>& AXDQ) {
  PileWork& wk = WRKSPC();
  const int32_t prop = KPROP(ip);
  for (const double dir : {-1.0, 1.0}) {
    int32_t st = 0;
    const TzElements* el = axial_curves(ip, prop, dir, st);
    if (st != 0) {
      AXDQ.zero();
      break;
    }
    Array<double, 1>& dq = dir < 0.0 ? wk.AXDQS : AXDQ;
    PILFL(ip, LSCURV(ip, prop, 0.0, AXMOV, AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT,
                     wk.TZDEP, wk.QWQ, wk.QWW, el, &dq));
    if (dir > 0.0)
      for (int32_t i = AXDQ.lbound(1); i <= AXDQ.ubound(1); ++i)
        AXDQ(i) = 0.5 * (AXDQ(i) + wk.AXDQS(i)) * FAXLOD(ip);
  }
  AXMOV.zero();
  AXFOR.zero();
}

}  // namespace

void PAXRSP(const int32_t& ip, double& P, const double& dh, const double& move, const CurveEnds& ends,
            Array<double, 1>& AXMOV, Array<double, 1>& AXFOR, int32_t& ISTAT, Array<double, 1>* AXDQ) {
  AXMOV.zero();
  AXFOR.zero();
  if (AXDQ != nullptr) AXDQ->zero();
  P = 0.0;
  if (KPRWRN == 1) AXFPAS(ip) = 0.0;
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  // A head moved by round-off past an end of its curve (a curve of
  // compression points only, under a lateral load or a torsion) is at
  // rest, not failed.
  const HeadCurve cv = curve_of(ip);
  const double d = HCREST(cv, dh, move);
  if (d == 0.0) {
    if (along && AXDQ != nullptr) rest_slopes(ip, AXMOV, AXFOR, *AXDQ);
    return;
  }

  // The force pass of the cap iteration notes each pile's axial force and
  // the end (or softening peak) of its curve it passed, for the report of
  // an overload.
  if (KPRWRN == 1) {
    const int32_t end = passed_end(cv, d);
    if (end != 0) KAXEND(ip) = end;
  }
  // Failure at an end of the curve: no force, no solution along the pile.
  const bool holds = HCVAL(ip, cv, d, ends, P);
  if (KPRWRN == 1) AXFPAS(ip) = P * FAXLOD(ip);
  if (!holds) return;

  // The pile solved along its length on its t-z and q-w curves.
  if (!along) return;
  const int32_t prop = KPROP(ip);
  PileWork& wk = WRKSPC();
  const TzElements* el = axial_curves(ip, prop, d, ISTAT);
  if (ISTAT != 0) {
    // Incomplete curves carry no solution: no axial force, the code kept.
    P = 0.0;
    AXMOV.zero();
    AXFOR.zero();
    return;
  }
  PILFL(ip, LSCURV(ip, prop, d, AXMOV, AXFOR, wk.TZT, wk.TZZ, wk.SECEA, wk.SECPOS, wk.SECPER, wk.TZNPT,
                   wk.TZDEP, wk.QWQ, wk.QWW, el, AXDQ));
  P = std::fabs(d) < sp(1.0E-25f) ? d : AXFOR(4);
  if (KPRWRN == 1) AXFPAS(ip) = P * FAXLOD(ip);
  for (int32_t i = AXFOR.lbound(1); i <= AXFOR.ubound(1); ++i) AXFOR(i) *= FAXLOD(ip);
  if (AXDQ != nullptr)
    for (int32_t i = AXDQ->lbound(1); i <= AXDQ->ubound(1); ++i) (*AXDQ)(i) *= FAXLOD(ip);
}

void SLOPAX(const int32_t& ip, double& s) { HCSLP(curve_of(ip), s); }

void AXCAPY(const int32_t& ip, const int32_t& sense, double& cap) {
  const HeadCurve cv = curve_of(ip);
  cap = 0.0;
  for (int32_t j = 1; j <= cv.n; ++j)
    cap = sense > 0 ? std::fmax(cap, cv.y(j)) : std::fmin(cap, cv.y(j));
  cap *= FAXLOD(ip);
}

void AXSPAN(const int32_t& ip, double& span) {
  span = 0.0;
  if (KAXCRV(ip) == 0) return;
  const HeadCurve cv = curve_of(ip);
  for (int32_t j = 1; j <= cv.n; ++j) span = std::fmax(span, std::fabs(cv.x(j)));
}

void TANAX(const int32_t& ip, const double& w1, const double& move, double& s, bool* chord) {
  const HeadCurve cv = curve_of(ip);
  const double v = HCREST(cv, w1, move);
  HCTAN(cv, v, s);
  // A head in its curve's slack has no axial stiffness, and a cap held by
  // such piles alone none along their axes: the iteration takes the
  // chord to the curve's first load until the slack closes. The forces
  // stay the curve's, so the state a step closes on is the curve's own.
  if (s == 0.0) {
    HCSLK(cv, v, s);
    if (s != 0.0) NSLACK.fetch_add(1, std::memory_order_relaxed);
    if (chord != nullptr) *chord = s != 0.0;
  }
}

bool AXSLAK(const int32_t& ip, const double& w1, const double& move) {
  const HeadCurve cv = curve_of(ip);
  const double v = HCREST(cv, w1, move);
  double s = 0.0;
  HCTAN(cv, v, s);
  if (s != 0.0) return false;
  HCSLK(cv, v, s);
  return s != 0.0;
}

}  // namespace torva
