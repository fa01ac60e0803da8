// What the driver does with a point after its step loop: the results pass
// and the balance check at the state reached, the failure word, the step of
// the target-deflection search, and the point's report, whose parts it
// calls around its passes in the order the files hold them.
#pragma once

#include <cstdint>

#include "reports/point_report.h"
#include "solve2d/point2d.h"
#include "solve3d/point3d.h"

namespace torva {

// CMPLT3: completes point P (in-out) of the space road after its step
// loop: its passes, the failure word and the target search, and its report
// from the finished point record. PLOAD (in-out) the load at the origin;
// CAPLDO, CAPDSO (out) as for ANAL3D; PDLOAD, PDDISP (in-out) the given
// point loads and displacements, scaled on the prescribed road to the
// fraction reached; the other point data as handed to ANAL3D. ISTAT
// (in-out) the run's status word.
void CMPLT3(CapPoint3& P, int32_t& ISTAT, double* CAPLDO, double* CAPDSO, double* PLOAD,
            double* PDLOAD, double* PDDISP, const double* PDXYZ, const int32_t* PDFLAG);

// CMPLT2: the same for point P (in-out) of a pile row: PO, UO (out) the cap
// load and displacement reported; PL (in-out) the load at the origin; S, D
// (in-out) the given point loads and displacements, scaled to the fraction
// reached on the prescribed road; XY, KDF not read.
void CMPLT2(CapPoint2& P, int32_t& ISTAT, double* PO, double* UO, double* PL, double* S, double* D,
            double* XY, int32_t* KDF);

// TGTADV: advances the target-deflection search for the cap displacement U
// (in, N components): RESP, the new search state TGTST, and the step as
// its report writes it (the returned step's result: 1 the search goes on,
// 0 it ends, -1 it had failed already).
TargetStep TGTADV(const double* U, int32_t n);

}  // namespace torva
