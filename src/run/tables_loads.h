// Input tables of the load cases (with their control parameters, loads,
// specified displacements and pushover data), the load combinations and
// the counts of the distributed-load and soil-movement sets. The set points
// themselves (DLSET, NPDLS, SMSET, NPSMS) are run tables (run/tables.h);
// NLCASE and NLCOMB are declared in run/input.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/array.h"
#include "base/name80.h"
#include "run/input.h"

namespace torva {

inline constexpr int32_t kMaxLoadCases = 100;     // load cases
inline constexpr int32_t kMaxCombinations = 100;  // load combinations
inline constexpr int32_t kMaxConcLoads = 100;     // concentrated loads of one case
inline constexpr int32_t kMaxLoadLines = 100;     // distributed-load or soil-movement lines of one case
inline constexpr int32_t kMaxStiffLevels = 100;   // cap-stiffness estimation levels of one case
inline constexpr int32_t kMaxPushFactors = 100;   // pushover load factors of one case
inline constexpr int32_t kMaxCombCases = 100;     // load cases of one combination
inline constexpr int32_t kColumnFlags = 25;       // result-column flags

// Load cases.
extern int32_t KENVLC;
extern Array<int32_t, 1> KENVPR;  // 4
extern Array<int32_t, 1> LCCOLF;  // 25
extern Array<int32_t, 2> ILCPAR;  // (case, 7)
extern Array<double, 1> TOLCLC, TOLPLC, DTINLC, DTMNLC;
extern Array<Name80, 1> LCNAME;  // case names
extern Array<int32_t, 2> KLCOPT;         // (case, 7)
extern Array<int32_t, 1> KLTYPE;
extern Array<int32_t, 1> KPRLC, NPRLC;
extern Array<double, 1> FACTLC;
extern Array<int32_t, 1> KTOLLC;
extern Array<double, 1> TOLDLC, TOLRLC;
extern Array<int32_t, 1> KAXVLC, LCSKIP, KEIPLC, KPUSLC, NPUSLC;
extern Array<int32_t, 2> KCOLLC;  // (case, 25)
extern Array<int32_t, 1> NCLOAD;
extern Array<double, 3> CLTAB;    // (case, load, 9)
extern Array<int32_t, 1> NDLOAD;
extern Array<int32_t, 3> DLTAB;   // (case, line, 7)
extern Array<double, 3> DLFAC;    // (case, line, 2)
extern Array<int32_t, 1> NFSLEV;
extern Array<double, 2> ESTTAB;   // (case, level)
extern Array<int32_t, 2> KPDDOF;  // (case, 6)
extern Array<double, 2> PDVAL;    // (case, 15)
extern Array<double, 2> PUSHTB;   // (case, factor)
extern Array<int32_t, 2> IPUSPR;  // (case, 8)
extern Array<int32_t, 1> NSMOVE;
extern Array<int32_t, 3> SMTAB;   // (case, line, 7)
extern Array<double, 3> SMFAC;    // (case, line, 2)

// Load combinations.
extern int32_t KENVCB;
extern Array<int32_t, 1> CBCOLF2;  // 25
extern Array<int32_t, 1> NTHCB, KSTCB, NCYCCB, MXFCB, MXPCB;
extern Array<double, 1> TOLCCB, TOLPCB, DTINCB, DTMNCB;
extern Array<Name80, 1> CBNAME;  // combination names
extern Array<double, 1> RFBCB, RFSCB;
extern Array<int32_t, 1> NCASEC;
extern Array<int32_t, 1> KPRCB, NPNCB, KALTCB;
extern Array<double, 1> TOLDCB, TOLRCB;
extern Array<int32_t, 1> KAXVCB, CBSKIP, KEIPCB;
extern Array<int32_t, 2> CBCOLF;  // (combination, 25)
extern Array<int32_t, 2> ICASEC;  // (combination, k)
extern Array<double, 2> FCASEC;   // (combination, k)

// Numbers of distributed-load and soil-movement sets.
extern int32_t NDLSET, NSMSET;

// Checks the references of the load tables once the whole file is read:
// the load cases of every combination against NLCASE, and the sets named
// by the distributed-load and soil-movement lines against NDLSET and NSMSET
// (a set number below 1 means no set). Sets ISTAT = 37 at the first fault.
void check_load_references(int32_t& ISTAT);

}  // namespace torva
