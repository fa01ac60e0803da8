// Equivalent-stiffness file: the secant stiffnesses each pile reached at a
// solved target point, written by the solution (one block per pile) and read
// back into the tables of the linearised piles. The node springs are the
// larger directional secant modulus times the node's tributary length.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/status.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/sections.h"
#include "pile/slot_array.h"
#include "reports/eq_stiffness_file.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

// The node lines of pile i: slots 4..NINCP+4, within the node tables.
int32_t node_count(int32_t i) { return std::clamp(NINCP(KPROP(i)), 0, kNodeSlots - 4) + 1; }

// A record that is missing, short or not the number it should be: the
// file is not the one the solution wrote, and the run ends (status 38)
// naming the file and the record.
void bad_record(int32_t& ISTAT, int64_t rec) {
  if (FILERR.empty()) FILERR = "CANNOT READ " + FEQSTF + ", RECORD " + std::to_string(rec);
  if (ISTAT == status::kOk || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
}

bool all_finite(std::initializer_list<double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Reads the blocks. Returns 0, or the number of the first record that is
// missing or does not fit.
int64_t read_blocks() {
  std::string line;
  bool missing = false;
  auto skip = [&](int32_t k) {
    for (int32_t r = 0; r < k; ++r)
      if (!fio::read_record(kUnitEqStiff, line)) return !(missing = true);
    return true;
  };
  auto read = [&](std::string_view format, fio::Targets t) {
    const fio::ReadStatus s = fio::read_fmt(kUnitEqStiff, format, t);
    missing = s == fio::ReadStatus::kEnd;
    return s == fio::ReadStatus::kOk;
  };
  auto failed = [&] { return fio::records_read(kUnitEqStiff) + (missing ? 1 : 0); };
  // Heading, then the matrix heading and its rows.
  if (!skip(2) ||
      line.find("* EQV. STIFFNESS MATRIX AT ORIGIN *") == std::string::npos)
    return failed();
  const bool plane = NDIMEN == 2;
  if (!skip(plane ? 3 : 6)) return failed();
  for (int32_t i = 1; i <= NPILES; ++i) {
    std::string title;
    int32_t idx = 0;
    if (!read("(A14,I6)", {&title, &idx}) || title != "* PILE GROUP *" || idx != i || !skip(1))
      return failed();
    double p = 0.0, ka = 0.0, kt = 0.0;
    const bool ok = plane ? read("(2E17.8)", {&p, &ka}) : read("(3E17.8)", {&p, &ka, &kt});
    if (!ok || !all_finite({p, ka, kt}) || !skip(1)) return failed();
    EKTOP1(i) = p;
    EKAXIA(i) = ka;
    if (!plane) EKTORS(i) = kt;
    // The node spacing, columns 7 to 22 of its line.
    double h = 0.0;
    if (!read("(6X,E16.8)", {&h}) || !all_finite({h})) return failed();
    const int32_t nn = node_count(i);
    for (int32_t j = 1; j <= nn; ++j) {
      double a = 0.0, b = 0.0;
      const bool r = plane ? read("(23X,E17.8)", {&a}) : read("(23X,2E17.8)", {&a, &b});
      if (!r || !all_finite({a, b})) return failed();
      // A pile row has the one modulus of its plane; a pile in space takes
      // the stiffer of its two directions.
      const double k = plane ? a : std::max(b, a);
      // Tributary length: half a spacing at the head and the tip.
      EKNODE(i, j) = k * (j == 1 || j == nn ? 0.5 * h : h);
    }
  }
  return 0;
}

// The per-pile blocks on the open unit 23: a pile in space writes its
// axial force, axial and torsional stiffness and h, and two moduli per
// node; a pile row its axial force and stiffness, h, and one modulus.
void pile_blocks(bool plane) {
  constexpr int32_t U = kUnitEqStiff;
  const int32_t ntop = plane ? 2 : 3;
  for (int32_t i = 1; i <= NPILES; ++i) {
    fio::write_fmt(U, "('* PILE GROUP *',I6)", {i});
    fio::write_fmt(U, "(7X,'* PILE TOP EQUIVALENT STIFFNESSES')");
    for (int32_t k = 1; k <= ntop; ++k) WRREAL(U, 17, 8, EQKTOP(i, k));
    WREOL(U);
    fio::write_fmt(U, "(7X,'* EQUIVALENT STIFFNESSES ALONG PILE')");
    WRBLK(U, 6);
    WRREAL(U, 16, 8, EQKTOP(i, ntop + 1));
    WREOL(U);
    const int32_t last = node_count(i) + 3;
    for (int32_t k = 4; k <= last; ++k) {
      WRBLK(U, 6);
      WRREAL(U, 16, 8, EQKNOD(i, k, 1));
      WRREAL(U, 17, 8, EQKNOD(i, k, 2));
      if (!plane) WRREAL(U, 17, 8, EQKNOD(i, k, 3));
      WREOL(U);
    }
  }
}

}  // namespace

void EQKOUT() { pile_blocks(false); }

void EQVST2() { pile_blocks(true); }

void RDEQKS(int32_t& ISTAT) {
  if (!fio::open_unit(kUnitEqStiff, FEQSTF, fio::Mode::kRead)) {
    if (FILERR.empty()) FILERR = "CANNOT OPEN " + FEQSTF;
    if (ISTAT == status::kOk || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
    return;
  }
  const int64_t rec = read_blocks();
  if (rec != 0) bad_record(ISTAT, rec);
  fio::close_unit(kUnitEqStiff);
}

}  // namespace torva
