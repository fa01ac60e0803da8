// The engine's test controls: one record of the processor count, the
// doubles and hooks that stand in for or watch a piece of the solution, and
// the countdowns that make the n-th call of a routine fail. Only the tests'
// copy of the engine carries the record (TORVA_TEST_SEAM); in the library
// and the runner seam() is a record of defaults known at compile time, so
// every read below folds to a constant and its branch to nothing.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

// The records some controls take or stand in for, declared where their
// layers define them.
struct CapPoint3;
struct CapPoint2;
struct PlatePileServices;
struct TableMemory;

struct TestSeam {
  // Processor count of the passes over the piles instead of the runtime's
  // (0: the runtime's). Taken as is, so that a test forces a team on a
  // small group.
  int32_t nproc = 0;

  // Countdowns: when > 0, the n-th call from now fails (seam_fires).
  int32_t alloc_fail = 0;   // table allocation: as if memory ran out
  int32_t stop_poll = 0;    // stop poll: as if the front end had written 1
  // The plate factor's n-th supernode: a stop poll whatever the clock says,
  // as if the front end had written 1.
  int32_t plate_factor_stop = 0;
  int32_t echotz_fail = 0;  // ECHOTZ: sets ISTAT := echotz_status, no point
  int32_t echotz_status = 0;
  int32_t echotq_fail = 0;  // ECHOTQ: sets ISTAT := echotq_status, no point
  int32_t echotq_status = 0;
  int32_t plate_flex_fail = 0;  // the plate's flexibility at the heads: its storage runs out

  // The per-pile force and stiffness analyses of the space solution's
  // passes (nullptr: SPILE and PHTAN3).
  void (*pile_force)(const int32_t& ip, double* FH, const double* UH, int32_t& ISTAT) = nullptr;
  void (*pile_stiff)(const int32_t& ip, double* K, const double* UH, const double* DU,
                     const int32_t& ITER, const int32_t& KFULL, int32_t& ISTAT) = nullptr;
  // The single-pile services of the plate's coupling (nullptr: the pile
  // analysis itself).
  const PlatePileServices* plate_piles = nullptr;
  // The plate's flexibility at the heads is not formed, whatever the
  // heads: products with the head Jacobian by solves, every mismatch from
  // the plate's field.
  bool plate_no_flex = false;
  // The lateral pile solution runs every solution of its allowance: an
  // iteration that stands still is not ended where it stands, and a head
  // to stay at rest is followed there from rest.
  bool llp_uncut = false;
  // A hinged pile state whose exact tangent has no inverse ends the lateral
  // pile solution's iteration, as a mechanism's does, instead of taking the
  // secant system's solution.
  bool llp_no_hinge_secant = false;
  // An iteration past a singular hinge tangent is not judged on its
  // progress: it runs its allowance, following and cold retry included.
  bool llp_untried = false;
  // Products with the plate's head Jacobian that one Newton step may make
  // (0: the road's own limit; a positive value lowers it).
  int32_t plate_krylov = 0;
  // The two-dimensional group's force and tangent at a cap displacement
  // (nullptr: FVEC2D, STF2D).
  void (*group_force2)(const double* U, double* F, int32_t& ISTAT) = nullptr;
  void (*group_stiff2)(const double* U, double* K, int32_t& ISTAT) = nullptr;
  // The point solution the driver calls (nullptr: the run's road).
  void (*point_solver)(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO,
                       double* CAPDSO, double* PLOAD, double* PDLOAD, double* PDDISP,
                       double* PDXYZ, int32_t* PDFLAG) = nullptr;

  // Hooks (nullptr: none). The step hooks see every step attempt of the
  // space (step3) and plane (step2) solutions as it ends; a point hook
  // takes the point in place of its report. plate_model is called with a
  // point's plate model (its records, in-out) after it is written, before
  // it is solved.
  void (*step3)(int32_t step, double target, int32_t converged, int32_t iters,
                double TLAST) = nullptr;
  void (*step2)(int32_t step, double target, int32_t converged, int32_t iters,
                double TLAST) = nullptr;
  void (*point3)(const CapPoint3& P) = nullptr;
  void (*point2)(const CapPoint2& P) = nullptr;
  void (*plate_model)(std::string& model) = nullptr;

  // Where large tables come from (nullptr: the engine's own mappings): a
  // harness that runs many runs per second under a memory checker serves
  // them from mappings of its own. Set before the first run.
  const TableMemory* table_memory = nullptr;
};

#ifdef TORVA_TEST_SEAM
inline TestSeam g_test_seam;
inline const TestSeam& seam() { return g_test_seam; }
// Counts the countdown C down; true when this call is the n-th.
inline bool seam_fires(int32_t TestSeam::*c) {
  int32_t& n = g_test_seam.*c;
  return n > 0 && --n == 0;
}
#else
// Inlined even without optimisation, so that no build of the library holds
// a routine of the record.
[[gnu::always_inline]] constexpr TestSeam seam() { return TestSeam{}; }
[[gnu::always_inline]] constexpr bool seam_fires(int32_t TestSeam::*) { return false; }
#endif

}  // namespace torva
