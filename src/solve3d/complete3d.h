// The results pass of a three-dimensional point after its step loop and the
// cap's equilibrium after it; the point's report (reports/point_report.h)
// writes what they leave.
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"
#include "solve3d/point3d.h"

namespace torva {

// Balance of the last results pass of a point: the residual
// TLAST FVFULL + force (the prescribed road: PLOAD + force) judged by kind
// (CAPBLM: forces against the forces at play, moments against the moments
// at play); -1 when none was formed.
extern double RESCAP;
// The largest RESCAP of the run's points so far (-1 before the first);
// cleared when the analysis of a run starts.
extern double RESRUN;

// LOADAT: loads along the piles and the soil-movement profile at fraction
// T (in), so that a results pass sees the state the point was solved for.
void LOADAT(double t);

// RESPS3: the results pass (KTIMER 1: the piles' results stored) or the
// estimation pass (KTIMER 2: their secant stiffnesses) of point P (in-out:
// RV the force of the piles on the cap) at its final displacement, with
// the loads along the piles at the fraction reached; KTIMER is left at
// KTIMER (in). ISTAT (in-out): the pass's code.
void RESPS3(CapPoint3& P, int32_t ktimer, int32_t& ISTAT);

// EQCHK3: the cap's equilibrium after RESPS3 (in-out P; its cap's own
// resistance from the pass's state, which is also the one P keeps for the
// report: CAPFY, CAPFZ, CAPPOS): RESCAP and RESRUN; true when the cap
// balances the load carried, or no test applies (a status set; RESCAP then
// -1). On the prescribed road the load carried is formed from the pass's
// state (P.PLOAD, out: the given loads where loads are given, the piles'
// reaction where displacements are), so that only the freedoms given a
// load are tested. ISTAT (in-out): the cap force's code.
bool EQCHK3(CapPoint3& P, int32_t& ISTAT);

}  // namespace torva
