#include "run/tables.h"

#include "pile/pmult.h"

namespace torva {

int32_t NPILES = 0;

Array<double, 2> PTMAX1;
Array<double, 2> PTMAX2;
Array<double, 2> PTMIN1;
Array<double, 2> PTMIN2;
Array<double, 2> PTCUR1;
Array<double, 2> PTCUR2;
Array<double, 2> EQKTOP;
Array<double, 3> RESMAX;
Array<double, 3> RESMIN;
Array<double, 3> RESNOD;
Array<double, 3> EQKNOD;
Array<double, 2> EKNODE;
Array<double, 1> EKAXIA;
Array<double, 1> EKTORS;
Array<double, 1> EKTOP1;
Array<double, 3> DLSET;
Array<int32_t, 1> NPDLS;
Array<double, 3> SMSET;
Array<int32_t, 1> NPSMS;
Array<double, 2> SMPROD;
Array<double, 2> SMPROY;
Array<double, 2> SMPROZ;

Array<double, 1> PFAC;
Array<double, 1> YFAC;
Array<double, 1> PFACZ;
Array<double, 1> YFACZ;
Array<double, 1> YFACY0;
Array<double, 1> PFACY0;
Array<double, 1> NOPILE;
Array<double, 1> CORX;
Array<double, 1> CORY;
Array<double, 1> CORZ;
Array<double, 1> ANGL4;
Array<double, 1> BETA;
Array<double, 1> ALPHA;
Array<double, 1> RSPRY;
Array<double, 1> RSPRZ;
Array<double, 1> FAXLOD;
Array<double, 1> XGOFF;
Array<double, 1> XHEAD;
Array<double, 1> YHEAD;
Array<double, 1> BATANG;
Array<double, 1> THETA;
Array<double, 1> DLTOT;
Array<double, 1> SPACNG;
Array<double, 1> COSAL;
Array<double, 1> SINAL;
Array<double, 1> COSBE;
Array<double, 1> SINBE;
Array<double, 1> SINTH;
Array<double, 1> COSTH;
Array<double, 2> DLDEP;
Array<double, 2> DLVALY;
Array<double, 2> DLVALZ;
Array<double, 2> SMDEP;
Array<double, 2> SMVALY;
Array<double, 2> SMVALZ;
Array<double, 2> DLBAK2;
Array<double, 2> DLBAK1;
Array<double, 2> SMBAK2;
Array<double, 2> SMBAK1;
Array<double, 2> HINGZ;
Array<double, 2> HINGY;
Array<double, 2> XDEPTH;
Array<double, 2> XNODE;
Array<int32_t, 1> KPROP;
Array<int32_t, 1> KAXCRV;
Array<int32_t, 1> KPYSET;
Array<int32_t, 1> KTRCRV;
Array<int32_t, 1> KRFSET;
Array<int32_t, 1> KPGC08;
Array<int32_t, 1> KGENLS;
Array<int32_t, 1> KGENTR;
Array<int32_t, 1> KGCPY1;
Array<int32_t, 1> KGCPY2;
Array<int32_t, 1> KCONY;
Array<int32_t, 1> KCONZ;
Array<int32_t, 1> KDLSET;
Array<int32_t, 1> KSMSET;
Array<int32_t, 1> NHINGZ;
Array<int32_t, 1> NHINGY;
Array<double, 2> XPGR2D;
Array<double, 2> XPGR3D;
Array<int32_t, 2> KPGR2D;
Array<int32_t, 2> KPGR3D;
Array<int32_t, 1> KGLST1;
Array<int32_t, 1> KGLST2;

Array<double, 3> EQDLAY;
Array<double, 2> PULAY;
Array<double, 1> XGS;
Array<double, 1> PUGS;
Array<int32_t, 2> KLAYPL;
Array<int32_t, 2> KLAYP2;
Array<double, 2> LSTOPY;
Array<double, 2> LSTAB4;
Array<double, 2> LSTOPP;
Array<double, 2> LSTAB3;
Array<double, 2> LSDISP;
Array<double, 2> LSLOAD;
Array<int32_t, 1> NPLSC;
Array<double, 2> TRROT;
Array<double, 2> TRMOM;
Array<int32_t, 1> NPTRC;

namespace {

// One table of a block: how to allocate it at its fixed extents and release it.
struct Table {
  int32_t (*allocate)();
  int32_t (*release)();
};

#define TABLE(name, ...) \
  Table { [] { return name.allocate(__VA_ARGS__); }, [] { return name.release(); } }

const Table kBlock1[] = {
    TABLE(PTMAX1, kPileRows, 13),
    TABLE(PTMAX2, kPileRows, 13),
    TABLE(PTMIN1, kPileRows, 13),
    TABLE(PTMIN2, kPileRows, 13),
    TABLE(PTCUR1, kPileRows, 13),
    TABLE(PTCUR2, kPileRows, 13),
    TABLE(EQKTOP, kPileRows, 4),
    TABLE(RESMAX, kPileRows, kMaxNodes, 29),
    TABLE(RESMIN, kPileRows, kMaxNodes, 29),
    TABLE(RESNOD, kPileRows, kMaxNodes, 29),
    TABLE(EQKNOD, kPileRows, kMaxNodes, 3),
    TABLE(EKNODE, kPileRows, kMaxNodes),
    TABLE(EKAXIA, kPileRows),
    TABLE(EKTORS, kPileRows),
    TABLE(EKTOP1, kPileRows),
    TABLE(DLSET, kSetRows, kMaxTablePoints, 2),
    TABLE(NPDLS, kSetRows),
    TABLE(SMSET, kSetRows, kMaxTablePoints, 2),
    TABLE(NPSMS, kSetRows),
    TABLE(SMPROD, kPileRows, kMaxProfilePoints),
    TABLE(SMPROY, kPileRows, kMaxProfilePoints),
    TABLE(SMPROZ, kPileRows, kMaxProfilePoints),
};

const Table kBlock2[] = {
    TABLE(PFAC, kPileRows),
    TABLE(YFAC, kPileRows),
    TABLE(PFACZ, kPileRows),
    TABLE(YFACZ, kPileRows),
    TABLE(YFACY0, kPileRows),
    TABLE(PFACY0, kPileRows),
    TABLE(NOPILE, kPileRows),
    TABLE(CORX, kPileRows),
    TABLE(CORY, kPileRows),
    TABLE(CORZ, kPileRows),
    TABLE(ANGL4, kPileRows),
    TABLE(BETA, kPileRows),
    TABLE(ALPHA, kPileRows),
    TABLE(RSPRY, kPileRows),
    TABLE(RSPRZ, kPileRows),
    TABLE(FAXLOD, kPileRows),
    TABLE(XGOFF, kPileRows),
    TABLE(XHEAD, kPileRows),
    TABLE(YHEAD, kPileRows),
    TABLE(BATANG, kPileRows),
    TABLE(THETA, kPileRows),
    TABLE(DLTOT, kPileRows),
    TABLE(SPACNG, kPileRows),
    TABLE(COSAL, kPileRows),
    TABLE(SINAL, kPileRows),
    TABLE(COSBE, kPileRows),
    TABLE(SINBE, kPileRows),
    TABLE(SINTH, kPileRows),
    TABLE(COSTH, kPileRows),
    TABLE(DLDEP, kPileRows, kMaxTablePoints),
    TABLE(DLVALY, kPileRows, kMaxTablePoints),
    TABLE(DLVALZ, kPileRows, kMaxTablePoints),
    TABLE(SMDEP, kPileRows, kMaxTablePoints),
    TABLE(SMVALY, kPileRows, kMaxTablePoints),
    TABLE(SMVALZ, kPileRows, kMaxTablePoints),
    TABLE(DLBAK2, kPileRows, kMaxTablePoints),
    TABLE(DLBAK1, kPileRows, kMaxTablePoints),
    TABLE(SMBAK2, kPileRows, kMaxTablePoints),
    TABLE(SMBAK1, kPileRows, kMaxTablePoints),
    TABLE(HINGZ, kPileRows, kMaxNodes),
    TABLE(HINGY, kPileRows, kMaxNodes),
    TABLE(XDEPTH, kPileRows, kMaxNodes),
    TABLE(XNODE, kPileRows, kMaxNodes),
    TABLE(KPROP, kPileRows),
    TABLE(KAXCRV, kPileRows),
    TABLE(KPYSET, kPileRows),
    TABLE(KTRCRV, kPileRows),
    TABLE(KRFSET, kPileRows),
    TABLE(KPGC08, kPileRows),
    TABLE(KGENLS, kPileRows),
    TABLE(KGENTR, kPileRows),
    TABLE(KGCPY1, kPileRows),
    TABLE(KGCPY2, kPileRows),
    TABLE(KCONY, kPileRows),
    TABLE(KCONZ, kPileRows),
    TABLE(KDLSET, kPileRows),
    TABLE(KSMSET, kPileRows),
    TABLE(NHINGZ, kPileRows),
    TABLE(NHINGY, kPileRows),
    TABLE(XPGR2D, kPileRows, 9),
    TABLE(XPGR3D, kPileRows, 14),
    TABLE(KPGR2D, kPileRows, 7),
    TABLE(KPGR3D, kPileRows, 10),
    TABLE(KGLST1, kPileRows),
    TABLE(KGLST2, kPileRows),
};

const Table kBlock3[] = {
    TABLE(EQDLAY, kPileRows, kMaxPileLayers, Dim(0, 1)),
    TABLE(PULAY, kPileRows, kMaxPileLayers),
    TABLE(XGS, kPileRows),
    TABLE(PUGS, kPileRows),
    TABLE(KLAYPL, kPileRows, kMaxPileLayers),
    TABLE(KLAYP2, kPileRows, kMaxPileLayers),
    TABLE(LSTOPY, kPileRows, kMaxCurvePoints),
    TABLE(LSTAB4, kPileRows, kMaxCurvePoints),
    TABLE(LSTOPP, kPileRows, kMaxCurvePoints),
    TABLE(LSTAB3, kPileRows, kMaxCurvePoints),
    TABLE(LSDISP, kPileRows, kMaxCurvePoints),
    TABLE(LSLOAD, kPileRows, kMaxCurvePoints),
    TABLE(NPLSC, kPileRows),
    TABLE(TRROT, kPileRows, kMaxCurvePoints),
    TABLE(TRMOM, kPileRows, kMaxCurvePoints),
    TABLE(NPTRC, kPileRows),
    TABLE(PMLGRP, kPmultPiles),
    TABLE(PMLALG, kPmultPiles),
    TABLE(PMLACR, kPmultPiles),
    TABLE(PMLPRD, kPmultPiles),
};

#undef TABLE

template <size_t N>
void allocate_block(const Table (&block)[N], int32_t& ISTAT) {
  for (const Table& t : block) {
    ISTAT = t.allocate();
    if (ISTAT != 0) return;
  }
}

// Exact reverse of the allocation order; stops at the first failure.
template <size_t N>
void release_block(const Table (&block)[N], int32_t& ISTAT) {
  for (size_t k = N; k-- > 0;) {
    ISTAT = block[k].release();
    if (ISTAT != 0) return;
  }
}

// Silent release of whatever a failed allocation left allocated.
template <size_t N>
void drop_block(const Table (&block)[N]) {
  for (const Table& t : block) (void)t.release();
}

}  // namespace

void ALLOC1(int32_t& ISTAT) { allocate_block(kBlock1, ISTAT); }
void ALLOC2(int32_t& ISTAT) { allocate_block(kBlock2, ISTAT); }
void ALLOC3(int32_t& ISTAT) { allocate_block(kBlock3, ISTAT); }

void ALLRUN(int32_t& ISTAT) {
  ALLOC1(ISTAT);
  if (ISTAT == 0) ALLOC2(ISTAT);
  if (ISTAT == 0) ALLOC3(ISTAT);
  if (ISTAT != 0) {
    // Leave nothing behind, so that the next run in this process does not meet 151.
    const int32_t code = ISTAT;
    drop_block(kBlock3);
    drop_block(kBlock2);
    drop_block(kBlock1);
    ISTAT = code;
  }
}

void FREE3(int32_t& ISTAT) { release_block(kBlock3, ISTAT); }
void FREE2(int32_t& ISTAT) { release_block(kBlock2, ISTAT); }

void FRERUN(int32_t& ISTAT) {
  FREE3(ISTAT);
  if (ISTAT == 0) FREE2(ISTAT);
  if (ISTAT == 0) release_block(kBlock1, ISTAT);
}

}  // namespace torva
