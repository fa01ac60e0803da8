// Flexible pile cap: the cap as a plate of shell elements on the pile-head
// springs. The plate road writes the plate model of a point (model-only
// mode, KCAPFE = 2) or runs the plate module on a model written earlier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/array.h"

namespace torva {

struct CapPoint3;

// How a point of the plate road ends: P to be reported; the point ends
// here (model only, a status set); a point the plate does not solve (why
// names it); a point that carried nothing. The report layer writes the
// warnings and status lines of the last two.
enum class PlateOutcome { kSolved, kEnded, kNotSolved, kNothingCarried };

// CAPRUN: the plate road for point kind (in: 0 a load case, 1 a
// combination) with cap load PLOAD (in, six reals at the origin, internal
// units). Model-only mode writes the point's plate model and ends the
// point (kEnded); plate-analysis mode forms it, solves it and fills P
// (out), the record the rigid cap's report takes (CMPLT3), with the
// plate's displacement at the origin (the rigid motion that best fits
// it) and that of each pile head; a point that carried nothing ends
// kNothingCarried. WHY (out)
// names what the plate does not solve (kNotSolved), else nullptr.
// ISTAT (in-out) := 39 when the plate model fails, with its diagnosis, or
// the code a pile analysis returned.
PlateOutcome CAPRUN(const int32_t& kind, double* PLOAD, int32_t& ISTAT, CapPoint3& P, const char*& why);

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
// Width to which a record of the plate module's file list is padded (a
// longer path is written whole).
inline constexpr size_t kPlatePathWidth = 75;
// PLFILE: the plate files of the run (from FINPUT). ISTAT (out) := 39 when
// a path names a file of the run.
PlateFiles PLFILE(int32_t& ISTAT);

// FENAME: writes the plate module's file list (keyword, model, listing,
// step-data and log paths, each padded to 75 columns at least) and
// returns the paths of the model file and the keyword file. ISTAT (out) := 39 on a refused path or a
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

// FEMDAT: the plate model of the point with cap load P (in), in plate axes
// (plate X along the cap's Z, plate Y along its Y): MODEL (out) its records,
// which the plate module reads (CAPFEM), written as they are to the plate
// model file, and the keyword file. ISTAT (out) := 39 for a cap that gives
// no mesh or a file that cannot be written.
void FEMDAT(const double* P, std::string& MODEL, int32_t& ISTAT);

// How a run of the plate module ended: every step converged up to TEND,
// part of the load carried (a step's increment fell below DTMIN), no step
// converged (none ran, or the first failed), or an error (ISTAT set).
enum class PlateEnd { kConverged, kPartial, kNoStep, kError };
struct PlateResult {
  PlateEnd end = PlateEnd::kNoStep;
  double reached = 0.0;    // fraction of the load of the converged steps
  int32_t steps = 0;       // converged steps
  int32_t last_iter = 0;   // iterations of the last converged step
  int32_t kfail = 0;       // KFAIL of a pile that ended the last failed attempt
  double DV[6] = {};       // rigid-body motion that best fits the plate, group axes
};
// CAPFEM: one run of the plate module on the model of records MODEL (in,
// as FEMDAT forms them; the file list names the module's other files) for
// the point's load LOAD at the origin (in, six, group axes; the sense of
// the closely-spaced factors; nullptr: none): start-up (files, control
// records, control check, arrays, model), the load stepped in pseudo-time
// by the shared step loop and Newton attempt on the heads' displacements,
// the heads' final displacements into PHDISP, and shutdown. ISTAT (out)
// := 39 with the diagnosis of a failed check, file, allocation or
// solution, or the code a pile analysis returned; every plate file is
// closed on return.
PlateResult CAPFEM(const std::string& MODEL, const double* LOAD, int32_t& ISTAT);
// VFILL: A(1..N) := S. VADDN: A := A + B over N values. VNORMN: T, RT
// (out) the norms of the translations and of the rotations of V (N values,
// six per node). All do nothing for N <= 0.
void VFILL(double* A, int32_t N, double S);
void VADDN(double* A, const double* B, int32_t N);
void VNORMN(const double* V, double& T, double& RT, int32_t N);
// DISOUT: the displacements and reactions of the converged step KSTEP at
// TCUR on the plate listing.
void DISOUT(const Array<double, 1>& AS, const Array<double, 1>& GF, const Array<int32_t, 1>& ND,
            const Array<int32_t, 2>& CD);
// STROUT: the Gauss-point resultants of every element from STRREC and the
// displacement AS, their extremes, and the nodal averages (inverse squared
// distance; a Gauss point on a node gives that node its value alone) on
// the plate listing; the step's block of the step-data file.
void STROUT(const Array<double, 2>& XY, const Array<double, 1>& AS, const Array<int32_t, 2>& EN,
            const Array<int32_t, 1>& NL, const Array<int32_t, 1>& EL, Array<double, 2>& SN,
            Array<double, 1>& WN);
// PHEADF: the displacement of every pile head at the last converged state
// (PHLAST: the plate's at the head's point, carried to the head by the
// rigid link), in the group's axes, into PHDISP (six per pile, pile i from
// 6(i - 1)), with its trace records.
void PHEADF(const Array<double, 1>& AS, const Array<int32_t, 1>& PE, const Array<int32_t, 2>& EN,
            const Array<double, 2>& PXY);
extern std::vector<double> PHDISP;
// Head displacements of the last converged step (six per head, group axes).
extern std::vector<double> PHLAST;
// Pile-head points as read: plan point (plate X, Y) and the elevation of
// the head below the plate's plane (group X), per head.
extern std::vector<double> PHPLAN, PHELEV;
// Width of each pile's section at its head (its footprint's diameter; 0:
// coupled at the head's point).
extern std::vector<double> PHDIAM;
// PLORIG: res.DV (out) the cap displacement of the plate's last state, in
// the group's axes: the rigid-body motion that best fits the plate
// (PLBFIT).
void PLORIG(PlateResult& res);
// PLBFIT: DV (out, group axes, at the origin) the rigid-body motion whose
// translations best fit the nodal translations of U (in, six per node) in
// least squares, each node weighted by its tributary area.
void PLBFIT(const double* U, double* DV);

// CAPINP: reads the model file from its element records on into the work
// arrays, echoes it to the plate listing, locates the points given by plan
// coordinates, sets the Gauss rule and runs the mesh check. ISTAT (out) :=
// 39 for an unreadable record, a number out of range, a material without
// thickness or with |nu| >= 1, more pile heads than piles, a pile head or
// spring in no element, or a failed mesh check. A concentrated load in no
// element is skipped with a warning in the listing.
void CAPINP(int32_t& ISTAT);
// NATPNT: the natural coordinates XI, ETA (out) of the plan point (XP,
// YP) in element E by Newton on the element's map, and the iterations
// taken; true when it converged inside the element (a point on an edge,
// within rounding, held on it).
bool NATPNT(int32_t e, double xp, double yp, double& xi, double& eta, int32_t& iters);
// LOCPNT: for each of the N points XY(1..2, i) (in: plan x, y), the first
// element holding it in ELEM(i) (0: none) and, when located, its natural
// coordinates in XY (out).
void LOCPNT(int32_t N, Array<double, 2>& XY, Array<int32_t, 1>& ELEM);
// Newton iterations that located the last point LOCPNT located.
extern int32_t LOCITR;
// GAUSRL: abscissae POS (out) and weights WGT (out) of the Gauss-Legendre
// rule of N (1 to 3) points; any other N gives zeros.
void GAUSRL(int32_t n, double pos[3], double wgt[3]);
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

// FRSLOT: the front slot of variable V (in): the one it holds among slots
// 1..W (ENTERED := false), else the first free one among 1..NF (ENTERED :=
// true; the caller enters V there), else 0 (the front is full). SLOT (in,
// 1-based, 0 for a free slot). The kept factorisation fills its fronts so.
int32_t FRSLOT(const std::vector<int32_t>& slot, int32_t w, int32_t nf, int32_t v, bool& entered);

// PLPIVE: the diagnosis of a zero or NaN pivot at variable V (value
// PIVOT) of the plate equations: the listing's line, and ISTAT (out) := 39
// naming the variable, its node and freedom.
void PLPIVE(int32_t v, double pivot, int32_t& ISTAT);
// PLFACT: factors the plate's element matrices ELSTM once as L D L^T in a
// nested-dissection order of the nodes, and keeps the factor for any
// number of solves. ISTAT (out) := 39 on a zero or NaN pivot (naming the
// variable) or storage that cannot be had. PLFSOL: U (out) the solution for
// the nodal right-hand side B (in), REACT (out, may be nullptr) the
// reactions (restraint code 1: K u - f; code 2: the fixed value times
// the solved value; every other variable its fixed value or 0); FIXED (in) false solves with
// every prescribed value taken as 0. PLFREL releases the factor. PLFKEPT:
// the number of values the last factor kept.
void PLFACT(int32_t& ISTAT);
void PLFSOL(const double* B, double* U, double* REACT, bool FIXED);
// PLFSUB: marks the variables of NODES (in, node numbers) for PLFSLS, on
// the current factor. PLFSLS: U (out) at the marked variables only (its
// other entries are not written) for a right-hand side B (in) that is
// zero beyond them, every prescribed value taken as 0; the same values as
// PLFSOL gives there, at the cost of the supernodes above them alone.
// Without marks, PLFSOL's solve.
void PLFSUB(const std::vector<int32_t>& NODES);
void PLFSLS(const double* B, double* U);
// PLFFLX: G (out, NZ x NZ by columns) := B K^-1 B^T on the current
// factor, every prescribed value taken as 0, for B given by groups of six
// rows: group g's row r (at row ROWS[g].at + r of G) reads the plate
// variables ROWS[g].v (numbered as the nodal vectors, from 1) with the
// coefficients ROWS[g].c (six per variable, row r at 6 k + r); the values
// B PLFSOL(B^T w) gives, at the cost of the supernodes above their
// variables alone. Its storage: G itself, NZ more values and the live
// fronts' rows by their active columns. False, G empty, when that storage
// cannot be had.
struct PlateRows {
  size_t at = 0;
  std::vector<int32_t> v;
  std::vector<double> c;
};
bool PLFFLX(const std::vector<PlateRows>& ROWS, size_t NZ, std::vector<double>& G);
void PLFREL();
extern int64_t PLFKEPT;

// ELSTIF: the element pass: tangent matrix of every element (membrane,
// plate, drilling, springs) into ELSTM, its internal forces at ASDIS +
// TSDIS taken from ELVEC, and the stress matrices of its Gauss points into
// STRREC (the pile heads act through the condensed head system). ISTAT (out) := 39 when
// an element's Jacobian determinant is not positive.
void ELSTIF(int32_t& ISTAT);
// GATHEL: adds the element vectors ELV to the nodal vector NODAL (6 per
// node) through the element node lists NODES.
void GATHEL(const Array<double, 2>& ELV, Array<double, 1>& NODAL, const Array<int32_t, 2>& NODES);
// HEADOP: A (out, 6 x 6 NNODE, rows in plate axes) maps the displacement
// of element e to the plate displacement at its point (XI, ETA):
// translations and the two plate rotations interpolated, the rotation
// about the normal the membrane's in-plane rotation (dv/dX - du/dY)/2.
void HEADOP(int32_t e, double XI, double ETA, double A[6][54]);
// PHFOOT: the coupling of pile head i (in) to the plate over its
// footprint, the disc of diameter D (in) about the head's plan point:
// NODES (out) the plate nodes it reaches and OP (out, 36 per node, block k
// at 36k, row r at 6r) the map of their displacements to the head's plate
// displacement: the area mean over the footprint's part on the plate of
// the displacement HEADOP gives, carried from its centroid to the head as
// a rigid motion. Returns false, with OP the point map HEADOP at the head,
// when D <= 0 or the footprint lies within the head's element.
bool PHFOOT(int32_t i, double D, std::vector<int32_t>& NODES, std::vector<double>& OP);
// PLTOGR, GRTOPL: six components from plate axes to the pile group's axes
// and back (a signed permutation, so forces and displacements alike).
void PLTOGR(const double* plate, double* group);
void GRTOPL(const double* group, double* plate);
// Single-pile services of the coupling that a test puts in place of the
// pile analysis (TestSeam::plate_piles).
struct PlatePileServices {
  void (*force)(const int32_t& ip, double* F, const double* u, int32_t& STATUS);
  void (*tangent)(const int32_t& ip, double* K, const double* u, const double* du,
                  const int32_t& ITER, const int32_t& FULL, int32_t& STATUS);
};

}  // namespace torva
