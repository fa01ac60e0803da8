// Per-pile result scratch file: record layouts, writers, reader and the
// open/close protocol of unit 13.
#include "reports/scratch.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/units.h"
#include "solve3d/solve3d.h"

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
  const double stress = CVOKIP(SET1[kTopStress - 1]);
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
  auto out = [](int32_t c, double v) { return force_column(c) ? CVOKIP(v) : v; };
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

// Records of a pile, one per call of READ (format, targets); the reader
// checks each against the pile counter IP. False, with the failing record
// of the pile (1..8) in REC and the reason in WHY, when one does not read.
template <class ReadFn>
bool parse_pile(int32_t IP, ScratchPile& P, int32_t NDIM, ReadFn read, int32_t& REC, const char*& WHY) {
  // Values of the displacement records; the reaction records add the stress.
  const size_t nd = NDIM == 2 ? 3 : 6;
  fio::ReadStatus rs = fio::ReadStatus::kOk;
  bool same_pile = true;
  int32_t num = 0;
  int32_t rec = 1;
  auto check_pile = [&] {
    same_pile = num == IP;
    return same_pile;
  };
  // Records 1 to 4: the displacements, and the reactions with the stress.
  for (; rec <= 4; ++rec) {
    auto& t = P.top(rec);
    t(7) = 0.0;
    const fio::Target six[] = {&num, &t(1), &t(2), &t(3), &t(4), &t(5), &t(6), &t(7)};
    for (size_t k = nd + 1; k <= 6; ++k) t(static_cast<int32_t>(k)) = 0.0;
    rs = read(kReadTop, std::span<const fio::Target>(six, rec % 2 == 1 ? nd + 1 : nd + 2));
    if (rs != fio::ReadStatus::kOk || !check_pile()) break;
  }
  // Records 5 to 8: the minima, their depths, the maxima, their depths.
  if (rs == fio::ReadStatus::kOk && same_pile) {
    std::vector<fio::Target> row(1 + kResultColumns, fio::Target(&num));
    for (; rec <= 8; ++rec) {
      const bool is_max = rec >= 7;
      auto& v = (rec % 2 == 1) ? (is_max ? P.vmax : P.vmin) : (is_max ? P.dmax : P.dmin);
      std::string& lead = is_max ? P.lead_max : P.lead_min;
      row[0] = rec % 2 == 1 ? fio::Target(&num) : fio::Target(&lead);
      for (int32_t c = 1; c <= kResultColumns; ++c) row[c] = fio::Target(&v(c));
      rs = read(rec % 2 == 1 ? kReadCols : kReadDepths, std::span<const fio::Target>(row.data(), row.size()));
      if (rs != fio::ReadStatus::kOk || (rec % 2 == 1 && !check_pile())) break;
    }
  }
  if (rs == fio::ReadStatus::kOk && same_pile) {
    P.pile = num;
    return true;
  }
  REC = rec;
  WHY = !same_pile                         ? "ANOTHER PILE"
        : rs == fio::ReadStatus::kEnd      ? "END OF FILE"
        : rs == fio::ReadStatus::kShort    ? "SHORT RECORD"
                                           : "DAMAGED RECORD";
  return false;
}

std::string read_failure(int64_t rec, const char* why) {
  return "CANNOT READ " + SCRNAM + ", RECORD " + std::to_string(rec) + ": " + why;
}

bool read_pile_from_file(const int32_t& IP, ScratchPile& P, int32_t& ISTAT, const int32_t& NDIM) {
  const int64_t before = fio::records_read(kUnitPileScratch);
  int32_t rec = 0;
  const char* why = "";
  auto read = [](std::string_view format, std::span<const fio::Target> t) {
    return fio::read_fmt_list(kUnitPileScratch, format, t);
  };
  if (parse_pile(IP, P, NDIM, read, rec, why)) return true;
  // The failing record: the one after the pile's records before it.
  run_file_error(ISTAT, read_failure(before + rec, why));
  return false;
}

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

bool scratch_piles(const int32_t& NPIL, int32_t& ISTAT, std::span<const ScratchPile>& PILES,
                   std::vector<ScratchPile>& KEEP, const int32_t& NDIM) {
  KEEP.clear();
  const size_t n = static_cast<size_t>(std::max(NPIL, 0));
  if (g_held.active && !g_held.open_failed && NDIM == g_held.ndim) {
    // The held piles themselves; the first missing one fails as its read would.
    PILES = std::span<const ScratchPile>(g_held.piles.data(), std::min(n, g_held.piles.size()));
    if (PILES.size() == n) return true;
    run_file_error(ISTAT, g_held.failure.empty() ? "CANNOT READ " + SCRNAM : g_held.failure);
    return false;
  }
  KEEP.reserve(n);
  bool ok = scratch_open_read(ISTAT);
  for (int32_t ip = 1; ok && ip <= NPIL; ++ip) {
    ScratchPile P;
    ok = scratch_read_pile(ip, P, ISTAT, NDIM);
    if (ok) KEEP.push_back(std::move(P));
  }
  scratch_close_read();
  PILES = KEEP;
  return ok;
}

ScratchHeld::ScratchHeld(const int32_t& NPIL, int32_t& ISTAT, const int32_t& NDIM) {
  g_held = Held{};
  g_held.ndim = NDIM;
  std::string text;
  if (!fio::open_unit(kUnitPileScratch, SCRNAM, fio::Mode::kRead)) {
    g_held.open_failed = true;
  } else if (!fio::read_rest(kUnitPileScratch, text)) {
    g_held.failure = read_failure(1, "DAMAGED RECORD");
    fio::close_unit(kUnitPileScratch);
  } else {
    fio::close_unit(kUnitPileScratch);
    // The file's records, a line each ('\r' before the end taken off, as a
    // record read from the file has it).
    std::vector<std::string_view> lines;
    for (std::string_view rest(text); !rest.empty();) {
      const size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    }
    // Each pile's eight records read side by side; the piles are kept up to
    // the first that fails, which names its record as a read in turn would.
    const int32_t n = std::max(NPIL, 0);
    std::vector<ScratchPile> piles(static_cast<size_t>(n));
    std::vector<int32_t> bad(static_cast<size_t>(n), 0);
    std::vector<const char*> why(static_cast<size_t>(n), "");
#pragma omp parallel for schedule(dynamic, 8) num_threads(NTHWRK(n))
    for (int32_t ip = 1; ip <= n; ++ip) {
      size_t at = static_cast<size_t>(ip - 1) * kScratchRecordsPerPile;
      auto read = [&](std::string_view format, std::span<const fio::Target> t) {
        if (at >= lines.size()) return fio::ReadStatus::kEnd;
        std::string_view record = lines[at++];
        return fio::read_fmt_text_list(record, format, t);
      };
      const size_t k = static_cast<size_t>(ip - 1);
      int32_t rec = 0;
      if (!parse_pile(ip, piles[k], NDIM, read, rec, why[k])) bad[k] = rec;
    }
    int32_t good = 0;
    while (good < n && bad[static_cast<size_t>(good)] == 0) ++good;
    if (good < n) {
      const size_t k = static_cast<size_t>(good);
      g_held.failure = read_failure(int64_t{good} * kScratchRecordsPerPile + bad[k], why[k]);
    }
    piles.resize(static_cast<size_t>(good));
    g_held.piles = std::move(piles);
  }
  g_held.active = true;
  // The first table meets the failure first: its status and message now.
  if (g_held.open_failed)
    run_file_error(ISTAT, "CANNOT OPEN " + SCRNAM);
  else if (g_held.piles.size() < static_cast<size_t>(std::max(NPIL, 0)))
    run_file_error(ISTAT, g_held.failure);
}

ScratchHeld::~ScratchHeld() { g_held = Held{}; }

}  // namespace torva
