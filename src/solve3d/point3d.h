// What the three-dimensional solution of one point hands from its step loop
// to the completion of the point, and the per-pile analyses both of them run.
#pragma once

#include <cstdint>
#include <vector>

#include "solve3d/solve3d.h"

namespace torva {

// State of one point at the end of its step loop.
struct CapPoint3 {
  int32_t kind = 0;        // 0 a load case, 1 a combination
  int32_t prescribed = 0;  // 1 on the prescribed (specified-point) road
  int32_t step = 0;        // number of the last step
  int32_t outcome = 0;     // 1 the last step converged, -1 it failed, 0 no step ran
  int32_t last_iter = 0;   // number of the last Newton iteration
  double TLAST = 0.0;      // load fraction reached
  double FVFULL[6] = {};   // full cap load of the point at the origin
  double DV[6] = {};       // cap displacement at the origin
  double RV[6] = {};       // force of all piles (and cap) on the cap, last force pass
  double PLOAD[6] = {};    // prescribed road: the load at the origin that the results
                           // pass's state carries (see EQCHK3)
  double SSLAST[36] = {};  // SS of the last iteration, before its symmetrisation
  double PDCOPY[6] = {};   // the point's full prescribed displacements
  double PXYZ[3] = {};     // the specified point (prescribed road)
  int32_t PFLAG[6] = {};   // its flags: 0 displacement given, 1 load given
  double CAPFY = 0.0, CAPFZ = 0.0, CAPPOS = 0.0;  // load the cap's own soil carries along Y, Z; its position
                                                  // at DV (the results pass, see EQCHK3)
  // A flexible cap: the displacement of each pile head (six per pile, global
  // axes) at which the results pass analyses it, instead of the rigid
  // transfer of DV; the cap's own resistance takes no part.
  const double* HEADS = nullptr;
  // The piles' forces and moments at play in the results pass, by which
  // its balance is judged (see EQCHK3).
  CapPlay PLAY;
  // The sizes at play of the loads the piles carry along their length at
  // the point's full load (ALGPL3), at play as the load is.
  CapPlay ALONG;
};

// The per-pile force and stiffness analyses that the solution's passes
// run: SPILE and PHTAN3, or a test's pile doubles (TestSeam).
PileForceFn anl_force();
PileStiffFn anl_stiff();

}  // namespace torva
