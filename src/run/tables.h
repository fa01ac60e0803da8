// Run tables: the per-pile and per-set arrays of fixed capacity that every
// subsystem shares. Allocated at the start of each run, released at its end.
// Pile-indexed tables have a row for every pile group and one more for the
// pile-cap member at NPILES+1; DLSET, NPDLS, SMSET and NPSMS are indexed by
// input set.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kMaxPiles = 2500;      // pile groups
inline constexpr int32_t kPileRows = kMaxPiles + 1;  // plus the pile-cap member
inline constexpr int32_t kSetRows = 2500;       // distributed-load / soil-movement sets
inline constexpr int32_t kMaxNodes = 207;       // node slots along one pile
inline constexpr int32_t kMaxTablePoints = 201; // points of a load or movement table
inline constexpr int32_t kMaxPileLayers = 40;   // soil layers seen by one pile
inline constexpr int32_t kMaxCurvePoints = 50;  // points of a per-pile curve
inline constexpr int32_t kMaxProfilePoints = 25;// points of the soil-movement profile

// Number of piles (pile-group rows); the pile-cap member is row NPILES+1.
extern int32_t NPILES;

// Block 1
extern Array<double, 2> PTMAX1;
extern Array<double, 2> PTMAX2;
extern Array<double, 2> PTMIN1;
extern Array<double, 2> PTMIN2;
extern Array<double, 2> PTCUR1;
extern Array<double, 2> PTCUR2;
extern Array<double, 2> EQKTOP;
extern Array<double, 3> RESMAX;
extern Array<double, 3> RESMIN;
extern Array<double, 3> RESNOD;
extern Array<double, 3> EQKNOD;
extern Array<double, 2> EKNODE;
extern Array<double, 1> EKAXIA;
extern Array<double, 1> EKTORS;
extern Array<double, 1> EKTOP1;
extern Array<double, 3> DLSET;
extern Array<int32_t, 1> NPDLS;
extern Array<double, 3> SMSET;
extern Array<int32_t, 1> NPSMS;
extern Array<double, 2> SMPROD;
extern Array<double, 2> SMPROY;
extern Array<double, 2> SMPROZ;

// Block 2
extern Array<double, 1> PFAC;
extern Array<double, 1> YFAC;
extern Array<double, 1> PFACZ;
extern Array<double, 1> YFACZ;
extern Array<double, 1> YFACY0;
extern Array<double, 1> PFACY0;
extern Array<double, 1> NOPILE;
extern Array<double, 1> CORX;
extern Array<double, 1> CORY;
extern Array<double, 1> CORZ;
extern Array<double, 1> ANGL4;
extern Array<double, 1> BETA;
extern Array<double, 1> ALPHA;
extern Array<double, 1> RSPRY;
extern Array<double, 1> RSPRZ;
extern Array<double, 1> FAXLOD;
extern Array<double, 1> XGOFF;
extern Array<double, 1> XHEAD;
extern Array<double, 1> YHEAD;
extern Array<double, 1> BATANG;
extern Array<double, 1> THETA;
extern Array<double, 1> DLTOT;
extern Array<double, 1> SPACNG;
extern Array<double, 1> COSAL;
extern Array<double, 1> SINAL;
extern Array<double, 1> COSBE;
extern Array<double, 1> SINBE;
extern Array<double, 1> SINTH;
extern Array<double, 1> COSTH;
extern Array<double, 2> DLDEP;
extern Array<double, 2> DLVALY;
extern Array<double, 2> DLVALZ;
extern Array<double, 2> SMDEP;
extern Array<double, 2> SMVALY;
extern Array<double, 2> SMVALZ;
extern Array<double, 2> DLBAK2;
extern Array<double, 2> DLBAK1;
extern Array<double, 2> SMBAK2;
extern Array<double, 2> SMBAK1;
extern Array<double, 2> HINGZ;
extern Array<double, 2> HINGY;
extern Array<double, 2> XDEPTH;
extern Array<double, 2> XNODE;
extern Array<int32_t, 1> KPROP;
extern Array<int32_t, 1> KAXCRV;
extern Array<int32_t, 1> KPYSET;
extern Array<int32_t, 1> KTRCRV;
extern Array<int32_t, 1> KRFSET;
extern Array<int32_t, 1> KPGC08;
extern Array<int32_t, 1> KGENLS;
extern Array<int32_t, 1> KGENTR;
extern Array<int32_t, 1> KGCPY1;
extern Array<int32_t, 1> KGCPY2;
extern Array<int32_t, 1> KCONY;
extern Array<int32_t, 1> KCONZ;
extern Array<int32_t, 1> KDLSET;
extern Array<int32_t, 1> KSMSET;
extern Array<int32_t, 1> NHINGZ;
extern Array<int32_t, 1> NHINGY;
extern Array<double, 2> XPGR2D;
extern Array<double, 2> XPGR3D;
extern Array<int32_t, 2> KPGR2D;
extern Array<int32_t, 2> KPGR3D;
extern Array<int32_t, 1> KGLST1;
extern Array<int32_t, 1> KGLST2;

// Block 3
// EQDLAY(ip, L, s): equivalent depth of the top of layer L for pile ip under
// static (s = 1) or cyclic (s = 0) loading; it depends on the loading.
extern Array<double, 3> EQDLAY;
extern Array<double, 2> PULAY;
extern Array<double, 1> XGS;
extern Array<double, 1> PUGS;
extern Array<int32_t, 2> KLAYPL;
extern Array<int32_t, 2> KLAYP2;
extern Array<double, 2> LSTOPY;
extern Array<double, 2> LSTAB4;
extern Array<double, 2> LSTOPP;
extern Array<double, 2> LSTAB3;
extern Array<double, 2> LSDISP;
extern Array<double, 2> LSLOAD;
extern Array<int32_t, 1> NPLSC;
extern Array<double, 2> TRROT;
extern Array<double, 2> TRMOM;
extern Array<int32_t, 1> NPTRC;
// KSTORD(ip): 1 once the output pass of the current point has stored pile
// ip's results; cleared when that pass starts on the pile, so that rows
// left from an earlier point are never taken for the current one.
extern Array<int32_t, 1> KSTORD;

// Allocation and release (status word by reference):
// ALLRUN allocates blocks 1, 2, 3 in order and stops at the first failure
// (41 no memory, 151 already allocated); whatever it had allocated before the
// failure is released again so that the next run starts clean.
// FRERUN releases blocks 3, 2, 1 in reverse order; each release stores its
// result in ISTAT (0, or 153 for a table not allocated) and stops at the first failure.
void ALLRUN(int32_t& ISTAT);
void ALLOC1(int32_t& ISTAT);
void ALLOC2(int32_t& ISTAT);
void ALLOC3(int32_t& ISTAT);
void FRERUN(int32_t& ISTAT);
void FREE2(int32_t& ISTAT);
void FREE3(int32_t& ISTAT);

}  // namespace torva
