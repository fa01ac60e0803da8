// Shared state and work arrays of the plate module.
#include "capplate/plate_state.h"

#include <string>

#include "run/run.h"

namespace torva {

int32_t NPOIN = 0, NELEM = 0, NMATS = 0, NNODE = 0, NGAUS = 0, NVFIX = 0, NNLOD = 0, NNSTI = 0,
        NDLOD = 0, NDSTI = 0, NCLOD = 0, NCSTI = 0, NELOD = 0, NESTI = 0, NCTSTI = 0, IPCOUP = 0;
double DT = 0.0, TINI = 0.0, TEND = 0.0, DTMIN = 0.0, ERRTOL = 0.0;
int32_t MAXITER = 0;
double TCUR = 0.0, DTNOW = 0.0;
int32_t KSTEP = 0, ITER = 0;
// These defaults equal what PLSIZE sets, except NEVAB, NEVAM and NEVAP, which stay 0 until PLSIZE
// derives them from NNODE.
int32_t NDOFN = 6, NDIME = 2, NSTRE = 8, NTYPE = 0, NPROP = 3, NCASE = 1, NEVAB = 0, NSTRM = 3,
        NSTRP = 5, NEVAM = 0, NEVAP = 0, NDOFM = 2, NDOFP = 3, NDOFR = 1;
int32_t NFRMAX = 60;
// One entry more than kPlateErrors, so error number k indexes entry k directly for k up to
// kPlateErrors.
int32_t ERRCNT[kPlateErrors + 1] = {};

Array<double, 2> XYNOD("XYNOD"), MATPR("MATPR"), FIXVAL("FIXVAL"), NLDVAL("NLDVAL"),
    NSTVAL("NSTVAL"), ELDVAL("ELDVAL"), ESTVAL("ESTVAL"), DLDVAL("DLDVAL"), DSTVAL("DSTVAL"),
    CLDVAL("CLDVAL"), CSTVAL("CSTVAL"), CLDXY("CLDXY"), CSTXY("CSTXY"), PHXY("PHXY");
Array<double, 1> ASDIS("ASDIS"), DSDIS("DSDIS"), TSDIS("TSDIS"), GFORCE("GFORCE"), WGTNOD("WGTNOD");
Array<double, 2> ELVEC("ELVEC"), STRNOD("STRNOD"), STRREC("STRREC");
Array<double, 3> ELSTM("ELSTM");
Array<int32_t, 1> NODF("NODF"), NLDNOD("NLDNOD"), NSTNOD("NSTNOD"), DLDELM("DLDELM"),
    DSTELM("DSTELM"), CLDELM("CLDELM"), CSTELM("CSTELM"), PHELM("PHELM"), ELMAT("ELMAT"),
    NODLAB("NODLAB"), ELMLAB("ELMLAB");
Array<int32_t, 2> CODF("CODF"), ELDID("ELDID"), ESTID("ESTID"), ELNOD("ELNOD");

// Resets the fixed element sizes on every run, then derives the element sizes from NNODE: for
// NNODE 9, NEVAB = 54, NEVAM = 18 and NEVAP = 27. Those match the 5 x 27 plate and 3 x 18 membrane
// blocks counted in kStrRec.
void PLSIZE() {
  NDOFN = 6;
  NDIME = 2;
  NSTRE = 8;
  NTYPE = 0;
  NPROP = 3;
  NCASE = 1;
  NEVAB = 6 * NNODE;
  NSTRM = 3;
  NSTRP = 5;
  NEVAM = 2 * NNODE;
  NEVAP = 3 * NNODE;
  NDOFM = 2;
  NDOFP = 3;
  NDOFR = 1;
}

void PLALLC(int32_t& ISTAT) {
  // The counts passed the control check: each lies in 0..kPlateMaxCount,
  // so every extent fits 32 bits and the products are formed in 64 bits by
  // the table template.
  const int32_t ndof = NDOFN * NPOIN;
  // code holds the first nonzero allocate result; failed names the table that returned it.
  int32_t code = 0;
  const char* failed = nullptr;
  // Once one allocation has failed, later calls do nothing, so failed keeps the name of the first
  // table that failed.
  auto take = [&](auto& table, auto... dims) {
    if (code != 0) return;
    code = table.allocate(dims...);
    if (code != 0) failed = table.name();
  };
  take(XYNOD, NDIME, NPOIN);
  take(MATPR, NPROP, NMATS);
  take(FIXVAL, NDOFN, NVFIX);
  take(NLDVAL, NDOFN, NNLOD);
  take(NSTVAL, NDOFN, NNSTI);
  take(ELDVAL, 3, NELOD);
  take(ESTVAL, 3, NESTI);
  take(DLDVAL, NDOFN, NDLOD);
  take(DSTVAL, NDOFN, NDSTI);
  take(CLDVAL, NDOFN, NCLOD);
  take(CSTVAL, NDOFN, NCSTI);
  take(CLDXY, NDIME, NCLOD);
  take(CSTXY, NDIME, NCSTI);
  take(PHXY, NDIME, NCTSTI);
  take(ASDIS, ndof);
  take(DSDIS, ndof);
  take(TSDIS, ndof);
  take(ELVEC, NEVAB, NELEM);
  take(GFORCE, ndof);
  take(STRNOD, NSTRE, NPOIN);
  take(WGTNOD, NPOIN);
  // NEVAB x NEVAB reals per element: 2,500 elements of 9 nodes take 2500 x 54 x 54 = 7,290,000
  // reals.
  take(ELSTM, NEVAB, NEVAB, NELEM);
  // kStrRec = 1215 + 486 + 18 = 1719 values for each element.
  take(STRREC, kStrRec, NELEM);
  take(NODF, NVFIX);
  take(CODF, NDOFN, NVFIX);
  take(NLDNOD, NNLOD);
  take(NSTNOD, NNSTI);
  take(ELDID, 3, NELOD);
  take(ESTID, 3, NESTI);
  take(DLDELM, NDLOD);
  take(DSTELM, NDSTI);
  take(CLDELM, NCLOD);
  take(CSTELM, NCSTI);
  take(PHELM, NCTSTI);
  take(ELNOD, NNODE, NELEM);
  take(ELMAT, NELEM);
  take(NODLAB, NPOIN);
  take(ELMLAB, NELEM);
  // PLFREE releases the tables allocated before the failure; plate_error then sets ISTAT and names
  // the table that failed.
  if (code != 0) {
    PLFREE();
    plate_error(ISTAT, std::string("CANNOT ALLOCATE THE PLATE ARRAY ") + failed);
  }
}

// Each loop's braced list must hold pointers of one type, so the tables are grouped by element
// type and rank. The results of release are discarded.
void PLFREE() {
  for (auto* a : {&XYNOD, &MATPR, &FIXVAL, &NLDVAL, &NSTVAL, &ELDVAL, &ESTVAL, &DLDVAL, &DSTVAL,
                  &CLDVAL, &CSTVAL, &CLDXY, &CSTXY, &PHXY, &ELVEC, &STRNOD, &STRREC})
    (void)a->release();
  for (auto* a : {&ASDIS, &DSDIS, &TSDIS, &GFORCE, &WGTNOD}) (void)a->release();
  (void)ELSTM.release();
  for (auto* a : {&NODF, &NLDNOD, &NSTNOD, &DLDELM, &DSTELM, &CLDELM, &CSTELM, &PHELM, &ELMAT,
                  &NODLAB, &ELMLAB})
    (void)a->release();
  for (auto* a : {&CODF, &ELDID, &ESTID, &ELNOD}) (void)a->release();
}

}  // namespace torva
