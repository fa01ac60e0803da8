// Flexible pile cap: the cap as a plate on the pile-head springs.
#pragma once

namespace torva {

// CAPRUN: solves the load case for the cap load PLOAD (in, six reals at the
// origin) with the plate model of the cap, with its own reports.
void CAPRUN(double* PLOAD);

}  // namespace torva
