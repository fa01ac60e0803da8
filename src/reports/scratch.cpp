// Per-pile result scratch file: record layouts, writers, reader and the
// open/close protocol of unit 13.
#include "reports/scratch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/units.h"

namespace torva {
namespace {

constexpr const char* kFmtDisp = "(5X,I6,6X,1P,6(G12.5,2X))";
constexpr const char* kFmtReact = "(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)";
constexpr const char* kFmtDispPlane = "(5X,I6,6X,1P,3(G12.5,2X))";
constexpr const char* kFmtReactPlane = "(5X,I6,6X,1P,4(G12.5,2X))";
constexpr const char* kFmtCols = "(1X,I8,2X,29(2X,E12.5))";
constexpr const char* kFmtDepths = "(1X,4X,'x(',A2,')',1X,29(3X,F11.4))";

// The readers' layouts: each 14-column field of records 1-4 takes a value
// with the two blanks before it.
constexpr const char* kReadTop = "(5X,I6,4X,7E14.4)";
constexpr const char* kReadCols = "(I9,2X,29(2X,G12.5))";
constexpr const char* kReadDepths = "(1X,4X,A5,1X,29(3X,F11.4))";

void run_file_error(int32_t& ISTAT, const std::string& what) {
  if (FILERR.empty()) FILERR = what;
  if (ISTAT == status::kOk || ISTAT == status::kStopRequested) ISTAT = status::kRunFileError;
}

// The file as a ScratchHeld keeps it: the piles read back whole, in order,
// and the message of the failure that ended the reading ("" when none).
struct Held {
  bool active = false;
  bool open_failed = false;
  std::vector<ScratchPile> piles;
  std::string failure;
  int32_t ndim = 3;
};
Held g_held;

// Holds unit 13 for the records of one writer call unless the calling
// thread holds it already.
class ScratchHold {
 public:
  ScratchHold() {
    if (!fio::holds_unit_lock(kUnitPileScratch)) guard_.emplace(std::initializer_list<int32_t>{kUnitPileScratch});
  }

 private:
  std::optional<fio::RecordGuard> guard_;
};

// One record. A record that does not reach the file is found at the close
// by the count of those that did: the records of a pass whose lines are
// deferred reach the unit only after it, and the file a buffer at a time.
void put_record(std::string_view format, std::span<const fio::Arg> args) {
  fio::write_fmt_list(kUnitPileScratch, format, args);
}

}  // namespace

void scratch_open_write(int32_t& ISTAT) {
  // Thousands of records per pass: handed over a buffer at a time, counted
  // as they reach the file so that a failure still names its record.
  if (!fio::open_unit(kUnitPileScratch, SCRNAM, fio::Mode::kWriteRecords)) {
    // The open failure is kept by the file layer; CHKFIL names the file.
    if (!CHKFIL(ISTAT)) run_file_error(ISTAT, "CANNOT OPEN " + SCRNAM);
  }
}

void scratch_close_write(int32_t& ISTAT) {
  // The records still held go over first. Open but no longer writable: a
  // record failed, the one after the last that reached the file whole.
  fio::flush_unit(kUnitPileScratch);
  const bool failed = fio::unit_open(kUnitPileScratch) && !fio::unit_writable(kUnitPileScratch);
  const int64_t record = fio::records_written(kUnitPileScratch) + 1;
  fio::close_unit(kUnitPileScratch);
  if (failed) run_file_error(ISTAT, "CANNOT WRITE " + SCRNAM + ", RECORD " + std::to_string(record));
  CHKFIL(ISTAT);
}

void scratch_touch(int32_t& ISTAT) {
  if (!fio::open_unit(kUnitPileScratch, SCRNAM, fio::Mode::kReadCreate)) {
    run_file_error(ISTAT, "CANNOT OPEN " + SCRNAM);
    return;
  }
  fio::close_unit(kUnitPileScratch);
}

void scratch_write_top(const int32_t& IP, std::span<const double, 13> SET1,
                       std::span<const double, 13> SET2) {
  const double stress = CVOKIP(SET1[12]);
  const ScratchHold hold;
  for (const std::span<const double, 13> set : {SET1, SET2}) {
    const fio::Arg disp[] = {IP, set[0], set[1], set[2], set[3], set[4], set[5]};
    put_record(kFmtDisp, disp);
    const fio::Arg react[] = {IP,
                              CVOKIP(set[6]),
                              CVOKIP(set[7]),
                              CVOKIP(set[8]),
                              CVOKIP(set[9]),
                              CVOKIP(set[10]),
                              CVOKIP(set[11]),
                              stress};
    put_record(kFmtReact, react);
  }
}

void scratch_write_top_plane(const int32_t& IP, const double* GD, const double* GR, const double& S,
                             const double* LD, const double* LR) {
  const double stress = CVOKIP(S);
  const ScratchHold hold;
  for (const auto& [d, r] : {std::pair{GD, GR}, std::pair{LD, LR}}) {
    const fio::Arg disp[] = {IP, d[0], d[1], d[2]};
    put_record(kFmtDispPlane, disp);
    const fio::Arg react[] = {IP, CVOKIP(r[0]), CVOKIP(r[1]), CVOKIP(r[2]), stress};
    put_record(kFmtReactPlane, react);
  }
}

void scratch_write_extremes(const int32_t& IP, const ColumnExtremes& E) {
  const std::string label(unit_label(kLabLayoutShort));
  // Columns 9 to 23 are moments, shears, soil reactions, the axial force,
  // the stress, rigidities and distributed loads: force-based.
  auto out = [](int32_t c, double v) { return c >= 9 && c <= 23 ? CVOKIP(v) : v; };
  std::vector<fio::Arg> vals(1 + kResultColumns, fio::Arg(0));
  const ScratchHold hold;
  for (const bool is_max : {false, true}) {
    const auto& v = is_max ? E.vmax : E.vmin;
    const auto& d = is_max ? E.dmax : E.dmin;
    vals[0] = fio::Arg(IP);
    for (int32_t c = 1; c <= kResultColumns; ++c) vals[c] = fio::Arg(out(c, v(c)));
    put_record(kFmtCols, vals);
    vals[0] = fio::Arg(std::string_view(label));
    for (int32_t c = 1; c <= kResultColumns; ++c) vals[c] = fio::Arg(CVO12(d(c)));
    put_record(kFmtDepths, vals);
  }
}

bool scratch_open_read(int32_t& ISTAT) {
  if (g_held.active && !g_held.open_failed) return true;
  if (!g_held.active && fio::open_unit(kUnitPileScratch, SCRNAM, fio::Mode::kRead)) return true;
  run_file_error(ISTAT, "CANNOT OPEN " + SCRNAM);
  return false;
}

namespace {

bool read_pile_from_file(const int32_t& IP, ScratchPile& P, int32_t& ISTAT, const int32_t& NDIM);

}  // namespace

bool scratch_read_pile(const int32_t& IP, ScratchPile& P, int32_t& ISTAT, const int32_t& NDIM) {
  if (!g_held.active) return read_pile_from_file(IP, P, ISTAT, NDIM);
  const size_t k = static_cast<size_t>(IP - 1);
  if (IP >= 1 && k < g_held.piles.size() && NDIM == g_held.ndim) {
    P = g_held.piles[k];
    return true;
  }
  run_file_error(ISTAT, g_held.failure.empty() ? "CANNOT READ " + SCRNAM : g_held.failure);
  return false;
}

void scratch_close_read() {
  if (!g_held.active) fio::close_unit(kUnitPileScratch);
}

ScratchHeld::ScratchHeld(const int32_t& NPIL, int32_t& ISTAT, const int32_t& NDIM) {
  g_held = Held{};
  g_held.ndim = NDIM;
  if (!fio::open_unit(kUnitPileScratch, SCRNAM, fio::Mode::kRead)) {
    g_held.open_failed = true;
  } else {
    g_held.piles.reserve(static_cast<size_t>(std::max(NPIL, 0)));
    ScratchPile P;
    for (int32_t ip = 1; ip <= NPIL; ++ip) {
      // The first failure's message, kept for the tables that meet it; the
      // caller's word gets it as the first table's read would give it.
      const std::string before = FILERR;
      FILERR.clear();
      int32_t st = 0;
      const bool ok = read_pile_from_file(ip, P, st, NDIM);
      g_held.failure = FILERR;
      FILERR = before;
      if (!ok) break;
      g_held.piles.push_back(P);
    }
    fio::close_unit(kUnitPileScratch);
  }
  g_held.active = true;
  // The first table meets the failure first: its status and message now.
  if (g_held.open_failed)
    run_file_error(ISTAT, "CANNOT OPEN " + SCRNAM);
  else if (g_held.piles.size() < static_cast<size_t>(std::max(NPIL, 0)))
    run_file_error(ISTAT, g_held.failure);
}

ScratchHeld::~ScratchHeld() { g_held = Held{}; }

namespace {

bool read_pile_from_file(const int32_t& IP, ScratchPile& P, int32_t& ISTAT, const int32_t& NDIM) {
  // Values of the displacement records; the reaction records add the stress.
  const size_t nd = NDIM == 2 ? 3 : 6;
  fio::ReadStatus rs = fio::ReadStatus::kOk;
  bool same_pile = true;
  int32_t num = 0;
  auto check_pile = [&] {
    same_pile = num == IP;
    return same_pile;
  };
  // Records 1 to 4: the displacements, and the reactions with the stress.
  for (int32_t rec = 1; rec <= 4 && rs == fio::ReadStatus::kOk && same_pile; ++rec) {
    auto& t = P.top(rec);
    t(7) = 0.0;
    const fio::Target six[] = {&num, &t(1), &t(2), &t(3), &t(4), &t(5), &t(6), &t(7)};
    for (size_t k = nd + 1; k <= 6; ++k) t(static_cast<int32_t>(k)) = 0.0;
    rs = fio::read_fmt_list(kUnitPileScratch, kReadTop, std::span(six, rec % 2 == 1 ? nd + 1 : nd + 2));
    if (rs == fio::ReadStatus::kOk) check_pile();
  }
  // Records 5 to 8: the minima, their depths, the maxima, their depths.
  std::vector<fio::Target> row(1 + kResultColumns, fio::Target(&num));
  for (int32_t rec = 5; rec <= 8 && rs == fio::ReadStatus::kOk && same_pile; ++rec) {
    const bool is_max = rec >= 7;
    auto& v = (rec % 2 == 1) ? (is_max ? P.vmax : P.vmin) : (is_max ? P.dmax : P.dmin);
    std::string& lead = is_max ? P.lead_max : P.lead_min;
    row[0] = rec % 2 == 1 ? fio::Target(&num) : fio::Target(&lead);
    for (int32_t c = 1; c <= kResultColumns; ++c) row[c] = fio::Target(&v(c));
    rs = fio::read_fmt_list(kUnitPileScratch, rec % 2 == 1 ? kReadCols : kReadDepths, row);
    if (rs == fio::ReadStatus::kOk && rec % 2 == 1) check_pile();
  }
  if (rs == fio::ReadStatus::kOk && same_pile) {
    P.pile = num;
    return true;
  }
  const char* why = !same_pile                         ? "ANOTHER PILE"
                    : rs == fio::ReadStatus::kEnd      ? "END OF FILE"
                    : rs == fio::ReadStatus::kShort    ? "SHORT RECORD"
                                                       : "DAMAGED RECORD";
  // At the end of the file the missing record is the one after the last read.
  const int64_t rec = fio::records_read(kUnitPileScratch) + (rs == fio::ReadStatus::kEnd ? 1 : 0);
  run_file_error(ISTAT, "CANNOT READ " + SCRNAM + ", RECORD " + std::to_string(rec) + ": " + why);
  return false;
}

}  // namespace

}  // namespace torva
