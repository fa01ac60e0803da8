// Units of the plate files and the plate module's file helpers (used only
// inside the plate module).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fio/format.h"
#include "fio/units.h"

namespace torva {

enum PlateUnit : int32_t {
  kUnitPlateControl = 40,
  kUnitPlateModel = 41,
  kUnitPlateKeyword = 42,
  kUnitPlateListing = 43,
  kUnitPlateSteps = 44,
  kUnitPlateLog = 45,
  kUnitPlateScrElement = 46,
  kUnitPlateScrElim = 47,
  kUnitPlateScrElim2 = 48,
  kUnitPlateTrace = 49,
  kUnitPlateRecords = 50,  // the model's records in memory, as FEMDAT forms them
};

// Opens a plate file; on failure ISTAT := 39 naming the file (what) and
// its path, and the run's own file-failure record is left untouched.
bool plate_open(int32_t unit, const std::string& path, fio::Mode mode, const char* what,
                int32_t& ISTAT);
// Closes every plate unit; a plate file whose writing failed sets ISTAT :=
// 39 naming it, unless ISTAT is already non-zero.
void plate_close_all(int32_t& ISTAT);
// PLSTRT: the module's start-up up to its arrays: the files of the file
// list, the title, the control and time-stepping records of the model
// MODEL (in, its records in memory; the model file named in the list is
// its report), the control check, the arrays and the model's tables
// (CAPINP). ISTAT (out) := 39 on any failure.
void PLSTRT(const std::string& MODEL, int32_t& ISTAT);

}  // namespace torva
