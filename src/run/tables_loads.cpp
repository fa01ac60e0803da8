// Load-case, load-combination and load-set tables, and their clearing.
#include "run/tables_loads.h"

#include "run/read_sections.h"
#include "run/tables.h"

namespace torva {

int32_t NLCASE = 0, NLCOMB = 0;

int32_t KENVLC = 0;
Array<int32_t, 1> KENVPR{4};
Array<int32_t, 1> LCCOLF{kColumnFlags};
Array<int32_t, 2> ILCPAR{kMaxLoadCases, 7};
Array<double, 1> TOLCLC{kMaxLoadCases}, TOLPLC{kMaxLoadCases}, DTINLC{kMaxLoadCases},
    DTMNLC{kMaxLoadCases};
Array<Name80, 1> LCNAME{kMaxLoadCases};
Array<int32_t, 2> KLCOPT{kMaxLoadCases, 7};
Array<int32_t, 1> KLTYPE{kMaxLoadCases};
Array<int32_t, 1> KPRLC{kMaxLoadCases}, NPRLC{kMaxLoadCases};
Array<double, 1> FACTLC{kMaxLoadCases};
Array<int32_t, 1> KTOLLC{kMaxLoadCases};
Array<double, 1> TOLDLC{kMaxLoadCases}, TOLRLC{kMaxLoadCases};
Array<int32_t, 1> KAXVLC{kMaxLoadCases}, LCSKIP{kMaxLoadCases}, KEIPLC{kMaxLoadCases},
    KPUSLC{kMaxLoadCases}, NPUSLC{kMaxLoadCases};
Array<int32_t, 2> KCOLLC{kMaxLoadCases, kColumnFlags};
Array<int32_t, 1> NCLOAD{kMaxLoadCases};
Array<double, 3> CLTAB{kMaxLoadCases, kMaxConcLoads, 9};
Array<int32_t, 1> NDLOAD{kMaxLoadCases};
Array<int32_t, 3> DLTAB{kMaxLoadCases, kMaxLoadLines, 7};
Array<double, 3> DLFAC{kMaxLoadCases, kMaxLoadLines, 2};
Array<int32_t, 1> NFSLEV{kMaxLoadCases};
Array<double, 2> ESTTAB{kMaxLoadCases, kMaxStiffLevels};
Array<int32_t, 2> KPDDOF{kMaxLoadCases, 6};
Array<double, 2> PDVAL{kMaxLoadCases, 15};
Array<double, 2> PUSHTB{kMaxLoadCases, kMaxPushFactors};
Array<int32_t, 2> IPUSPR{kMaxLoadCases, 8};
Array<int32_t, 1> NSMOVE{kMaxLoadCases};
Array<int32_t, 3> SMTAB{kMaxLoadCases, kMaxLoadLines, 7};
Array<double, 3> SMFAC{kMaxLoadCases, kMaxLoadLines, 2};

int32_t KENVCB = 0;
Array<int32_t, 1> CBCOLF2{kColumnFlags};
Array<int32_t, 1> NTHCB{kMaxCombinations}, KSTCB{kMaxCombinations}, NCYCCB{kMaxCombinations},
    MXFCB{kMaxCombinations}, MXPCB{kMaxCombinations};
Array<double, 1> TOLCCB{kMaxCombinations}, TOLPCB{kMaxCombinations}, DTINCB{kMaxCombinations},
    DTMNCB{kMaxCombinations};
Array<Name80, 1> CBNAME{kMaxCombinations};
Array<double, 1> RFBCB{kMaxCombinations}, RFSCB{kMaxCombinations};
Array<int32_t, 1> NCASEC{kMaxCombinations};
Array<int32_t, 1> KPRCB{kMaxCombinations}, NPNCB{kMaxCombinations}, KALTCB{kMaxCombinations};
Array<double, 1> TOLDCB{kMaxCombinations}, TOLRCB{kMaxCombinations};
Array<int32_t, 1> KAXVCB{kMaxCombinations}, CBSKIP{kMaxCombinations}, KEIPCB{kMaxCombinations};
Array<int32_t, 2> CBCOLF{kMaxCombinations, kColumnFlags};
Array<int32_t, 2> ICASEC{kMaxCombinations, kMaxCombCases};
Array<double, 2> FCASEC{kMaxCombinations, kMaxCombCases};

int32_t NDLSET = 0, NSMSET = 0;

namespace {

// Rows 1..nset of a set table as the previous read left them. The set
// tables are run tables of several megabytes: only the rows that were
// written are cleared, so a small run never touches the rest.
void clear_set_rows(int32_t nset, Array<int32_t, 1>& npts, Array<double, 3>& pts) {
  if (!npts.allocated() || !pts.allocated()) return;
  for (int32_t s = 1; s <= nset && s <= npts.ubound(1); ++s) {
    for (int32_t p = 1; p <= npts(s) && p <= pts.ubound(2); ++p) pts(s, p, 1) = pts(s, p, 2) = 0.0;
    npts(s) = 0;
  }
}

}  // namespace

void clear_load_tables() {
  NLCASE = NLCOMB = 0;
  KENVLC = KENVCB = 0;
  KENVPR.zero();
  LCCOLF.zero();
  ILCPAR.zero();
  TOLCLC.zero();
  TOLPLC.zero();
  DTINLC.zero();
  DTMNLC.zero();
  LCNAME.fill(Name80::blank());
  KLCOPT.zero();
  KLTYPE.zero();
  KPRLC.zero();
  NPRLC.zero();
  FACTLC.zero();
  KTOLLC.zero();
  TOLDLC.zero();
  TOLRLC.zero();
  KAXVLC.zero();
  LCSKIP.zero();
  KEIPLC.zero();
  KPUSLC.zero();
  NPUSLC.zero();
  KCOLLC.zero();
  NCLOAD.zero();
  CLTAB.zero();
  NDLOAD.zero();
  DLTAB.zero();
  DLFAC.zero();
  NFSLEV.zero();
  ESTTAB.zero();
  KPDDOF.zero();
  PDVAL.zero();
  PUSHTB.zero();
  IPUSPR.zero();
  NSMOVE.zero();
  SMTAB.zero();
  SMFAC.zero();

  CBCOLF2.zero();
  NTHCB.zero();
  KSTCB.zero();
  NCYCCB.zero();
  MXFCB.zero();
  MXPCB.zero();
  TOLCCB.zero();
  TOLPCB.zero();
  DTINCB.zero();
  DTMNCB.zero();
  CBNAME.fill(Name80::blank());
  RFBCB.zero();
  RFSCB.zero();
  NCASEC.zero();
  KPRCB.zero();
  NPNCB.zero();
  KALTCB.zero();
  TOLDCB.zero();
  TOLRCB.zero();
  KAXVCB.zero();
  CBSKIP.zero();
  KEIPCB.zero();
  CBCOLF.zero();
  ICASEC.zero();
  FCASEC.zero();

  clear_set_rows(NDLSET, NPDLS, DLSET);
  clear_set_rows(NSMSET, NPSMS, SMSET);
  NDLSET = NSMSET = 0;
}

}  // namespace torva
