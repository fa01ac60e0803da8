// Analysis driver over the load cases and load combinations.
#pragma once

#include <cstdint>

namespace torva {

// ANADRV: writes the opening banners, then analyses every load case and
// every combination in input order (heading, control block, load at the cap
// origin, the solved step) with progress lines, stop polls and time lines,
// the envelope reports, and at the end the requested p-y curves (PYREQ, in,
// the p-y print request) and the graphics data file. ISTAT (out): 4 on a
// stop request, else the status of a failed solution or of the input.
void ANADRV(const int32_t& PYREQ, int32_t& ISTAT);

// The solution of one step as the driver calls it (the arguments of ANAL3D).
using StepSolverFn = void (*)(const int32_t& kind, int32_t& pyword, int32_t& ISTAT,
                              double* CAPLDO, double* CAPDSO, double* PLOAD, double* PDLOAD,
                              double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// ANLSTP: the step solution the driver calls; nullptr (the default) is
// the run's road (STPSOL). Tests hand in a recording double.
void ANLSTP(StepSolverFn fn);
// STPSOL: the road of the run's points: ANAL2D in two dimensions, else
// CAPRUN for the plate model of the cap (KCAPFE > 0), else ANAL3D.
StepSolverFn STPSOL();

}  // namespace torva
