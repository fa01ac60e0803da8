// Pile-cap stiffness estimation: the scratch rows of the estimation points,
// the point heading and tables, the estimation heading and the stiffness
// report formed by inverting each level's flexibility matrix.
#include "reports/cap_estimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/sp.h"
#include "base/status.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "capsolve/dense_kernels.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/units.h"
#include "torva.h"

namespace torva {
namespace {

constexpr int32_t kMaxDof = 6;
constexpr const char* kRowFormat = "(5X,I5,2X,7(1PG18.8,3X))";

// One row of a scratch file: the step number, then n values.
void put_row(int32_t unit, int32_t step, const double* v, int32_t n) {
  std::vector<fio::Arg> a;
  a.reserve(static_cast<size_t>(n) + 1);
  a.emplace_back(step);
  for (int32_t i = 0; i < n; ++i) a.emplace_back(v[i]);
  fio::write_fmt_list(unit, kRowFormat, a);
}

// A row as read back: the step number and up to seven values.
struct Row {
  int32_t step = 0;
  double v[kMaxDof + 1] = {};
};

// Reads the next row of unit u with n values; it must belong to level l
// (step number l, or -l for a level marked missing). False, with status 38
// naming the file and the record, when it does not.
bool get_row(int32_t unit, int32_t l, int32_t n, Row& r, int32_t& ISTAT) {
  // The fields of the writer's layout, without its scale factor: a fixed
  // field of 1PG is not scaled, and the exponent of an E field is read.
  std::string f = "(5X,I5,2X,G18.8";
  if (n > 1) f.append(",").append(std::to_string(n - 1)).append("(3X,G18.8)");
  f += ")";
  std::vector<fio::Target> t;
  t.emplace_back(&r.step);
  for (int32_t i = 0; i < n; ++i) t.emplace_back(&r.v[i]);
  const fio::ReadStatus rs = fio::read_fmt_list(unit, f, t);
  const char* why = nullptr;
  if (rs == fio::ReadStatus::kEnd)
    why = "END OF FILE";
  else if (rs == fio::ReadStatus::kShort)
    why = "SHORT RECORD";
  else if (rs == fio::ReadStatus::kBad)
    why = "DAMAGED RECORD";
  else if (std::abs(r.step) != l)
    why = "RECORD OF ANOTHER LEVEL";
  else
    for (int32_t i = 0; i < n && why == nullptr; ++i)
      if (!std::isfinite(r.v[i])) why = "DAMAGED RECORD";
  if (why == nullptr) return true;
  const int64_t rec = fio::records_read(unit) + (rs == fio::ReadStatus::kEnd ? 1 : 0);
  if (FILERR.empty())
    FILERR = "CANNOT READ " + fio::unit_path(unit) + ", RECORD " + std::to_string(rec) + ": " + why;
  if (ISTAT == status::kOk || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
  return false;
}

bool open_read(int32_t unit, const std::string& path, int32_t& ISTAT) {
  if (fio::open_unit(unit, path, fio::Mode::kRead)) return true;
  if (FILERR.empty()) FILERR = "CANNOT OPEN " + path;
  if (ISTAT == status::kOk || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
  return false;
}

// Unit labels of the reports: F the force inside compound units (three
// characters), L the length, R the rotation, and the compound units.
struct Labels {
  std::string F, L, R;
  std::string FL() const { return F + "/" + L; }       // translation stiffness
  std::string FR() const { return F + "/" + R; }       // force per rotation
  std::string FLR() const { return F + "-" + L + "/" + R; }  // rotational stiffness
  std::string FmL() const { return F + "-" + L; }      // moment
};

Labels labels() {
  return {std::string(unit_label(kLabReportForceC)), std::string(unit_label(kLabLength)),
          std::string(unit_label(kLabRadian))};
}

// K11 .. K66: the label of the diagonal stiffness of DOF k.
std::string diag_label(int32_t k) { return std::string("K").append(std::to_string(k)).append(std::to_string(k)); }

// The full units table (three or two dimensions): its "  DOF" header line
// and the unit of every K(i, j). The three-dimensional table and the
// two-dimensional one of the estimation heading share the column layout.
void full_units_header(int32_t u, int32_t ndof) {
  std::vector<fio::Arg> a;
  for (int32_t j = 1; j <= ndof; ++j) a.emplace_back(j);
  fio::write_fmt_list(u, "(2X,'  DOF'," + std::to_string(ndof) + "(I11,4X))", a);
}

void full_units_rows(int32_t u, int32_t ndof, const Labels& b) {
  if (ndof == kMaxDof) {
    for (int32_t i = 1; i <= 3; ++i)
      fio::write_fmt(u, "(2X,I5,3X,4X,A,9X,A,9X,A,9X,A,8X,A,8X,A)",
                     {i, b.FL(), b.FL(), b.FL(), b.FR(), b.FR(), b.FR()});
    for (int32_t i = 4; i <= 6; ++i)
      fio::write_fmt(u, "(2X,I5,3X,6X,A,12X,A,12X,A,8X,A,5X,A,5X,A)",
                     {i, b.F, b.F, b.F, b.FLR(), b.FLR(), b.FLR()});
    return;
  }
  for (int32_t i = 1; i <= 2; ++i)
    fio::write_fmt(u, "(2X,I5,3X,4X,A,9X,A,9X,A)", {i, b.FL(), b.FL(), b.FR()});
  fio::write_fmt(u, "(2X,I5,3X,6X,A,12X,A,8X,A)", {3, b.F, b.F, b.FLR()});
}

// The stiffness report's own two-dimensional full table.
void plane_units_header(int32_t u) { fio::write_fmt(u, "(5X,' DOF ',4X,3(I9,9X))", {1, 2, 3}); }

void plane_units_rows(int32_t u, const Labels& b) {
  for (int32_t i = 1; i <= 2; ++i)
    fio::write_fmt(u, "(5X,I5,8X,A,12X,A,13X,A)", {i, b.FL(), b.FL(), b.FR()});
  fio::write_fmt(u, "(5X,I5,10X,A,15X,A,11X,A)", {3, b.F, b.F, b.FLR()});
}

// Header and units line of the diagonal form.
void diag_units_header(int32_t u, int32_t ndof) {
  std::vector<fio::Arg> a;
  std::vector<std::string> lab;
  for (int32_t i = 1; i <= ndof; ++i) lab.push_back(diag_label(i));
  for (const std::string& s : lab) a.emplace_back(s);
  fio::write_fmt_list(u, ndof == kMaxDof ? "(7X,6(9X,A,3X))" : "(13X,3(7X,A,8X))", a);
}

void diag_units_line(int32_t u, int32_t ndof, const Labels& b) {
  if (ndof == kMaxDof)
    fio::write_fmt(u, "(14X,A,9X,A,9X,A,7X,A,5X,A,5X,A)",
                   {b.FL(), b.FL(), b.FL(), b.FLR(), b.FLR(), b.FLR()});
  else
    fio::write_fmt(u, "(18X,A,12X,A,10X,A)", {b.FL(), b.FL(), b.FLR()});
}

// Column-major 6 x 6 element (1-based).
double& at(double* A, int32_t i, int32_t j) { return A[(i - 1) + 6 * (j - 1)]; }

// The matrix of one level on unit u: every value through CVOKIP; an entry
// off the diagonal in the row or column of a DOF not estimated is left
// blank, since no coefficient of that DOF was measured.
void level_matrix(int32_t u, int32_t ndof, bool diag, double* K, const bool* miss) {
  const bool three = ndof == kMaxDof;
  const int32_t w = three ? 15 : 14;
  auto cell = [&](int32_t i, int32_t j) {
    if (i != j && (miss[i] || miss[j]))
      WRBLK(u, w);
    else
      WRREAL(u, w, 5, CVOKIP(at(K, i, j)));
  };
  if (diag) {
    diag_units_header(u, ndof);
    WRBLK(u, three ? 7 : 24);
    for (int32_t i = 1; i <= ndof; ++i) {
      cell(i, i);
      if (!three) WRBLK(u, 4);
    }
    WREOL(u);
    return;
  }
  if (three)
    full_units_header(u, ndof);
  else
    plane_units_header(u);
  for (int32_t i = 1; i <= ndof; ++i) {
    if (three) {
      WRBLK(u, 2);
      WRINT(u, 5, i);
    } else {
      fio::write_fmt(u, "(5X,I5,2X,2X$)", {i});
    }
    for (int32_t j = 1; j <= ndof; ++j) {
      cell(i, j);
      if (!three) WRBLK(u, 4);
    }
    WREOL(u);
  }
}

// The unconverted block of the second results file: the diagonal, then
// every row (a coefficient that was not measured is written as 0).
void block14(int32_t ndof, const double* K) {
  const int32_t u = kUnitResults2;
  WRBLK(u, 14);
  for (int32_t j = 1; j <= ndof; ++j) {
    WRREAL(u, 18, 8, K[(j - 1) * 7]);
    WRBLK(u, 4);
  }
  WREOL(u);
  for (int32_t i = 1; i <= ndof; ++i) {
    fio::write_fmt(u, "(5X,I5,2X,2X$)", {i});
    for (int32_t j = 1; j <= ndof; ++j) {
      WRREAL(u, 18, 8, K[(i - 1) + 6 * (j - 1)]);
      WRBLK(u, 4);
    }
    WREOL(u);
  }
}

// DOF texts of the point heading (results and summary, second results).
const char* dof_text(int32_t k, bool plane) {
  static const char* const t[] = {"DOF   : 1 (FORCE X)",  "DOF   : 2 (FORCE Y)",
                                  "DOF   : 3 (FORCE Z)",  "DOF   : 4 (MOMENT X)",
                                  "DOF   : 5 (MOMENT Y)", "DOF   : 6 (MOMENT Z)"};
  if (plane && k == 3) return "DOF   : 3 (MOMENT Z)";
  return k >= 1 && k <= 6 ? t[k - 1] : "";
}
const char* dof_compact(int32_t k, bool plane) {
  static const char* const t[] = {"CAP FLEX., 1, FORCE X",  "CAP FLEX., 2, FORCE Y",
                                  "CAP FLEX., 3, FORCE Z",  "CAP FLEX., 4, MOMENT X",
                                  "CAP FLEX., 5, MOMENT Y", "CAP FLEX., 6, MOMENT Z"};
  if (plane && k == 3) return "CAP FLEX., 3, MOMENT Z";
  return k >= 1 && k <= 6 ? t[k - 1] : "";
}

void results_and_summary(const char* format, fio::Args args = {}) {
  fio::write_fmt(kUnitResults, format, args);
  fio::write_fmt(kUnitSummary, format, args);
}

void stiffness_title() {
  results_and_summary("(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  fio::write_fmt(kUnitResults2, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
}

// The row of a level left out of the matrices on unit U: the part PART of
// its load it carried (above 0), or no convergence at all.
void missing_row(int32_t u, int32_t level, double part) {
  if (part > 0.0) {
    fio::write_fmt(u, "(5X,I5,5X,'SOLUTION AT ',F8.2,' % OF THE LOAD ONLY: LEFT OUT')", {level, 100.0 * part});
  } else {
    fio::write_fmt(u, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')", {level});
  }
}

}  // namespace

void CAPWSV(const int32_t& L, const double& P, const double* U, const int32_t& NDOF) {
  const int32_t n = std::min(std::max(NDOF, 0), kMaxDof);
  double row[kMaxDof + 1] = {P};
  for (int32_t i = 0; i < n; ++i) row[i + 1] = U[i];
  put_row(kUnitCapK2, L, row, n + 1);
  // Without a load to divide by, the displacement itself stands in.
  const bool none = std::fabs(P) < sp(1e-14f);
  double s[kMaxDof];
  for (int32_t i = 0; i < n; ++i) s[i] = none ? U[i] : U[i] / P;
  put_row(kUnitCapK2, L, s, n);
  put_row(kUnitCapK1, L, s, n);
}

void CAPWNS(const int32_t& L, const int32_t& K, const int32_t& NDOF, bool W12, double T) {
  const int32_t n = std::min(std::max(NDOF, 0), kMaxDof);
  const double zeros[kMaxDof + 1] = {};
  if (W12) {
    double first[kMaxDof + 1] = {T};
    put_row(kUnitCapK2, -L, first, n + 1);
    put_row(kUnitCapK2, -L, zeros, n);
  }
  double e[kMaxDof] = {};
  if (K >= 1 && K <= n) e[K - 1] = 1.0;
  put_row(kUnitCapK1, -L, e, n);
}

void CAPWPT(const int32_t& L, const int32_t& K, const int32_t& NDOF, double T) {
  CAPWNS(L, K, NDOF, true, T);
  for (int32_t u : {kUnitRuntime, kUnitResults, kUnitSummary})
    fio::write_fmt(u,
                   "(/,5X,'** WARNING **  DOF ',I2,', LEVEL ',I3,': SOLUTION AT ',F8.2,"
                   "' % OF ITS LOAD ONLY',/,20X,'THE LEVEL IS LEFT OUT OF THE STIFFNESS MATRICES',/)",
                   {K, L, 100.0 * T});
}

void CAPWLV(const int32_t& N, const double& F) {
  fio::write_fmt(kUnitResults2, "(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)", {N, F});
  for (int32_t u : {kUnitRuntime, kUnitResults, kUnitSummary})
    fio::write_fmt(u,
                   "(/,5X,'** WARNING **  LEVEL ',I3,', FACTOR ',F10.4,': NO SOLUTION FOR ITS FULL LOAD',/,"
                   "20X,'THE LEVEL HAS NO EQUIVALENT STIFFNESS MATRIX',/)",
                   {N, F});
}

void CAPDHD(const int32_t& MODE, const int32_t& K, const int32_t& NDIM, const int32_t& NEST,
            const int32_t& NDOF, const double* PREF, int32_t& SKIP) {
  (void)MODE;
  const bool plane = NDIM == 2;
  results_and_summary("(/,5X,A)", {dof_text(K, plane)});
  fio::write_fmt(kUnitResults2, "(5X,A)", {dof_compact(K, plane)});
  SKIP = 0;
  if (K >= 1 && K <= kMaxDof && !(std::fabs(PREF[K - 1]) < sp(1e-12f))) return;
  results_and_summary("(/,13X,'DOF NOT CONSIDERED',' SINCE APPLIED FORCE AT CAP IS ZERO')");
  for (int32_t l = 1; l <= NEST; ++l) {
    fio::write_fmt(kUnitCaseStatus, "(6X,'DOF : ',I5,' POINT : ',I5)", {K, l});
    fio::write_fmt(kUnitCaseStatus, "(4X,I1,' ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')",
                   {TORVA_CASE_ZERO_LOAD});
  }
  for (int32_t l = 1; l <= NEST; ++l) {
    CAPWNS(l, K, NDOF, false);
    fio::write_fmt(kUnitResults2, "(5X,I5,4X$)", {-l});
    WRREAL(kUnitResults2, 18, 8, 0.0);
    WREOL(kUnitResults2);
  }
  SKIP = 1;
}

void CAPSTR(const int32_t& KREP, const int32_t& KDIAG, const int32_t& NEST, const int32_t& NDOF,
            const int32_t& LDA, const double* EST, int32_t& ISTAT) {
  (void)LDA;  // the matrices here are 6 x 6
  if (KREP != 1) {
    fio::close_unit(kUnitCapK1);
    return;
  }
  stiffness_title();
  fio::write_fmt(kUnitRuntime, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  fio::flush_unit(kUnitRuntime);
  fio::close_unit(kUnitCapK1);
  const int32_t ndof = NDOF == kMaxDof ? kMaxDof : 3;
  const bool three = ndof == kMaxDof;
  const bool diag = KDIAG == 1;
  const int32_t nest = std::max(NEST, 0);

  // The whole file is read and checked before anything of a level is
  // printed: column k of level l, and whether it is missing.
  std::vector<Row> col(static_cast<size_t>(ndof * nest));
  if (!open_read(kUnitCapK1, FCAPK1, ISTAT)) return;
  for (int32_t k = 1; k <= ndof; ++k)
    for (int32_t l = 1; l <= nest; ++l)
      if (!get_row(kUnitCapK1, l, ndof, col[static_cast<size_t>((k - 1) * nest + (l - 1))], ISTAT)) {
        fio::close_unit(kUnitCapK1);
        return;
      }
  fio::close_unit(kUnitCapK1);

  const Labels b = labels();
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,4X,'UNITS')");
    if (diag) {
      diag_units_header(u, ndof);
      diag_units_line(u, ndof, b);
    } else if (three) {
      full_units_header(u, ndof);
      full_units_rows(u, ndof, b);
    } else {
      plane_units_header(u);
      plane_units_rows(u, b);
    }
  }

  for (int32_t N = 1; N <= nest; ++N) {
    double A[36] = {};
    bool miss[kMaxDof + 1] = {};
    std::string names;
    int32_t count = 0;
    for (int32_t k = 1; k <= ndof; ++k) {
      const Row& r = col[static_cast<size_t>((k - 1) * nest + (N - 1))];
      if (r.step < 0) {
        // No coefficient was measured: the unit column keeps the matrix
        // invertible and makes column k of the inverse the unit vector.
        miss[k] = true;
        ++count;
        if (!names.empty()) names += ", ";
        names += diag_label(k);
        at(A, k, k) = 1.0;
        continue;
      }
      if (diag)
        at(A, k, k) = r.v[k - 1];
      else
        for (int32_t j = 1; j <= ndof; ++j) at(A, j, k) = r.v[j - 1];
    }
    int32_t inv = 0;
    GJINV(A, ndof, 6, inv);
    for (int32_t i = 1; i <= ndof && inv == 0; ++i)
      for (int32_t j = 1; j <= ndof; ++j)
        if (!std::isfinite(at(A, i, j))) inv = 1;
    // Row k of the inverse pairs the measured columns with the placeholder
    // of a missing DOF: it means nothing, and neither does its column.
    for (int32_t k = 1; k <= ndof; ++k)
      if (miss[k])
        for (int32_t j = 1; j <= ndof; ++j) at(A, k, j) = at(A, j, k) = j == k ? 1.0 : 0.0;

    results_and_summary("(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {N, EST[N - 1]});
    fio::write_fmt(kUnitResults2, "(4X,'   N:',I5,'  FACTOR :',F10.4)", {N, EST[N - 1]});
    if (inv != 0) {
      // A singular flexibility has no inverse: no number of it is printed.
      for (int32_t u : {kUnitResults, kUnitSummary, kUnitResults2})
        fio::write_fmt(u, "(5X,'FLEXIBILITY MATRIX SINGULAR - STIFFNESS NOT AVAILABLE')");
      continue;
    }
    if (three) block14(ndof, A);
    // The placeholder 1.0 of a missing DOF is printed as 1.0 in any units.
    if (CVOKIP(1.0) < sp(0.1f))
      for (int32_t k = 1; k <= ndof; ++k)
        if (miss[k]) at(A, k, k) = 1000.0 * at(A, k, k);
    level_matrix(kUnitResults, ndof, diag, A, miss);
    level_matrix(kUnitSummary, ndof, diag, A, miss);
    if (count > 0) {
      names += "  ";
      for (int32_t u : {kUnitSummary, kUnitResults})
        fio::write_fmt(u,
                       "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',A,/,5X,"
                       "'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ',"
                       "'OR APPLIED FORCE AT CAP IS ZERO',/,5X,"
                       "'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)",
                       {names});
    }
    if (!three) block14(ndof, A);
  }
}

void CAPSHD(const int32_t& BASIS, const int32_t& NDIM) {
  stiffness_title();
  fio::write_fmt(kUnitRuntime, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  fio::flush_unit(kUnitRuntime);
  results_and_summary(BASIS == 0 ? "(5X,'- BASED ON TOTAL APPLIED LOAD  ')"
                                 : "(5X,'- BASED ON TARGET DEFLECTION   ')");
  const Labels b = labels();
  const bool three = NDIM != 2;
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,4X,'UNITS, LOAD AND DISP')");
    if (three) {
      fio::write_fmt(u, "(2X,' LOAD',3X,3(6X,A,6X),3(4X,A,5X))",
                     {b.F, b.F, b.F, b.FmL(), b.FmL(), b.FmL()});
      fio::write_fmt(u, "(2X,' DISP',3X,3(6X,A,7X),3(6X,A,6X))", {b.L, b.L, b.L, b.R, b.R, b.R});
    } else {
      fio::write_fmt(u, "(2X,' LOAD',3X,2(6X,A,6X),4X,A,5X)", {b.F, b.F, b.FmL()});
      fio::write_fmt(u, "(2X,' DISP',3X,2(6X,A,7X),6X,A,6X)", {b.L, b.L, b.R});
    }
  }
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    fio::write_fmt(u, "(/,4X,'UNITS, STIFFNESS')");
    full_units_header(u, three ? kMaxDof : 3);
    full_units_rows(u, three ? kMaxDof : 3, b);
  }
}

void CAPETB(const int32_t& IPTMOD, const int32_t& IPOINT, const int32_t& NSTEP,
            const int32_t& NDIM, const int32_t& NDOF, int32_t& KOPN12, int32_t& ISTAT) {
  if (IPTMOD != 2) return;
  fio::close_unit(kUnitCapK2);
  KOPN12 = 0;
  const int32_t ndof = NDOF == kMaxDof ? kMaxDof : 3;
  const int32_t k = IPOINT;
  const int32_t nstep = std::max(NSTEP, 0);
  const bool three = NDIM != 2;

  // Both records of every level, read and checked before printing: a
  // damaged file ends the run instead of giving half a table.
  std::vector<Row> first(static_cast<size_t>(nstep)), second(static_cast<size_t>(nstep));
  if (!open_read(kUnitCapK2, FCAPK2, ISTAT)) return;
  KOPN12 = 1;
  bool ok = true;
  for (int32_t l = 1; l <= nstep && ok; ++l) {
    Row& a = first[static_cast<size_t>(l - 1)];
    Row& s = second[static_cast<size_t>(l - 1)];
    ok = get_row(kUnitCapK2, l, ndof + 1, a, ISTAT) && get_row(kUnitCapK2, l, ndof, s, ISTAT);
  }
  fio::close_unit(kUnitCapK2);
  KOPN12 = 0;
  if (!ok) return;

  const Labels b = labels();
  const bool force = k >= 1 && k <= (three ? 3 : 2);
  const int32_t U16 = kUnitResults;
  // First table: the load of DOF k and the cap displacements, level by level.
  if (three) {
    if (force)
      fio::write_fmt(U16, "(/,5X,'    N',5X,'FORCE,',A,1X)", {b.F});
    else
      fio::write_fmt(U16, "(/,5X,'    N',2X,'MOMENT,',A)", {b.FmL()});
    fio::write_fmt(U16,
                   "(5X,'     ',5X,'DISP X,',A,1X,5X,'DISP Y,',A,1X,5X,'DISP Z,',A,1X,"
                   "5X,'ROT X,',A,1X,5X,'ROT Y,',A,1X,5X,'ROT Z,',A)",
                   {b.L, b.L, b.L, b.R, b.R, b.R});
  } else if (force) {
    fio::write_fmt(U16,
                   "(/,5X,'    N',7X,'FORCE,',A,5X,'VERT. DISP,',A,4X,'HOR. DISP Y,',A,4X,"
                   "'ROTATION Z,',A)",
                   {b.F, b.L, b.L, b.R});
  } else {
    fio::write_fmt(U16,
                   "(/,5X,'    N',5X,'MOMENT,',A,3X,'VERT. DISP,',A,4X,'HOR. DISP Y,',A,4X,"
                   "'ROTATION Z,',A)",
                   {b.FmL(), b.L, b.L, b.R});
  }
  for (int32_t l = 1; l <= nstep; ++l) {
    const Row& r = first[static_cast<size_t>(l - 1)];
    const double P = r.v[0];
    const double* U = r.v + 1;
    if (r.step <= 0) {
      missing_row(U16, -r.step, P);
    } else if (three) {
      WRBLK(U16, 5);
      WRINT(U16, 5, r.step);
      WRREAL(U16, 15, 5, CVOKIP(P));
      WREOL(U16);
      WRBLK(U16, 10);
      for (int32_t j = 0; j < ndof; ++j) WRREAL(U16, 15, 5, U[j]);
      WREOL(U16);
    } else {
      fio::write_fmt(U16, "(5X,I5,2X$)", {r.step});
      WRBLK(U16, 5);
      WRREAL(U16, 14, 5, CVOKIP(P));
      WREOL(U16);
      WRBLK(U16, 29);
      for (int32_t j = 0; j < ndof; ++j) {
        WRREAL(U16, 14, 5, U[j]);
        WRBLK(U16, 4);
      }
      WREOL(U16);
    }
    const int32_t u14 = kUnitResults2;
    fio::write_fmt(u14, "(5X,I5,2X$)", {r.step});
    WRBLK(u14, 2);
    // A level left out carries no load here (its row holds the fraction reached).
    WRREAL(u14, 18, 8, r.step <= 0 ? 0.0 : P);
    WRBLK(u14, 4);
    WRREAL(u14, 18, 8, k >= 1 && k <= ndof ? U[k - 1] : 0.0);
    WRBLK(u14, 4);
    for (int32_t j = 0; j < ndof; ++j) {
      WRREAL(u14, 18, 8, U[j]);
      WRBLK(u14, 4);
    }
    WREOL(u14);
  }

  // Second table: the flexibility coefficients S(j, k), level by level.
  for (int32_t u : {kUnitResults, kUnitSummary}) {
    std::vector<fio::Arg> a;
    for (int32_t j = 1; j <= ndof; ++j) {
      a.emplace_back(j);
      a.emplace_back(k);
    }
    // The repeat count is the DOF count: a longer one would print the
    // letter of one more label before the list runs out.
    const std::string n = std::to_string(ndof);
    if (three && u == kUnitResults)
      fio::write_fmt_list(u, "(/,5X,'    N'," + n + "(9X,'S',I1,I1,3X))", a);
    else
      fio::write_fmt_list(u, "(/,5X,'    N',2X," + n + "(9X,'S',I1,I1,6X))", a);
    if (three && force)
      fio::write_fmt(u, "(9X,3(7X,A,'/',A,2X),3(6X,A,'/',A,2X))",
                     {b.L, b.F, b.L, b.F, b.L, b.F, b.R, b.F, b.R, b.F, b.R, b.F});
    else if (three)
      fio::write_fmt(u, "(9X,3(5X,A,'/',A,'-',A,1X),3(5X,A,'/',A,'-',A))",
                     {b.L, b.L, b.F, b.L, b.L, b.F, b.L, b.L, b.F, b.R, b.L, b.F, b.R, b.L, b.F,
                      b.R, b.L, b.F});
    else if (force)
      fio::write_fmt(u, "(20X,A,'/',A,12X,A,'/',A,11X,A,'/',A)", {b.L, b.F, b.L, b.F, b.R, b.F});
    else
      fio::write_fmt(u, "(19X,A,'/',A,'-',A,9X,A,'/',A,'-',A,8X,A,'/',A,'-',A)",
                     {b.L, b.L, b.F, b.L, b.L, b.F, b.R, b.L, b.F});
  }
  for (int32_t l = 1; l <= nstep; ++l) {
    const Row& r = second[static_cast<size_t>(l - 1)];
    const double part = first[static_cast<size_t>(l - 1)].v[0];
    for (int32_t u : {kUnitResults, kUnitSummary}) {
      if (r.step <= 0) {
        missing_row(u, -r.step, part);
        continue;
      }
      if (three) {
        WRBLK(u, 5);
        WRINT(u, 5, r.step);
      } else {
        fio::write_fmt(u, "(5X,I5,2X$)", {r.step});
        WRBLK(u, 5);
      }
      for (int32_t j = 0; j < ndof; ++j) {
        WRREAL(u, three ? 15 : 14, 5, CVIKIP(r.v[j]));
        if (!three) WRBLK(u, 4);
      }
      WREOL(u);
    }
  }
}

}  // namespace torva
