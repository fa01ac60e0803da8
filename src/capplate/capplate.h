// Flexible pile cap: the cap as a plate of shell elements on the pile-head
// springs. The plate road writes the plate model of a point (model-only
// mode, KCAPFE = 2) or runs the plate module on a model written earlier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/array.h"

namespace torva {

// CAPRUN: the plate road for the cap load PLOAD (in, six reals at the
// origin, internal units). ISTAT (in-out) := 39 when the plate model fails,
// with its diagnosis; the caller returns at once whatever the outcome.
void CAPRUN(double* PLOAD, int32_t& ISTAT);

// The plate files of a run: named from the input data file's stem in its
// folder, never a file of the run itself.
struct PlateFiles {
  std::string control;  // the plate module's file list
  std::string model;    // plate model file (numeric records)
  std::string keyword;  // plate keyword file
  std::string listing;  // plate listing file
  std::string steps;    // step-data file
  std::string log;      // plate log file
  std::string scratch_element, scratch_elim, scratch_elim2;  // unformatted scratch files
  std::string trace;    // plate trace file
};
// Widest path of a record of the plate module's file list.
inline constexpr size_t kPlatePathWidth = 75;
// PLFILE: the plate files of the run (from FINPUT). ISTAT (out) := 39 when
// a path is wider than the file list's field or names a file of the run.
PlateFiles PLFILE(int32_t& ISTAT);

// FENAME: writes the plate module's file list (keyword, model, listing,
// step-data and log paths, 75 columns each) and returns the paths of the
// model file and the keyword file. ISTAT (out) := 39 on a refused path or a
// file list that cannot be written.
void FENAME(std::string& model, std::string& keyword, int32_t& ISTAT);

// Mesh of the cap plan: NX by NY eight-node elements over the cap length
// (plan x) and width (plan y), rows from the largest y downwards.
struct CapMesh {
  int32_t npoin = 0, nelem = 0;
  std::vector<double> x, y;      // plan coordinates of node n at n - 1
  std::vector<int32_t> nodes;    // eight nodes of element e at 8(e - 1) .. 8e - 1
};
// PLMESH: the mesh for NX, NY >= 1 elements, cap length LEN and width WID,
// first node at (X0, Y0).
CapMesh PLMESH(int32_t NX, int32_t NY, double LEN, double WID, double X0, double Y0);

// FEMDAT: writes the plate model of the point with cap load P (in) to the
// plate model file and the keyword file, in plate axes (plate X along the
// cap's Z, plate Y along its Y). ISTAT (out) := 39 for a cap that gives no
// mesh or a file that cannot be written.
void FEMDAT(const double* P, int32_t& ISTAT);

// CAPFEM: one run of the plate module on the model named by the file list:
// start-up (files, control records, control check, arrays, model), then
// shutdown. ISTAT (out) := 39 with the diagnosis of a failed check, file or
// allocation; every plate file is closed on return.
void CAPFEM(int32_t& ISTAT);

// CAPINP: reads the model file from its element records on into the work
// arrays, echoes it to the plate listing, locates the points given by plan
// coordinates, sets the Gauss rule and runs the mesh check. ISTAT (out) :=
// 39 for an unreadable record, a number out of range, a material without
// thickness or with |nu| >= 1, more pile heads than piles, a pile head or
// spring in no element, or a failed mesh check. A concentrated load in no
// element is skipped with a warning in the listing.
void CAPINP(int32_t& ISTAT);
// LOCPNT: for each of the N points XY(1..2, i) (in: plan x, y), the first
// element holding it in ELEM(i) (0: none) and, when located, its natural
// coordinates in XY (out).
void LOCPNT(int32_t N, Array<double, 2>& XY, Array<int32_t, 1>& ELEM);
// Newton iterations that located the last point LOCPNT located.
extern int32_t LOCITR;
// GAUSPT: the Gauss rule of NGAUS (1 to 3) points in GPPOS, GPWGT.
void GAUSPT();

// LOADVC: adds the external loads at the load factor of TCUR to ELVEC.
// ISTAT (out) := 39 when an element of a distributed load has no positive
// Jacobian determinant.
void LOADVC(int32_t& ISTAT);

// CHECK1: control check of the model's counts before any array is sized.
// Returns true when they pass; else the diagnoses are written.
bool CHECK1();
// CHECK2: mesh and restraint check on the model tables; sets NFRMAX.
// Returns true when they pass; else the diagnoses are written.
bool CHECK2();

// FRSOLV: frontal solution of the plate system from the element matrices
// ELSTM and right-hand sides ELVEC. Restraint code 1 prescribes a variable
// to its fixed value (its reaction K u - f returned in GFORCE), code 2
// solves it freely and returns the fixed value times the solved value in
// GFORCE; every other variable gets its fixed value (or 0) in GFORCE. The
// solution goes to DSDIS; ELNOD is restored on return. ISTAT (out) := 39
// naming the equation on a zero or NaN pivot, or when the working storage
// cannot be had.
void FRSOLV(const Array<double, 2>& FIXVAL, Array<double, 1>& DSDIS, const Array<double, 2>& ELVEC,
            const Array<int32_t, 1>& NODF, Array<double, 1>& GFORCE, const Array<double, 3>& ELSTM,
            const Array<int32_t, 2>& CODF, Array<int32_t, 2>& ELNOD, int32_t& ISTAT);
// Of the last FRSOLV: the most variables active at once, and the number of row values
// kept for the back-substitution (active widths only).
extern int32_t FRWMAX;
extern int64_t FRSTOR;

// ELSTIF: the element pass: tangent matrix of every element (membrane,
// plate, drilling, springs, pile heads) into ELSTM, its internal forces at
// ASDIS + TSDIS taken from ELVEC and the pile-head forces added, and the
// stress matrices of its Gauss points into STRREC. ISTAT (out) := 39 when
// an element's Jacobian determinant is not positive.
void ELSTIF(int32_t& ISTAT);
// GATHEL: adds the element vectors ELV to the nodal vector NODAL (6 per
// node) through the element node lists NODES.
void GATHEL(const Array<double, 2>& ELV, Array<double, 1>& NODAL, const Array<int32_t, 2>& NODES);
// PHCOUP: the pile heads of element e at the element displacement
// uel(1..NEVAB): their tangent into the element matrix, their forces into
// ELVEC(., e). A failed pile solution adds no force.
void PHCOUP(int32_t e, const double* uel);
// PLTOGR, GRTOPL: six components from plate axes to the pile group's axes
// and back (a signed permutation, so forces and displacements alike).
void PLTOGR(const double* plate, double* group);
void GRTOPL(const double* group, double* plate);
// The single-pile services the coupling calls; nullptr (the default) is
// the pile analysis itself. A test may put a pile of its own here.
struct PlatePileServices {
  void (*force)(const int32_t& ip, double* F, const double* u, int32_t& STATUS);
  void (*tangent)(const int32_t& ip, double* K, const double* u, const double* du,
                  const int32_t& ITER, const int32_t& FULL, int32_t& STATUS);
};
extern const PlatePileServices* g_plate_piles;

}  // namespace torva
