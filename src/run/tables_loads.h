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
#include "base/table_list.h"
#include "base/name80.h"
#include "run/input.h"
#include "state/case_limits.h"

namespace torva {

inline constexpr int32_t kMaxLoadCases = 100;     // load cases
inline constexpr int32_t kMaxCombinations = 100;  // load combinations
inline constexpr int32_t kMaxConcLoads = 100;     // concentrated loads of one case
inline constexpr int32_t kMaxLoadLines = 100;     // distributed-load or soil-movement lines of one case
inline constexpr int32_t kMaxCombCases = 100;     // load cases of one combination
inline constexpr int32_t kColumnFlags = 25;       // result-column flags

inline constexpr int32_t kEnvelopeWords = 4;     // KENVPR
inline constexpr int32_t kCaseParams = 7;        // ILCPAR columns
inline constexpr int32_t kCaseOptions = 7;       // KLCOPT columns
inline constexpr int32_t kConcLoadValues = 9;    // values of a concentrated load
inline constexpr int32_t kLoadLineInts = 7;      // integers of a distributed-load or movement line
inline constexpr int32_t kLoadLineFactors = 2;   // factors of such a line
inline constexpr int32_t kDispDofs = 6;          // specified-displacement switches
inline constexpr int32_t kDispValues = 15;       // specified-displacement values
inline constexpr int32_t kPushParams = 8;        // pushover integers

// Words of the load sections (NLCASE and NLCOMB are declared in run/input.h).
#define TORVA_LOAD_WORDS(S) \
  S(NLCASE, int32_t, 0, "load cases") \
  S(NLCOMB, int32_t, 0, "load combinations") \
  S(KENVLC, int32_t, 0, "load-case envelope switch") \
  S(KENVCB, int32_t, 0, "load-combination envelope switch") \
  S(NDLSET, int32_t, 0, "distributed-load sets") \
  S(NSMSET, int32_t, 0, "soil-movement sets")
extern int32_t KENVLC, KENVCB, NDLSET, NSMSET;

// The input tables of the load sections, (case, ...) or (combination, ...)
// (entry form in base/table_list.h; one line adds a table: declared,
// defined, allocated and cleared per run).
#define TORVA_LOAD_TABLES(X) \
  X(KENVPR, int32_t, 1, (kEnvelopeWords), zero, "envelope print words") \
  X(LCCOLF, int32_t, 1, (kColumnFlags), zero, "result-column flags of the cases") \
  X(ILCPAR, int32_t, 2, (kMaxLoadCases, kCaseParams), zero, "control integers of each case") \
  X(TOLCLC, double, 1, (kMaxLoadCases), zero, "tolerance on the pile-cap movement") \
  X(TOLPLC, double, 1, (kMaxLoadCases), zero, "tolerance on the pile deflections") \
  X(DTINLC, double, 1, (kMaxLoadCases), zero, "load increment factor") \
  X(DTMNLC, double, 1, (kMaxLoadCases), zero, "minimum load increment factor") \
  X(LCNAME, Name80, 1, (kMaxLoadCases), blank, "case names") \
  X(KLCOPT, int32_t, 2, (kMaxLoadCases, kCaseOptions), zero, "options of each case") \
  X(KLTYPE, int32_t, 1, (kMaxLoadCases), zero, "1: specified displacements or loads at the cap") \
  X(KPRLC, int32_t, 1, (kMaxLoadCases), zero, "print option") \
  X(NPRLC, int32_t, 1, (kMaxLoadCases), zero, "node interval of the printed results") \
  X(FACTLC, double, 1, (kMaxLoadCases), zero, "load factor") \
  X(KTOLLC, int32_t, 1, (kMaxLoadCases), zero, "0: one tolerance, else displacement and rotation") \
  X(TOLDLC, double, 1, (kMaxLoadCases), zero, "displacement tolerance") \
  X(TOLRLC, double, 1, (kMaxLoadCases), zero, "rotation tolerance") \
  X(KAXVLC, int32_t, 1, (kMaxLoadCases), zero, "1: axial load varies at the piles") \
  X(LCSKIP, int32_t, 1, (kMaxLoadCases), zero, "case not analysed") \
  X(KEIPLC, int32_t, 1, (kMaxLoadCases), zero, "1: EI of the previous iteration") \
  X(KPUSLC, int32_t, 1, (kMaxLoadCases), zero, "pushover switch") \
  X(NPUSLC, int32_t, 1, (kMaxLoadCases), zero, "pushover factors") \
  X(KCOLLC, int32_t, 2, (kMaxLoadCases, kColumnFlags), zero, "result-column flags of each case") \
  X(NCLOAD, int32_t, 1, (kMaxLoadCases), zero, "concentrated loads of each case") \
  X(CLTAB, double, 3, (kMaxLoadCases, kMaxConcLoads, kConcLoadValues), zero, "concentrated loads") \
  X(NDLOAD, int32_t, 1, (kMaxLoadCases), zero, "distributed-load lines of each case") \
  X(DLTAB, int32_t, 3, (kMaxLoadCases, kMaxLoadLines, kLoadLineInts), zero, "distributed-load lines") \
  X(DLFAC, double, 3, (kMaxLoadCases, kMaxLoadLines, kLoadLineFactors), zero, "their factors") \
  X(NFSLEV, int32_t, 1, (kMaxLoadCases), zero, "cap-stiffness levels of each case") \
  X(ESTTAB, double, 2, (kMaxLoadCases, kMaxStiffLevels), zero, "cap-stiffness levels") \
  X(KPDDOF, int32_t, 2, (kMaxLoadCases, kDispDofs), zero, "specified-displacement switches") \
  X(PDVAL, double, 2, (kMaxLoadCases, kDispValues), zero, "specified-displacement values") \
  X(PUSHTB, double, 2, (kMaxLoadCases, kMaxPushFactors), zero, "pushover load factors") \
  X(IPUSPR, int32_t, 2, (kMaxLoadCases, kPushParams), zero, "pushover integers") \
  X(NSMOVE, int32_t, 1, (kMaxLoadCases), zero, "soil-movement lines of each case") \
  X(SMTAB, int32_t, 3, (kMaxLoadCases, kMaxLoadLines, kLoadLineInts), zero, "soil-movement lines") \
  X(SMFAC, double, 3, (kMaxLoadCases, kMaxLoadLines, kLoadLineFactors), zero, "their factors") \
  X(CBCOLF2, int32_t, 1, (kColumnFlags), zero, "result-column flags of the combinations") \
  X(NTHCB, int32_t, 1, (kMaxCombinations), zero, "user thread limit") \
  X(KSTCB, int32_t, 1, (kMaxCombinations), zero, "1 static, 0 cyclic") \
  X(NCYCCB, int32_t, 1, (kMaxCombinations), zero, "number of cycles") \
  X(MXFCB, int32_t, 1, (kMaxCombinations), zero, "iterations of the foundation analysis") \
  X(MXPCB, int32_t, 1, (kMaxCombinations), zero, "iterations of a pile analysis") \
  X(TOLCCB, double, 1, (kMaxCombinations), zero, "tolerance on the pile-cap movement") \
  X(TOLPCB, double, 1, (kMaxCombinations), zero, "tolerance on the pile deflections") \
  X(DTINCB, double, 1, (kMaxCombinations), zero, "load increment factor") \
  X(DTMNCB, double, 1, (kMaxCombinations), zero, "minimum load increment factor") \
  X(CBNAME, Name80, 1, (kMaxCombinations), blank, "combination names") \
  X(RFBCB, double, 1, (kMaxCombinations), zero, "bending reduction factor") \
  X(RFSCB, double, 1, (kMaxCombinations), zero, "shear reduction factor") \
  X(NCASEC, int32_t, 1, (kMaxCombinations), zero, "cases of each combination") \
  X(KPRCB, int32_t, 1, (kMaxCombinations), zero, "print option") \
  X(NPNCB, int32_t, 1, (kMaxCombinations), zero, "node interval of the printed results") \
  X(KALTCB, int32_t, 1, (kMaxCombinations), zero, "0: one tolerance, else displacement and rotation") \
  X(TOLDCB, double, 1, (kMaxCombinations), zero, "displacement tolerance") \
  X(TOLRCB, double, 1, (kMaxCombinations), zero, "rotation tolerance") \
  X(KAXVCB, int32_t, 1, (kMaxCombinations), zero, "1: axial load varies at the piles") \
  X(CBSKIP, int32_t, 1, (kMaxCombinations), zero, "combination not analysed") \
  X(KEIPCB, int32_t, 1, (kMaxCombinations), zero, "1: EI of the previous iteration") \
  X(CBCOLF, int32_t, 2, (kMaxCombinations, kColumnFlags), zero, "result-column flags of each combination") \
  X(ICASEC, int32_t, 2, (kMaxCombinations, kMaxCombCases), zero, "cases of each combination") \
  X(FCASEC, double, 2, (kMaxCombinations, kMaxCombCases), zero, "their factors")

TORVA_LOAD_TABLES(TORVA_TABLE_DECLARE)


// Checks the references of the load tables once the whole file is read:
// the load cases of every combination against NLCASE, and the sets named
// by the distributed-load and soil-movement lines against NDLSET and NSMSET
// (a set number below 1 means no set). Sets ISTAT = 37 at the first fault.
void check_load_references(int32_t& ISTAT);
// Checks, once the pile groups and properties are read, that every pile a
// distributed-load or soil-movement line reaches is a pile of the run with
// 1 to 200 increments. Sets ISTAT = 37 at the first fault.
void check_load_line_piles(int32_t& ISTAT);

}  // namespace torva
