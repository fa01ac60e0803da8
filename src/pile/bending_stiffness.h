// Secant flexural rigidity of the pile nodes from moment-curvature data, and
// the plastic-hinge marker of each node, for one lateral direction. Reads the
// moment-curvature tables and the section lookups; writes only the caller's arrays.
#pragma once

#include <cstdint>

#include "pile/slot_array.h"

namespace torva {

// Section data of pile IP at its node slots as EIMPHI reads them, looked up
// once for a solve: the lookups search the property's sections, which a
// Newton iteration would otherwise do at every node of every evaluation.
struct NodeSections {
  int32_t ip = 0;     // the pile they belong to (0: none)
  SlotInt set[2];     // moment-curvature set of each direction (0: none)
  SlotInt nonlinear;  // elastic-perfectly plastic where no set applies
  SlotReal mn[2];     // nominal moment of each direction
  SlotReal cur[2];    // yield curvature of each direction
};
void node_sections(const int32_t& IP, NodeSections& NS);

// EIMPHI: for pile IP and direction IDIR (0: the y solution, bending about z;
// 1: the z solution, bending about y), the rigidity of every node slot
// 4..NINCP+4 at the curvature of the deflections Y (slots 3..NINCP+5), at the
// axial load AXL (all in). EI (in/out): kept where no data applies. HINGE
// (out): 1 at a node past its yield point; left as it was on the table path.
// ET (out, when given): the tangent rigidity dM/dcurvature of every node of
// the same moment-curvature relation M = EI * curvature, on the piece of
// the data that holds the curvature (EI itself where no data applies; zero
// on the flat branch past a yield point). NS (when given and of pile IP):
// the section data of its nodes, read instead of looked up. No status.
void EIMPHI(const int32_t& IP, const int32_t& IDIR, const double& AXL, SlotReal& EI, const SlotReal& Y,
            SlotInt& HINGE, SlotReal* ET = nullptr, const NodeSections* NS = nullptr);

// MPHSEL: rigidity of one node from the yield points of set KSET at zero
// axial load and the node's curvature PHI (signed when KNSYM = 1). IP and
// AXL are not used. EI (in/out): kept when the set has no curve or the
// secant has no divisor. HINGE (out). ET (out, when given): the slope
// dM/dcurvature there (the secant below yield, zero past it). No status.
void MPHSEL(const int32_t& IP, const int32_t& KSET, const double& AXL, const double& PHI, double& EI,
            int32_t& HINGE, double* ET = nullptr);

// MPHMRK: the moment-curvature sets (table path) whose curves the
// curvatures of pile IP's deflections Y (bending about z) and Z (about y;
// null in the plane) pass beyond their last point at the axial load AXL
// (all in), where the rigidity is the last point's secant: marked in the
// pile's row of MPPAST (out, cleared first). For the results pass, at the
// closing deflections. No status.
void MPHMRK(const int32_t& IP, const double& AXL, const SlotReal& Y, const SlotReal* Z);

// MPHWRN: after a results pass over piles 1..NP (in), one warning per set
// that MPHMRK marked, in set order, naming the set, the piles that passed
// it and the first of them, on the results and the runtime file; the rows
// of MPPAST cleared. No status.
void MPHWRN(const int32_t& NP);

}  // namespace torva
