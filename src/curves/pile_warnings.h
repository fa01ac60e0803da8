// Warnings raised on the per-pile path (inside the parallel pile passes).
// Every warning goes through PILWRN: it is written whole while the locks of
// all its files are held, and its count is raised under the same locks, so
// that a reader may take the count as the number of records written.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fio/format.h"

namespace torva {

// PILWRN: one formatted write (format, args) to each of units in turn,
// under the locks of all of them; count (may be nullptr) raised by one
// under the same locks.
void PILWRN(std::initializer_list<int32_t> units, std::string_view format, fio::Args args,
            std::atomic<int32_t>* count = nullptr);

// PWSCR: one curve-limit warning of pile ip to the pile-warning scratch file
// (unit 25): an empty line, the event line and the value line (value label,
// value, limit, force label, force assigned), count raised. Shared by the
// axial and the torsional pile-head responses.
void PWSCR(std::atomic<int32_t>& count, std::string_view event, const int32_t& ip, std::string_view vlabel,
           const double& value, const double& limit, std::string_view flabel, const double& force);

// The curve-limit warnings of the last accepted load step: the counts of the
// force pass (bearing, pull-out, torsion) and the records of the
// pile-warning scratch file. A step whose trial is discarded (its Newton
// iteration did not close) leaves its own warnings there, with values of a
// state that is not the result's: the load-step loops keep the accepted
// step's warnings after each accepted step and put them back after each
// discarded trial, so that only the accepted state's warnings are reported.
struct CurveWarnings {
  int32_t bear = 0, pull = 0, tors = 0;
  std::vector<std::string> records;
};
// keep_curve_warnings: w (out) := the counts and the scratch file's records.
void keep_curve_warnings(CurveWarnings& w);
// restore_curve_warnings: the counts and the scratch file := w (in).
void restore_curve_warnings(const CurveWarnings& w);

// The three-record warning of the tip curves ("**** WARNING ****" and the
// message) to the results file and then the runtime file.
void tip_warning(std::string_view message);

}  // namespace torva
