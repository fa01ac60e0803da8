// What the two-dimensional solution of one point hands from its step loop
// to the report of the point.
#pragma once

#include <cstdint>

#include "capsolve/cap_newton.h"

namespace torva {

// State of one two-dimensional point at the end of its step loop. Cap
// vectors: 1 vertical, 2 horizontal, 3 rotation, at the origin.
struct CapPoint2 {
  int32_t kind = 0;        // 0 a load case, 1 a combination
  int32_t prescribed = 0;  // 1 with loads and displacements given at a point
  int32_t step = 0;        // number of the last step
  int32_t outcome = 0;     // 1 the last step converged, -1 it failed, 0 no step ran
  int32_t last_iter = 0;   // number of the last iteration
  double Tc = 0.0;         // load fraction reached
  double FVFULL[3] = {};   // full cap load at the origin
  double U[3] = {};        // cap displacement at Tc
  double PT[3] = {};       // load applied in the last iteration
  double F[3] = {};        // resisting force of the last force pass, less the cap's own
  double SSLAST[9] = {};   // SS of the last iteration, before its symmetrisation
  double B[6] = {};        // specified point: the piles' force and the given displacements
  double PLOAD[3] = {};    // specified point: the load the results pass's state carries
  double DUV[6] = {};      // specified point: the cap displacement and the constraint forces
  double Hp = 0.0, Hpos = 0.0;  // cap's own horizontal force and its position at U (results pass)
  double XY[2] = {};       // specified point
  int32_t KDF[3] = {};     // its flags: 0 displacement given, 1 load given
  double DCOPY[3] = {};    // its full given displacements
  // Equilibrium of the cap at U under Tc FVFULL, formed after the steps:
  // the largest residual component over the load's scale (-1: not formed),
  // and whether it is within the limit.
  double RES = -1.0;
  bool balanced = true;
  // The sizes at play of the loads the rows carry along their length at
  // the point's full load (ALGPL2), at play as the load is.
  CapPlay ALONG;
};

// CNVDC2: the decision after iteration t.k (in) of a two-dimensional step:
// the first iteration, and the first eleven under soil movement, are never
// judged; a part closes on its relative error, on sizes of 1.0E-10 or
// less, and with KALTOL = 1 on the largest component; a non-finite measure
// never closes; the attempt ends after iteration MAXITF + 1. Returns
// kNewtonNext, kNewtonConverged or kNewtonExhausted. No status.
int32_t CNVDC2(const NewtonTest& t);

// EQCHK2: the equilibrium of point P (in-out) at its final displacement: a
// force pass at P.U with the loads along the piles at P.Tc, the cap's own
// force of that state (P.Hp, P.Hpos, as the point prints them), then P.RES
// and P.balanced (the balance by kind, CAPBLM, within kResidualLimit); the
// point's completion writes the warning of a point out of balance. With
// displacements given at a point, the load is formed from the pass's state
// (P.PLOAD: the given loads where loads are given, the piles' reaction
// where displacements are), so that only the freedoms given a load are
// tested. Not formed for a point of another road without a converged step.
// ISTAT (in-out): the pass's code.
void EQCHK2(CapPoint2& P, int32_t& ISTAT);

// RESPS2: the results pass (KTIMER 1: the rows' results stored) or the
// equivalent-stiffness pass (KTIMER 2) of point P (in-out) at its final
// displacement, with the loads along the piles and the soil movement at
// the fraction reached; KTIMER is left at KTIMER (in). The cap's
// equilibrium is checked in the same pass (EQCHK2) where the point has a
// load to balance; the cap's own force of the state (P.Hp, P.Hpos) is
// formed in any case. Returns P.balanced. ISTAT (in-out): the pass's code.
bool RESPS2(CapPoint2& P, int32_t ktimer, int32_t& ISTAT);

}  // namespace torva
