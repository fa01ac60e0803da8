// The load vectors of the analysis driver and the points of a load case:
// shared by the driver (cases and combinations) and the point loop.
#pragma once

#include <cstdint>

namespace torva {

// The load vectors of the step being solved and of its point, and the
// specified-point data of a case given at a point.
struct DriverLoads {
  double PLOAD[6], PREF[6], PDLOAD[6], PDDISP[6], PDDREF[6], PDXYZ[6];
  int32_t PDFLAG[6];
  double CAPLDO[6], CAPDSO[6];
  // The reference load of a point in two parts: the case's own load at the
  // origin, and the pile-head forces of the axial components of its
  // distributed loads (a pushover point scales them by different flags).
  double PREFC[6], PREFD[6];
  int32_t NDOF = 6;
};

// PREF := PLOAD (PREFC := PC, PREFD := PD, when given), the in-plane moment
// moved into component 3 in two dimensions; at_point: likewise the
// specified displacements and flags of a case given at a point.
void take_reference(DriverLoads& L, bool at_point, const double* PC = nullptr,
                    const double* PD = nullptr);

// One call of the step solution: kind 0 a load case, 1 a combination; the
// soil-movement profile of case ncase scaled first. ISTAT (out) its status.
void call_solver(DriverLoads& L, int32_t kind, int32_t ncase, int32_t& ISTAT);

// CHKPTS: ISTAT := 37 (input error naming the case) for the first analysed
// load case that asks for both pushover points and cap-estimation points,
// or that is given at a specified point (KLTYPE 1) and asks for the
// estimation by degree of freedom (options 1 to 10).
void CHKPTS(int32_t& ISTAT);

// The points of load case i (its control block set): set-up, load
// preamble, every point with its steps. Returns false when the driver is
// to return (ISTAT: a failed solution, or an input error of the case).
bool run_case_points(DriverLoads& L, int32_t i, int32_t& ISTAT);

}  // namespace torva
