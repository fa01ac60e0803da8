// Final status message, stop notice, summary tail and timings of a run.
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/tables_options.h"

namespace torva {
namespace {

constexpr const char* kErr = "    * ERROR IN ANALYSIS *";
constexpr const char* kBeyond = "    CURRENT DEPTH IS BEYOND THE EXTENT";

struct StatusText {
  int32_t code;
  std::vector<const char*> lines;
};

const std::vector<StatusText>& status_table() {
  using namespace status;
  static const std::vector<StatusText> table = {
      {kOk, {"    ANALYSIS COMPLETED"}},
      {kLateralNoClosure, {kErr, "    1, UNKNOWN CODE"}},
      {kUnnamed2, {kErr, "    2, UNKNOWN CODE"}},
      {kBelowDeepestLayer, {kErr, "    A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER"}},
      {kStopRequested, {"     *** ANALYSIS STOPPED BY USER ***"}},
      {kUnnamed12, {kErr, "    12, UNKNOWN CODE"}},
      {kBelowDeepestLayer2D, {kErr, "    A PILE EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER"}},
      {kCapSingular, {kErr, "    DETERMINANT OF STIFFNESS MATRIX IS ZERO"}},
      {kWeakRockZeroStrength, {kErr, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
      {kBeyondGamma, {kErr, kBeyond, "    OF INPUT CURVE FOR UNIT WEIGHT"}},
      {kBeyondCohesion, {kErr, kBeyond, "    OF INPUT CURVE FOR COHESION"}},
      {kBeyondPhi, {kErr, kBeyond, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {kBeyondSideFriction, {kErr, kBeyond, "    OF INPUT CURVE FOR SIDE FRICTION"}},
      {kBeyondTipResistance, {kErr, kBeyond}},
      {kBeyondStrengthPhi, {kErr, kBeyond, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {kSiltZeroPhi, {kErr, "    SILT, THE FRICTION ANGLE IS ZERO"}},
      {kSiltSlopeAbovePhi, {kErr, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {kSandZeroPhi, {kErr, "    SAND, THE FRICTION ANGLE IS ZERO"}},
      {kSandSlopeAbovePhi, {kErr, "    SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {kLsZeroE50, {kErr, "     LS CURVE, E50 VALUE IS ZERO"}},
      {kLsZeroCohesion, {kErr, "      LS CURVE, COHESION VALUE IS ZERO"}},
      {kTorqueZeroE50, {kErr, "     TORQUE CURVE, E50 VALUE IS ZERO"}},
      {kTorqueZeroCohesion, {kErr, "     TORQUE CURVE, COHESION VALUE IS ZERO"}},
      {kAxialNoConvergence, {kErr, "     CONVERGENCE ERROR, ", "     WHILE COMPUTING AXIAL FORCES ALONG PILE"}},
      {kInputError, {kErr, "    ERROR IN INPUT DATA FILE"}},
      {kRunFileError, {kErr, "    ERROR ON A RUN FILE"}},
      {kPlateModel, {kErr, "    ERROR IN PLATE MODEL OF THE PILE CAP"}},
  };
  return table;
}

void write_status_message(const int32_t unit, const int32_t code) {
  fio::write_free(unit, {"    "});
  for (const StatusText& s : status_table()) {
    if (s.code != code) continue;
    for (const char* line : s.lines) fio::write_free(unit, {line});
    // An input data error says what is wrong and where; a run-file error
    // which file failed and how; a plate-model error its diagnosis.
    if (code == status::kInputError) fio::write_free(unit, {"    " + INPERR});
    if (code == status::kInputError && !INPHNT.empty()) fio::write_free(unit, {"    " + INPHNT});
    if (code == status::kRunFileError) fio::write_free(unit, {"    " + FILERR});
    if (code == status::kPlateModel) fio::write_free(unit, {"    " + PLTERR});
    // A member below the profile: which one, how deep, and the deepest layer.
    if ((code == status::kBelowDeepestLayer || code == status::kBelowDeepestLayer2D) && !DEPERR.empty())
      fio::write_free(unit, {"    " + DEPERR});
    return;
  }
  fio::write_free(unit, {kErr});
  fio::write_free(unit, {"    ", code, ", UNKNOWN CODE"});
}

void write_stop_notice(const int32_t unit) {
  fio::write_free(unit, {"     "});
  fio::write_free(unit, {"     *** ANALYSIS STOPPED BY USER ***"});
}

// Copies the summary scratch file into the summary file, each record whole
// (the effects rows run to 10 + 12 characters per active column) and without
// its trailing blanks; a blank record keeps one blank.
void copy_summary_scratch() {
  // A run refused before its files were opened has no summary to complete.
  if (!fio::unit_open(kUnitSummary)) return;
  if (!fio::open_unit(kUnitSummaryScratch, FLCSUM, fio::Mode::kReadCreate)) return;
  std::string rec;
  while (fio::read_record(kUnitSummaryScratch, rec)) {
    const size_t last = rec.find_last_not_of(' ');
    fio::put(kUnitSummary, last == std::string::npos ? std::string_view(" ")
                                                      : std::string_view(rec).substr(0, last + 1));
    WREOL(kUnitSummary);
  }
}

}  // namespace

void PRTIMP(const int32_t& mode) {
  const double t = mode == 1 ? TELAPS : TCASE;
  const char* label = "     Execution Time    :";
  if (t < 1.0) {
    fio::write_fmt(kUnitRuntime, "(A,I5,A)", {label, static_cast<long long>(t * 1000.0), " ms"});
  } else {
    const long long s = static_cast<long long>(t);
    const long long ms = static_cast<long long>((t - static_cast<double>(s)) * 1000.0);
    if (t < 60.0) {
      fio::write_fmt(kUnitRuntime, "(A,I5,A4,I5,A)", {label, s, "sec", ms, " ms"});
    } else if (t < 3600.0) {
      fio::write_fmt(kUnitRuntime, "(A,I5,A,I5,A,I5,A)",
                     {label, s / 60, " min", s % 60, " sec", ms, " ms"});
    } else {
      fio::write_fmt(kUnitRuntime, "(A,I8,A,I5,A,I5,A,I5,A)",
                     {label, (s / 60) / 60, " hr", (s / 60) % 60, " min", s % 60, " sec", ms, " ms"});
    }
  }
  fio::write_fmt(kUnitRuntime, "(A,I3,A,I2)",
                 {"     Number Processors :", mode == 0 ? NTHCAS : NTHRUN, "/", NPROCS});
  if (mode == 0) {
    TSERIA = TCASE - TPARAL - TPRINT;
    fio::write_fmt(kUnitRuntime, "(A,F10.3,A)", {"     Serial processing :", TSERIA, " sec"});
    fio::write_fmt(kUnitRuntime, "(A,F10.3,A)", {"     Paral. processing :", TPARAL, " sec"});
    fio::write_fmt(kUnitRuntime, "(A,F10.3,A)", {"     Print. processing :", TPRINT, " sec"});
  }
}

void PRTIME() { PRTIMP(1); }

void ENDRUN(const int32_t& ISTAT) {
  // The results and summary files are completed first and every report is
  // handed to the system, so that a report lost on the way (a full disk, a
  // failed write) turns the message into status 38 instead of a completion.
  if (ISTAT == status::kStopRequested) {
    write_stop_notice(kUnitResults);
    write_stop_notice(kUnitSummary);
  }
  fio::close_unit(kUnitSummaryScratch);
  fio::write_fmt(kUnitSummary,
                 "(/,/,/,/,17X,\"*****\",5X,\"SUMMARY FOR LOAD CASES AND COMBINATIONS \",5X,\"*****\")");
  copy_summary_scratch();
  for (int32_t unit = kUnitRuntime; unit <= kUnitAxialGen; ++unit) fio::flush_unit(unit);
  int32_t code = ISTAT;
  CHKFIL(code);

  // The message goes to the runtime file, or to the results file when the
  // runtime file is the one that cannot be written.
  const int32_t unit = fio::unit_writable(kUnitRuntime) ? kUnitRuntime : kUnitResults;
  write_status_message(unit, code);
  fio::flush_unit(unit);
  PRTIME();
  const auto warnings = static_cast<int32_t>(fio::records_marked(kUnitRuntime));
  const int32_t input_warnings = NWRNIN < 0 ? warnings : NWRNIN;
  // Every unit the run opened is closed here, including the scratch files
  // that the analysis opens itself.
  close_run_units();

  // A failure met only by the last close: the message already written is
  // followed by the run-file error, appended to the runtime file.
  const int32_t before = code;
  if (CHKFIL(code) && code != before) {
    if (fio::open_unit(kUnitRuntime, FRUNTM, fio::Mode::kAppend)) {
      write_status_message(kUnitRuntime, code);
      fio::close_unit(kUnitRuntime);
    }
    fio::take_file_faults();
  }
  // The front end that follows the progress file learns how the run ended,
  // how many warnings the runtime file holds and at how many points piles
  // passed an end of their axial curve (a point that balances with piles
  // carrying nothing, or only their curve's last load, is no sound result)
  // without reading a message.
  write_progress("(I4,6I6,I2,' - ANALYSIS ENDED: STATUS, INPUT WARNINGS, ANALYSIS WARNINGS,',"
                 "' PILES BEYOND AXIAL CURVE IN BEARING, POINTS, IN PULL-OUT, POINTS, CURVE ENDS HELD',/)",
                 {code, input_warnings, warnings - input_warnings, NAXBRG, NPTBRG, NAXPUL, NPTPUL,
                  KCRVMX == 1 ? 1 : 0});
}

}  // namespace torva
