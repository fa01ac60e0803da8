// The plate model reader: elements, nodes, restraints, materials, loads,
// stiffnesses and pile heads of the model file, echoed to the plate
// listing; points given by plan coordinates located in their elements.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_checks.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "fio/listread.h"
#include "run/run.h"
#include "run/tables.h"

namespace torva {

std::vector<double> PHPLAN, PHELEV, PHDIAM;

namespace {

constexpr int32_t kU = kUnitPlateListing;

// Reads one free-format record of the model; false with ISTAT := 39
// naming the block and the fault.
template <class F>
bool record(const char* block, int32_t& ISTAT, F&& items) {
  fio::ListRead r(kUnitPlateModel);
  items(r);
  if (r.ok()) return true;
  plate_error(ISTAT, std::string("PLATE MODEL FILE, ") + block + ": " + r.fault().describe());
  return false;
}

// A number of a record that must lie in 1..hi; else ISTAT := 39.
bool in_range(const char* what, int32_t v, int32_t hi, int32_t& ISTAT) {
  if (v >= 1 && v <= hi) return true;
  plate_error(ISTAT, std::string("PLATE MODEL FILE: ") + what + " " + std::to_string(v) +
                         " IS NOT WITHIN 1 TO " + std::to_string(hi));
  return false;
}

// Echo of a record's values, at most `per_line` per line, as E13.5 after
// the lead text already on the line.
void echo_values(const double* v, int32_t n) {
  std::string f = "(";
  for (int32_t k = 0; k < n; ++k) f += k == 0 ? "E13.5" : ",E13.5";
  f += ")";
  fio::Arg a[6] = {v[0], n > 1 ? v[1] : 0.0, n > 2 ? v[2] : 0.0,
                   n > 3 ? v[3] : 0.0, n > 4 ? v[4] : 0.0, n > 5 ? v[5] : 0.0};
  fio::write_fmt_list(kU, f, std::span<const fio::Arg>(a, static_cast<size_t>(n)));
}

// Nodal loads or stiffnesses: node, six values.
bool nodal_block(const char* title, int32_t count, Array<int32_t, 1>& node,
                 Array<double, 2>& val, int32_t& ISTAT) {
  if (count <= 0) return true;
  fio::write_fmt(kU, "(/,/,A,/,'    NODE,',6X,'     VALUES')", {title});
  for (int32_t i = 1; i <= count; ++i) {
    double v[6] = {};
    int32_t n = 0;
    if (!record(title, ISTAT, [&](fio::ListRead& r) {
          r(n);
          for (double& x : v) r(x);
        }))
      return false;
    if (!in_range("NODE", n, NPOIN, ISTAT)) return false;
    node(i) = n;
    for (int32_t d = 1; d <= 6; ++d) val(d, i) = v[d - 1];
    fio::write_fmt(kU, "(1X,I7,2X,$)", {NODLAB(n)});
    echo_values(v, 6);
  }
  return true;
}

// Distributed loads or stiffnesses: element, six values.
bool element_block(const char* title, int32_t count, Array<int32_t, 1>& elem,
                   Array<double, 2>& val, int32_t& ISTAT) {
  if (count <= 0) return true;
  fio::write_fmt(kU, "(/,/,A,/,'  ELEMENT',6X,'     VALUES')", {title});
  for (int32_t i = 1; i <= count; ++i) {
    double v[6] = {};
    int32_t e = 0;
    if (!record(title, ISTAT, [&](fio::ListRead& r) {
          r(e);
          for (double& x : v) r(x);
        }))
      return false;
    if (!in_range("ELEMENT", e, NELEM, ISTAT)) return false;
    elem(i) = e;
    for (int32_t d = 1; d <= 6; ++d) val(d, i) = v[d - 1];
    fio::write_fmt(kU, "(1X,I7,2X,$)", {ELMLAB(e)});
    echo_values(v, 6);
  }
  return true;
}

// Points given by plan coordinates with six values each.
bool point_block(const char* title, int32_t count, Array<double, 2>& xy, Array<double, 2>& val,
                 Array<int32_t, 1>& elem, int32_t& ISTAT) {
  if (count <= 0) return true;
  fio::write_fmt(kU, "(/,/,A,/,'     X        Y ',6X,'     VALUES')", {title});
  for (int32_t i = 1; i <= count; ++i) {
    double v[6] = {}, x = 0, y = 0;
    if (!record(title, ISTAT, [&](fio::ListRead& r) {
          r(x)(y);
          for (double& z : v) r(z);
        }))
      return false;
    xy(1, i) = x;
    xy(2, i) = y;
    for (int32_t d = 1; d <= 6; ++d) val(d, i) = v[d - 1];
    fio::write_fmt(kU, "(1X,2F10.4,2X,$)", {x, y});
    echo_values(v, 6);
  }
  LOCPNT(count, xy, elem);
  return true;
}

// Edge loads or stiffnesses: element, side, DOF, three values.
bool edge_block(const char* title, int32_t count, Array<int32_t, 2>& id, Array<double, 2>& val,
                int32_t& ISTAT) {
  if (count <= 0) return true;
  fio::write_fmt(kU, "(/,/,A,/,'   ELEM    SIDE    DOF  ',6X,'     VALUES')", {title});
  for (int32_t i = 1; i <= count; ++i) {
    int32_t e = 0, s = 0, d = 0;
    double v[3] = {};
    if (!record(title, ISTAT, [&](fio::ListRead& r) { r(e)(s)(d)(v[0])(v[1])(v[2]); })) return false;
    if (!in_range("ELEMENT", e, NELEM, ISTAT) || !in_range("SIDE", s, 4, ISTAT) ||
        !in_range("DEGREE OF FREEDOM", d, NDOFN, ISTAT))
      return false;
    id(1, i) = e;
    id(2, i) = s;
    id(3, i) = d;
    for (int32_t k = 1; k <= 3; ++k) val(k, i) = v[k - 1];
    fio::write_fmt(kU, "(3I8,2X,3E13.5)", {e, s, d, v[0], v[1], v[2]});
  }
  return true;
}

}  // namespace

void GAUSRL(int32_t n, double pos[3], double wgt[3]) {
  // Gauss-Legendre abscissae and weights, single-precision values.
  pos[0] = pos[1] = pos[2] = 0.0;
  wgt[0] = wgt[1] = wgt[2] = 0.0;
  if (n == 1) {
    wgt[0] = 2.0;
  } else if (n == 2) {
    pos[0] = -sp(0.5773502691896258f);
    wgt[0] = 1.0;
  } else if (n == 3) {
    pos[0] = -sp(0.7745966692414834f);
    wgt[0] = sp(0.5555555555555556f);
    wgt[1] = sp(0.8888888888888888f);
  }
  for (int32_t k = 1; k <= n / 2 && n <= 3; ++k) {
    pos[n - k] = -pos[k - 1];
    wgt[n - k] = wgt[k - 1];
  }
}

void GAUSPT() {
  double pos[3], wgt[3];
  GAUSRL(NGAUS, pos, wgt);
  for (int32_t k = 1; k <= 3; ++k) {
    GPPOS(1, k) = pos[k - 1];
    GPWGT(1, k) = wgt[k - 1];
  }
}

bool NATPNT(int32_t e, double xp, double yp, double& xi, double& eta, int32_t& iters) {
  const double tol = sp(1.0e-10f);
  constexpr double kEdge = 1e-9;
  xi = eta = 0.0;
  for (int32_t it = 1; it <= 50; ++it) {
    SHAPEQ(xi, eta, NNODE);
    double x = 0, y = 0, A = 0, B = 0, C = 0, D = 0;
    for (int32_t k = 1; k <= NNODE; ++k) {
      const double X = XYNOD(1, ELNOD(k, e)), Y = XYNOD(2, ELNOD(k, e));
      x += SHPVAL(1, k) * X;
      y += SHPVAL(1, k) * Y;
      A += SHPDRV(1, k) * X;
      B += SHPDRV(1, k) * Y;
      C += SHPDRV(2, k) * X;
      D += SHPDRV(2, k) * Y;
    }
    // Newton step on x(xi, eta) = xp, y(xi, eta) = yp with the full
    // inverse of the 2 x 2 map derivative.
    const double det = A * D - B * C;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double dx = xp - x, dy = yp - y;
    const double dxi = (D * dx - C * dy) / det;
    const double deta = (A * dy - B * dx) / det;
    const double rxi = xi != 0.0 ? dxi / xi : dxi;
    const double reta = eta != 0.0 ? deta / eta : deta;
    xi += dxi;
    eta += deta;
    if (it == 1) continue;
    const bool small = (std::fabs(rxi) < tol && std::fabs(reta) < tol) ||
                       (std::fabs(dxi) < tol && std::fabs(deta) < tol);
    if (!small) continue;
    // A point on the element's edge converges to +-1 only up to
    // rounding: within kEdge it is on the edge, and held there.
    if (!(std::fabs(xi) <= 1.0 + kEdge && std::fabs(eta) <= 1.0 + kEdge)) return false;
    xi = std::clamp(xi, -1.0, 1.0);
    eta = std::clamp(eta, -1.0, 1.0);
    iters = it;
    return true;
  }
  return false;
}

int32_t LOCITR = 0;

void LOCPNT(int32_t N, Array<double, 2>& XY, Array<int32_t, 1>& ELEM) {
  for (int32_t i = 1; i <= N; ++i) ELEM(i) = 0;
  int32_t located = 0;
  for (int32_t e = 1; e <= NELEM && located < N; ++e) {
    for (int32_t i = 1; i <= N; ++i) {
      if (ELEM(i) != 0) continue;
      double xi = 0.0, eta = 0.0;
      int32_t it = 0;
      if (!NATPNT(e, XY(1, i), XY(2, i), xi, eta, it)) continue;
      ELEM(i) = e;
      LOCITR = it;
      XY(1, i) = xi;
      XY(2, i) = eta;
      ++located;
    }
  }
}

void CAPINP(int32_t& ISTAT) {
  // Elements.
  fio::write_fmt(kU, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')");
  for (int32_t i = 1; i <= NELEM; ++i) {
    int32_t e = 0, lab = 0, mat = 0, nod[9] = {};
    if (!record("ELEMENT RECORD", ISTAT, [&](fio::ListRead& r) {
          r(e)(lab)(mat);
          for (int32_t k = 0; k < NNODE; ++k) r(nod[k]);
        }))
      return;
    if (!in_range("ELEMENT", e, NELEM, ISTAT)) return;
    ELMLAB(e) = lab;
    ELMAT(e) = mat;
    for (int32_t k = 1; k <= NNODE; ++k) ELNOD(k, e) = nod[k - 1];
    fio::Arg a[11] = {lab, mat, nod[0], nod[1], nod[2], nod[3], nod[4], nod[5], nod[6], nod[7], nod[8]};
    fio::write_fmt_list(kU, "(12I8)", std::span<const fio::Arg>(a, static_cast<size_t>(2 + NNODE)));
  }
  // Nodes, until the record of node NPOIN.
  XYNOD.zero();
  for (;;) {
    int32_t n = 0, lab = 0;
    double x = 0, y = 0;
    if (!record("NODE RECORD", ISTAT, [&](fio::ListRead& r) { r(n)(lab)(x)(y); })) return;
    if (!in_range("NODE", n, NPOIN, ISTAT)) return;
    NODLAB(n) = lab;
    XYNOD(1, n) = x;
    XYNOD(2, n) = y;
    if (n == NPOIN) break;
  }
  fio::write_fmt(kU, "(/,/,'   NODAL POINT COORDINATES',/,'     NODE',10X,'X',12X,'Y')");
  for (int32_t n = 1; n <= NPOIN; ++n) fio::write_fmt(kU, "(1X,I8,2F13.4)", {NODLAB(n), XYNOD(1, n), XYNOD(2, n)});

  // Restraints.
  fio::write_fmt(kU, "(/,/,' RESTRAINED NODES',/,'    NODF',1X,' CODF ',6X,'FIXED VALUES')");
  for (int32_t i = 1; i <= NVFIX; ++i) {
    int32_t n = 0, code[6] = {};
    double v[6] = {};
    if (!record("RESTRAINT RECORD", ISTAT, [&](fio::ListRead& r) {
          r(n);
          for (int32_t& c : code) r(c);
          for (double& x : v) r(x);
        }))
      return;
    // The node is kept as read: the mesh check reports one out of range.
    NODF(i) = n;
    for (int32_t d = 1; d <= 6; ++d) {
      CODF(d, i) = code[d - 1];
      FIXVAL(d, i) = v[d - 1];
    }
    fio::write_fmt(kU, "(1X,I7,2X,6I1,6E13.5)",
                   {n >= 1 && n <= NPOIN ? NODLAB(n) : n, code[0], code[1], code[2], code[3], code[4],
                    code[5], v[0], v[1], v[2], v[3], v[4], v[5]});
  }

  // Materials: a plate needs a thickness, and |nu| < 1 for its rigidities.
  fio::write_fmt(kU, "(/,/,'  MATERIAL PROPERTIES',/,'  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')");
  for (int32_t i = 1; i <= NMATS; ++i) {
    int32_t m = 0;
    double e = 0, nu = 0, t = 0;
    if (!record("MATERIAL RECORD", ISTAT, [&](fio::ListRead& r) { r(m)(e)(nu)(t); })) return;
    if (!in_range("MATERIAL", m, NMATS, ISTAT)) return;
    MATPR(1, m) = e;
    MATPR(2, m) = nu;
    MATPR(3, m) = t;
    fio::write_fmt(kU, "(1X,I5,7X,3E14.6)", {m, e, nu, t});
    if (!(t != 0.0) || !(std::fabs(nu) < 1.0)) {
      plate_error(ISTAT, "PLATE MATERIAL " + std::to_string(m) +
                             ": THICKNESS MUST NOT BE 0 AND POISSON'S RATIO MUST LIE BETWEEN -1 AND 1");
      return;
    }
  }

  if (!nodal_block(" NODAL LOADS", NNLOD, NLDNOD, NLDVAL, ISTAT)) return;
  if (!nodal_block(" NODAL STIFFNESSES", NNSTI, NSTNOD, NSTVAL, ISTAT)) return;
  if (!element_block(" DISTRIBUTED LOADS", NDLOD, DLDELM, DLDVAL, ISTAT)) return;
  if (!element_block(" DISTRIBUTED STIFFNESSES", NDSTI, DSTELM, DSTVAL, ISTAT)) return;
  if (!point_block(" CONCENTRATED LOADS", NCLOD, CLDXY, CLDVAL, CLDELM, ISTAT)) return;
  if (!point_block(" CONCENTRATED STIFFNESSES", NCSTI, CSTXY, CSTVAL, CSTELM, ISTAT)) return;
  if (!edge_block(" EDGE LOADS", NELOD, ELDID, ELDVAL, ISTAT)) return;
  if (!edge_block(" EDGE STIFFNESS", NESTI, ESTID, ESTVAL, ISTAT)) return;

  // Pile heads: point i of the plate is pile i of the run.
  if (NCTSTI > 0) {
    if (NCTSTI > NPILES) {
      plate_error(ISTAT, "PLATE MODEL FILE: " + std::to_string(NCTSTI) + " PILE HEADS FOR " +
                             std::to_string(NPILES) + " PILES");
      return;
    }
    fio::write_fmt(kU, "(/,/,' CONCENTRATED TOTAL STIFFNESSES',/,'       X          Y      ELEVATION')");
    PHPLAN.assign(2 * static_cast<size_t>(NCTSTI), 0.0);
    PHELEV.assign(static_cast<size_t>(NCTSTI), 0.0);
    PHDIAM.assign(static_cast<size_t>(NCTSTI), 0.0);
    for (int32_t i = 1; i <= NCTSTI; ++i) {
      // Plan point, then the head's elevation below the plate's plane: a
      // head off the plane hangs from the plate on a rigid link. The
      // section's width at the head, after the direction cosines and the
      // fixities, is the footprint over which the head holds the plate.
      double x = 0, y = 0, z = 0, skip = 0, w = 0;
      if (!record("PILE-HEAD RECORD", ISTAT, [&](fio::ListRead& r) {
            r(x)(y)(z)(skip)(skip)(skip)(skip)(skip)(skip)(w);
          }))
        return;
      PHXY(1, i) = x;
      PHXY(2, i) = y;
      PHPLAN[2 * static_cast<size_t>(i - 1)] = x;
      PHPLAN[2 * static_cast<size_t>(i - 1) + 1] = y;
      PHELEV[static_cast<size_t>(i - 1)] = z;
      PHDIAM[static_cast<size_t>(i - 1)] = std::max(w, 0.0);
      fio::write_fmt(kU, "(1X,2F10.4,E13.5)", {x, y, z});
    }
    LOCPNT(NCTSTI, PHXY, PHELM);
  }
  GAUSPT();

  if (!CHECK2()) {
    plate_disaster();
    plate_error(ISTAT, check_diagnosis(2));
    return;
  }

  // What the checks leave open (a node of no element is their error 18).
  // A load at a point in no element has nowhere to go: skipped with a
  // warning. A pile head or a spring in no element would drop a support:
  // refused.
  for (int32_t i = 1; i <= NCLOD; ++i)
    if (CLDELM(i) == 0)
      fio::write_fmt(kU, "(/,' ** WARNING **  CONCENTRATED LOAD',I5,' LIES IN NO ELEMENT: SKIPPED')", {i});
  for (int32_t i = 1; i <= NCSTI; ++i)
    if (CSTELM(i) == 0) {
      plate_error(ISTAT, "CONCENTRATED STIFFNESS " + std::to_string(i) + " LIES IN NO PLATE ELEMENT");
      return;
    }
  for (int32_t i = 1; i <= NCTSTI; ++i)
    if (PHELM(i) == 0) {
      plate_error(ISTAT, "PILE HEAD " + std::to_string(i) + " LIES IN NO PLATE ELEMENT");
      return;
    }
}

}  // namespace torva
