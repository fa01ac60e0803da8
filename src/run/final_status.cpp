// Final status message, stop notice, summary tail and timings of a run.
#include <string>
#include <vector>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"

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
      {kBelowDeepestLayer, {kErr, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"}},
      {kStopRequested, {"     *** ANALYSIS STOPPED BY USER ***"}},
      {kUnnamed12, {kErr, "    12, UNKNOWN CODE"}},
      {kBelowDeepestLayer2D, {kErr, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE2D"}},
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
  };
  return table;
}

void write_status_message(const int32_t code) {
  fio::write_free(kUnitRuntime, {"    "});
  for (const StatusText& s : status_table()) {
    if (s.code != code) continue;
    for (const char* line : s.lines) fio::write_free(kUnitRuntime, {line});
    // An input data error says what is wrong and where.
    if (code == status::kInputError) fio::write_free(kUnitRuntime, {"    " + INPERR});
    return;
  }
  fio::write_free(kUnitRuntime, {kErr});
  fio::write_free(kUnitRuntime, {"    ", code, ", UNKNOWN CODE"});
}

void write_stop_notice(const int32_t unit) {
  fio::write_free(unit, {"     "});
  fio::write_free(unit, {"     *** ANALYSIS STOPPED BY USER ***"});
}

// Copies the summary scratch file into the summary file, each record cut to
// 120 characters and written without its trailing blanks.
void copy_summary_scratch() {
  if (!fio::open_unit(kUnitSummaryScratch, FLCSUM, fio::Mode::kReadCreate)) return;
  std::string rec;
  while (fio::read_record(kUnitSummaryScratch, rec)) {
    rec.resize(120, ' ');
    const size_t last = rec.find_last_not_of(' ');
    const size_t len = last == std::string::npos ? 1 : last + 1;
    fio::put(kUnitSummary, std::string_view(rec).substr(0, len));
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
  write_status_message(ISTAT);
  fio::flush_unit(kUnitRuntime);
  PRTIME();
  if (ISTAT == status::kStopRequested) {
    write_stop_notice(kUnitResults);
    write_stop_notice(kUnitSummary);
  }
  fio::close_unit(kUnitSummaryScratch);
  fio::write_fmt(kUnitSummary,
                 "(/,/,/,/,17X,\"*****\",5X,\"SUMMARY FOR LOAD CASES AND COMBINATIONS \",5X,\"*****\")");
  copy_summary_scratch();
  // Every unit the run opened is closed here, including the scratch files
  // that the analysis opens itself.
  close_run_units();
}

}  // namespace torva
