// Shared state of the plate module: the counts of the model's control
// record, the fixed sizes of the shell element, the stepping values, the
// check counters and the work arrays, all set anew by every module run.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

// Counts of the control record.
extern int32_t NPOIN, NELEM, NMATS, NNODE, NGAUS, NVFIX, NNLOD, NNSTI, NDLOD, NDSTI, NCLOD, NCSTI,
    NELOD, NESTI, NCTSTI, IPCOUP;
// Time-stepping record: increment, initial and final pseudo-time, smallest
// increment, iteration limit and the tolerance as read.
extern double DT, TINI, TEND, DTMIN, ERRTOL;
extern int32_t MAXITER;
// Pseudo-time of the current step, the current increment (only ever
// halved), the number of the current step (advanced by a converged step)
// and the completed iterations of the current step attempt.
extern double TCUR, DTNOW;
extern int32_t KSTEP, ITER;
// Fixed sizes of the flat-shell element and the derived element sizes.
extern int32_t NDOFN, NDIME, NSTRE, NTYPE, NPROP, NCASE, NEVAB, NSTRM, NSTRP, NEVAM, NEVAP, NDOFM,
    NDOFP, NDOFR;
// Front width of the elements in their order, set by the mesh check.
extern int32_t NFRMAX;
// Error counters of the model checks; counter k belongs to error number k.
inline constexpr int32_t kPlateErrors = 27;
extern int32_t ERRCNT[kPlateErrors + 1];

// Largest model the module takes: elements, and any other count of the
// control record. The element matrices alone take NELEM x (6 NNODE)^2 reals.
inline constexpr int32_t kPlateMaxElements = 2500;
inline constexpr int32_t kPlateMaxCount = 100000;

// Work arrays, allocated at the sizes of the control record (PLALLC).
extern Array<double, 2> XYNOD, MATPR, FIXVAL, NLDVAL, NSTVAL, ELDVAL, ESTVAL, DLDVAL, DSTVAL,
    CLDVAL, CSTVAL, CLDXY, CSTXY, PHXY;
extern Array<double, 1> ASDIS, DSDIS, TSDIS, GFORCE, WGTNOD;
extern Array<double, 2> ELVEC, STRNOD;
// Stress matrices of every element (kStrRec values each): D B of the plate
// (5 x 27) at each of 9 Gauss-point slots, D B of the membrane (3 x 18) at
// each slot, then x, y of each slot; slot (i - 1) NGAUS + j.
inline constexpr int32_t kStrRec = 9 * 5 * 27 + 9 * 3 * 18 + 9 * 2;
extern Array<double, 2> STRREC;
extern Array<double, 3> ELSTM;
extern Array<int32_t, 1> NODF, NLDNOD, NSTNOD, DLDELM, DSTELM, CLDELM, CSTELM, PHELM, ELMAT, NODLAB,
    ELMLAB;
extern Array<int32_t, 2> CODF, ELDID, ESTID, ELNOD;

// PLSIZE: the derived sizes of the state from NNODE (and the fixed ones).
void PLSIZE();
// PLALLC: allocates every work array at the sizes of the control record,
// in 64-bit sizes. ISTAT (out) := 39 when one cannot be allocated.
void PLALLC(int32_t& ISTAT);
// PLFREE: releases every work array that is allocated.
void PLFREE();

}  // namespace torva
