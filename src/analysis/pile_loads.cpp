// Distributed loads and soil movements along the piles: the lines of a load
// case (or the cases of a combination) turned into rows of values at the
// nodes of each pile, in the pile's two lateral directions.
#include "analysis/pile_loads.h"
#include "run/pile_walk.h"

#include <cmath>
#include <cstdint>

#include "base/sp.h"
#include "input/sections.h"
#include "input/node_layout.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "solve3d/solve3d.h"

namespace torva {

int32_t KDLAXL = 0;

namespace {

// Value of a tabulated set (npts points, positions col 1, values col 2) at x.
// A position within the tolerance of an end takes that end's value exactly.
double set_value(const Array<double, 3>& set, const Array<int32_t, 1>& npts, int32_t s, double x) {
  if (s < 1 || s > kSetRows) return 0.0;
  const int32_t n = npts(s);
  if (n < 2 || n > kMaxTablePoints) return 0.0;
  const double tol = sp(1.0e-8f);
  const double d1 = set(s, 1, 1), dn = set(s, n, 1);
  if (std::fabs(x - d1) < tol) return set(s, 1, 2);
  if (std::fabs(x - dn) < tol) return set(s, n, 2);
  if (!(x >= d1 && x <= dn)) return 0.0;
  for (int32_t p = 2; p <= n; ++p) {
    const double dp = set(s, p, 1);
    if (dp > x) {
      const double d0 = set(s, p - 1, 1), w0 = set(s, p - 1, 2);
      return w0 + (set(s, p, 2) - w0) * (x - d0) / (dp - d0);
    }
  }
  return set(s, n, 2);
}

// The rows of every pile cleared over its own points, one per node: the
// lines add into those and nothing else.
void reset_dl() {
  each_pile_on_team(NPILES, [](int32_t ip) {
    const int32_t n = pile_nodes(ip);
    for (int32_t j = 1; j <= n; ++j) DLVALY(ip, j) = DLVALZ(ip, j) = 0.0;
    KDLSET(ip) = 0;
    DLTOT(ip) = 0.0;
  });
}

void reset_sm() {
  each_pile_on_team(NPILES, [](int32_t ip) {
    const int32_t n = pile_nodes(ip);
    for (int32_t j = 1; j <= n; ++j) SMVALY(ip, j) = SMVALZ(ip, j) = 0.0;
    KSMSET(ip) = 0;
  });
}

// The lines of one kind of case i, times f, added into the rows. dl: the
// distributed loads (LOCAL is axis code 0, and the axial component of a
// global line may be summed); otherwise the soil movements (LOCAL is 1).
void apply_lines(int32_t i, double f, bool dl) {
  const int32_t nline = dl ? NDLOAD(i) : NSMOVE(i);
  const Array<int32_t, 3>& tab = dl ? DLTAB : SMTAB;
  const Array<double, 3>& fac = dl ? DLFAC : SMFAC;
  Array<double, 2>& valy = dl ? DLVALY : SMVALY;
  Array<double, 2>& valz = dl ? DLVALZ : SMVALZ;
  Array<double, 2>& dep = dl ? DLDEP : SMDEP;
  Array<int32_t, 1>& kset = dl ? KDLSET : KSMSET;
  const bool axial = dl && KLCOPT(i, 7) == 1;
  const bool d2 = NDIMEN == 2;
  for (int32_t l = 1; l <= nline; ++l) {
    const int32_t code = tab(i, l, 2);
    const bool local = dl ? code == 0 : code == 1;
    const PileWalk w = pile_walk(tab(i, l, 3), tab(i, l, 4), tab(i, l, 5));
    const int32_t sy = tab(i, l, 6), sz = tab(i, l, 7);
    const double fy = fac(i, l, 1) * f, fz = fac(i, l, 2) * f;
    // The reader refuses a line reaching a pile outside 1..NPILES or a pile
    // whose row does not fit; the bounds here keep a table in range anyway.
    for (int64_t ip = w.first; ip <= w.last && ip >= 1 && ip <= NPILES; ip += w.inc) {
      const int32_t p = static_cast<int32_t>(ip);
      const int32_t n = NINCP(KPROP(p));
      if (n < 1 || n + 1 > kMaxTablePoints) continue;
      const double h = PLEN(KPROP(p)) / n;
      kset(p) = n + 1;
      const double sa = std::sin(ALPHA(p)), ca = std::cos(ALPHA(p));
      const double sb = std::sin(BETA(p)), cb = std::cos(BETA(p));
      const double st = std::sin(THETA(p)), ct = std::cos(THETA(p));
      const double sbat = std::sin(BATANG(p)), cbat = std::cos(BATANG(p));
      double x = 0.0, qy0 = 0.0, qz0 = 0.0;
      for (int32_t j = 1; j <= n + 1; ++j) {
        const double qy = set_value(dl ? DLSET : SMSET, dl ? NPDLS : NPSMS, sy, x) * fy;
        const double qz = d2 ? 0.0 : set_value(dl ? DLSET : SMSET, dl ? NPDLS : NPSMS, sz, x) * fz;
        dep(p, j) = x;
        if (d2) {
          if (local) {
            valy(p, j) += qy;
          } else {
            valy(p, j) += qy * cbat;
            if (axial && j > 1) {
              KDLAXL = 1;
              DLTOT(p) += (qy0 + qy) * (h / 2.0) * sbat;
            }
          }
        } else if (local) {
          valy(p, j) += qy;
          valz(p, j) += qz;
        } else {
          // Global Y and Z components turned into pile axes 2 and 3.
          const double a = sb * (ca * qy + sa * qz), b = ca * qz - sa * qy;
          valy(p, j) += ct * a + st * b;
          valz(p, j) += ct * b - st * a;
          if (axial && j > 1) {
            KDLAXL = 1;
            DLTOT(p) += ((qy0 + qy) * ca + (qz0 + qz) * sa) * cb * h / 2.0;
          }
        }
        qy0 = qy;
        qz0 = qz;
        x += h;
      }
    }
  }
}

}  // namespace

double DLSINT(const int32_t& s, const double& x) { return set_value(DLSET, NPDLS, s, x); }
double SMSINT(const int32_t& s, const double& x) { return set_value(SMSET, NPSMS, s, x); }

void DLAPPL(const int32_t& i, const double& f) { apply_lines(i, f, true); }
void DSAPPL(const int32_t& i, const double& f) { apply_lines(i, f, false); }

void DLCASE(const int32_t& i) {
  KDLAXL = 0;
  reset_dl();
  DLAPPL(i, FACTLC(i));
}

void DSCASE(const int32_t& i) {
  reset_sm();
  DSAPPL(i, FACTLC(i));
}

void DLCOMB(const int32_t& c) {
  KDLAXL = 0;
  reset_dl();
  for (int32_t k = 1; k <= NCASEC(c); ++k) {
    const int32_t i = ICASEC(c, k);
    DLAPPL(i, FACTLC(i) * FCASEC(c, k));
  }
}

void DSCOMB(const int32_t& c) {
  reset_sm();
  for (int32_t k = 1; k <= NCASEC(c); ++k) {
    const int32_t i = ICASEC(c, k);
    DSAPPL(i, FACTLC(i) * FCASEC(c, k));
  }
}

void NODRS1() { reset_sm(); }
void NODRS2() { reset_dl(); }

void NODDLS(double* P) {
  if (KDLAXL < 1) return;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const double t = DLTOT(ip);
    if (NDIMEN == 2) {
      const double sb = std::sin(BATANG(ip)), cb = std::cos(BATANG(ip));
      P[0] += t * cb;
      P[1] += t * sb;
      P[5] += CORX(ip) * t * sb - CORY(ip) * t * cb;
    } else {
      const double sa = std::sin(ALPHA(ip)), ca = std::cos(ALPHA(ip));
      const double sb = std::sin(BETA(ip)), cb = std::cos(BETA(ip));
      const double f[3] = {t * sb, t * ca * cb, t * sa * cb};
      const double r[3] = {CORX(ip), CORY(ip), CORZ(ip)};
      P[0] += f[0];
      P[1] += f[1];
      P[2] += f[2];
      P[3] += r[1] * f[2] - r[2] * f[1];
      P[4] += r[2] * f[0] - r[0] * f[2];
      P[5] += r[0] * f[1] - r[1] * f[0];
    }
  }
}

}  // namespace torva
