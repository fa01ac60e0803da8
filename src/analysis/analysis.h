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

// The solution of one point as the driver calls it: the point of kind (in:
// 0 a load case, 1 a combination) for the load PLOAD at the origin or the
// specified point (PDLOAD, PDDISP, PDXYZ, PDFLAG), solved and then
// reported; CAPLDO, CAPDSO (out) the cap load and displacement reported.
using StepSolverFn = void (*)(const int32_t& kind, int32_t& pyword, int32_t& ISTAT,
                              double* CAPLDO, double* CAPDSO, double* PLOAD, double* PDLOAD,
                              double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// SOLPT3: the point in three dimensions: ANAL3D's step loop, then CMPLT3's
// report of the record it hands back.
void SOLPT3(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// SOLPT2: the point in two dimensions: ANAL2D's step loop, then CMPLT2's
// report of the record it hands back.
void SOLPT2(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// SOLPTP: the point on the plate model of the cap: CAPRUN's solution, then
// CMPLT3's report of the record it hands back.
void SOLPTP(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// STPSOL: the road of the run's points: SOLPT2 in two dimensions, else
// SOLPTP for the plate model of the cap (KCAPFE > 0), else SOLPT3.
StepSolverFn STPSOL();

}  // namespace torva
