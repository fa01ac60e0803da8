// Table C of the echo: load cases, envelopes, combinations and load sets.
#include "entry/echo_loads.h"

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>

#include "base/int_of_real.h"
#include "base/sp.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/case_control.h"
#include "input/loads.h"
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/case_points.h"
#include "state/current_case.h"

namespace torva {
namespace {

using echo::kU;

constexpr int32_t kDefaultLevels = 10;  // cap-stiffness levels and pushover factors

// One row of numbered values: 5X,I4,4X and the value.
void level_row(int32_t k, double v) {
  fio::write_fmt(kU, "(5X,I4,4X$)", {k});
  WRREAL(kU, 13, 5, v);
  WREOL(kU);
}

// Concentrated loads of case i and their resultant at the origin.
void concentrated_loads(int32_t i) {
  const auto F = echo::lab_force();
  const auto M = echo::lab_mlen();
  const auto L = echo::lab_coord();
  const auto dash = echo::lab_dash();
  fio::write_fmt(kU, "(/,5X,'* CONCENTRATED LOADS *',/)");
  double R[6];
  EQLOAD(i, R);
  if (NDIMEN != 2) {
    fio::write_fmt(kU,
                   "(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z',"
                   "'   COORD X   COORD Y   COORD Z')");
    fio::write_fmt(kU,
                   "(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,"
                   "1X,3(5X,A2,3X))",
                   {F, F, F, F, dash, M, F, dash, M, F, dash, M, L, L, L});
    for (int32_t j = 1; j <= NCLOAD(i); ++j) {
      WRBLK(kU, 2);
      WRINT(kU, 4, j);
      WRBLK(kU, 1);
      for (const int c : {1, 2, 4, 6, 5, 3}) WRREAL(kU, 10, 2, CVOKIP(CLTAB(i, j, c)));
      for (const int c : {7, 8, 9}) WRREAL(kU, 10, 2, CVO12(CLTAB(i, j, c)));
      WREOL(kU);
    }
    fio::write_fmt(kU,
                   "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *',/,/,11X,' VER.LOAD X,',"
                   "A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)",
                   {F, F, F});
    WRBLK(kU, 8);
    for (const int c : {0, 1, 2}) WRREAL(kU, 18, 5, CVOKIP(R[c]));
    WREOL(kU);
    fio::write_fmt(kU,
                   "(/,11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)",
                   {F, dash, M, F, dash, M, F, dash, M});
    WRBLK(kU, 8);
    for (const int c : {3, 4, 5}) WRREAL(kU, 18, 5, CVOKIP(R[c]));
    WREOL(kU);
  } else {
    fio::write_fmt(kU, "(5X,'  NL     VERT.LOAD     HOR.LOAD      ','MOMENT      COORD X      COORD Y')");
    fio::write_fmt(kU,
                   "(6X,'          ',1X,A3,'       ',3X,A3,7X,2X,A3,A1,A2,'    ','    ',2X,A2,10X,A2)",
                   {F, F, F, dash, M, L, L});
    for (int32_t j = 1; j <= NCLOAD(i); ++j) {
      WRBLK(kU, 5);
      WRINT(kU, 4, j);
      WRBLK(kU, 1);
      for (const int c : {1, 2, 3}) WRREAL(kU, 13, 5, CVOKIP(CLTAB(i, j, c)));
      for (const int c : {7, 8}) WRREAL(kU, 13, 5, CVO12(CLTAB(i, j, c)));
      WREOL(kU);
    }
    fio::write_fmt(kU,
                   "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *',/,/,13X,' VER.LOAD X,',"
                   "A3,3X,' HOR.LOAD Y,',A3,3X,' MOMENT,',A3,A1,A2)",
                   {F, F, F, dash, M});
    WRBLK(kU, 8);
    for (const int c : {0, 1, 5}) WRREAL(kU, 18, 5, CVOKIP(R[c]));
    WREOL(kU);
  }
}

// One line of the specified displacements or loads: prefix, label with its
// unit field, the blanks that follow that kind of label, the value.
void specified_line(std::string_view prefix, const std::string& label, int gap, double v) {
  fio::write_fmt(kU, "(5X,A,5X,A$)", {prefix, label});
  WRBLK(kU, gap);
  WRREAL(kU, 13, 5, v);
  WREOL(kU);
}

void specified_point(int32_t i) {
  fio::write_fmt(kU, "(/,5X,'* SPECIFIED DISPLACEMENTS/LOADS *',/)");
  // A two-character label takes a three-character unit field.
  const std::string F(echo::lab_force());
  const std::string D = std::string(" ").append(echo::lab_mlen());
  const std::string Mo = F + std::string(echo::lab_dash()) + std::string(echo::lab_mlen());
  const std::string L = std::string(" ").append(echo::lab_coord());
  struct Dof {
    const char* prefix;
    int flag;       // column of KPDDOF
    int vload;      // PDVAL of the load
    int vdisp;      // PDVAL of the displacement
    bool moment;
    const char* load_label;
    const char* disp_label;
  };
  static const Dof k3[] = {
      {"- DOF 1 , ", 1, 2, 1, false, "VERT. LOAD,", "VERT. DISP,"},
      {"- DOF 2 , ", 2, 4, 3, false, "HOR.LOAD Y,", "HOR.DISP Y,"},
      {"- DOF 3 , ", 4, 8, 7, false, "HOR.LOAD Z,", "HOR.DISP Z,"},
      {"- DOF 4 , ", 6, 12, 11, true, "  MOMENT X,", "ROTATION X,RAD"},
      {"- DOF 5 , ", 5, 10, 9, true, "  MOMENT Y,", "ROTATION Y,RAD"},
      {"- DOF 6 , ", 3, 6, 5, true, "  MOMENT Z,", "ROTATION Z,RAD"}};
  static const Dof k2[] = {
      {"- DOF 1 , ", 1, 2, 1, false, "VERT. LOAD,", "VERT. DISP,"},
      {"- DOF 2 , ", 2, 4, 3, false, "HOR. LOAD ,", "HOR. DISP.,"},
      {"- DOF 3 , ", 3, 6, 5, true, " MOMENT Z, ", " ROTATION, RAD"}};
  const bool three = NDIMEN != 2;
  const Dof* dofs = three ? k3 : k2;
  const int ndof = three ? 6 : 3;
  for (int d = 0; d < ndof; ++d) {
    const Dof& f = dofs[d];
    if (KPDDOF(i, f.flag) != 0) {
      if (f.moment)
        specified_line(f.prefix, f.load_label + Mo, 4, CVOKIP(PDVAL(i, f.vload)));
      else
        specified_line(f.prefix, f.load_label + F, 10, CVOKIP(PDVAL(i, f.vload)));
    } else {
      // Displacements and rotations as given.
      if (f.moment)
        specified_line(f.prefix, f.disp_label, 10, PDVAL(i, f.vdisp));
      else
        specified_line(f.prefix, f.disp_label + D, 10, PDVAL(i, f.vdisp));
    }
  }
  static const char* const kCoord[] = {"  COORD. X,", "  COORD. Y,", "  COORD. Z,"};
  for (int c = 0; c < (three ? 3 : 2); ++c)
    specified_line("- LOCATION", kCoord[c] + L, 10, CVO12(PDVAL(i, 13 + c)));
}

// Lines of distributed load or soil movement of case i. global_code is the
// axis code printed as GLOBAL (the two kinds of line code their axes the
// other way round). Returns true when a line is GLOBAL.
bool load_lines(int32_t i, int32_t nline, const Array<int32_t, 3>& tab,
                const Array<double, 3>& fac, bool dl) {
  bool any_global = false;
  for (int32_t k = 1; k <= nline; ++k) {
    const bool code1 = tab(i, k, 2) == 1;
    const bool global = dl ? code1 : !code1;
    any_global = any_global || global;
    fio::write_fmt(kU, "(5X,I4,3X,A6,3(I8,2X),4X$)",
                   {k, global ? "GLOBAL" : "LOCAL ", tab(i, k, 3), tab(i, k, 4), tab(i, k, 5)});
    WRBLK(kU, 2);
    WRINT(kU, 8, tab(i, k, 6));
    WRREAL(kU, 14, 4, fac(i, k, 1));
    if (NDIMEN != 2) {
      WRINT(kU, 8, tab(i, k, 7));
      WRREAL(kU, 14, 4, fac(i, k, 2));
    }
    WREOL(kU);
  }
  return any_global;
}

void distributed_loads(int32_t i) {
  fio::write_fmt(kU, "(/,5X,'* DISTRIBUTED LOADS *',/)");
  fio::write_fmt(kU, "(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ',A)",
                 {NDIMEN != 2 ? "   FACTOR_Y     SET_Z    FACTOR_Z" : "   FACTOR_Y"});
  if (load_lines(i, NDLOAD(i), DLTAB, DLFAC, true) && KLCOPT(i, 7) == 1)
    fio::write_fmt(kU,
                   "(/,5X,'NOTE: FOR GLOBAL LOADING, AXIAL ','COMPONENT IS CONSIDERED AS ',"
                   "'CONCENTRATED LOAD AT PILE HEAD')");
}

// A real in a message: 1PE form without the blanks in front.
std::string value_text(double x) {
  const std::string f = fio::format_text("(1PE13.5$)", {x});
  return f.substr(f.find_first_not_of(' '));
}

// Cap-stiffness estimation data of case i.
void cap_stiffness(int32_t i, int32_t& ISTAT) {
  ICAPOP = KLCOPT(i, 2);
  if (ICAPOP < 1) {
    NEST = NFSLEV(i);
    return;
  }
  int32_t n = NFSLEV(i);
  const std::string lcase = "LOAD CASE " + std::to_string(i) + ": ";
  // The estimation by degree of freedom reads back, point by point, the
  // rigid cap's response to each load level; the plate of the cap in space
  // solves a point under its whole load at the origin only and has no
  // such response to give.
  if (ICAPOP <= 10 && LCSKIP(i) != 1 && KCAPFE > 0 && NDIMEN == 3) {
    input_error(ISTAT, lcase + "THE ESTIMATION BY DEGREE OF FREEDOM (OPTION " + std::to_string(ICAPOP) +
                           ") IS NOT AVAILABLE WITH THE PLATE MODEL OF THE PILE CAP (KCAPFE = " +
                           std::to_string(KCAPFE) + ")");
    return;
  }
  // The estimation by load levels reads its twelve search parameters after
  // the levels, and the linearised piles from the equivalent-stiffness
  // file that only the solution with a rigid cap writes.
  if (ICAPOP >= 11 && LCSKIP(i) != 1) {
    if (KCAPFE > 0) {
      input_error(ISTAT, lcase + "THE ESTIMATION BY LOAD LEVELS (OPTION " + std::to_string(ICAPOP) +
                             ") IS NOT AVAILABLE WITH THE PLATE MODEL OF THE PILE CAP");
      return;
    }
    if (n <= 10) {
      input_error(ISTAT, lcase + std::to_string(n) + " FOUNDATION STIFFNESS VALUES: OPTION " +
                             std::to_string(ICAPOP) + " NEEDS THE LEVELS FOLLOWED BY THE 12 TARGET VALUES");
      return;
    }
  }
  if (n == 0) {
    // Default levels: 0.1 and log10(k), so that the tenth is the full load.
    NFSLEV(i) = n = kDefaultLevels;
    ESTTAB(i, 1) = sp(0.1f);
    for (int32_t k = 2; k <= kDefaultLevels; ++k) ESTTAB(i, k) = std::log10(static_cast<double>(k));
  }
  NEST = n;
  if (n <= 10) {
    fio::write_fmt(kU,
                   "(/,5X,'* DATA FOR FOUNDATION STIFFNESS *',/,5X,'COMPUTED FOR EQUIVALENT ',5X,"
                   "'CONCENTRATED LOAD AT ORIGIN',/,/,/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',"
                   "/,/,5X,'  NL       LOAD LEVEL')");
    for (int32_t k = 1; k <= n; ++k) level_row(k, ESTTAB(i, k));
    return;
  }
  // With 11 values the 12 of the target block would start before the
  // case's first value; with 12 and the estimation by load levels the
  // analysis would read the block as twelve levels.
  if (n == 11 || (n == 12 && ICAPOP >= 11)) {
    input_error(ISTAT, "LOAD CASE " + std::to_string(i) + ": " + std::to_string(n) +
                           " FOUNDATION STIFFNESS VALUES: GIVE UP TO 10 LEVELS, OR THE LEVELS"
                           " FOLLOWED BY THE 12 TARGET VALUES");
    return;
  }
  // The last twelve values are the target block; two of them are integers
  // given as reals (the degree of freedom and the iteration limit).
  const double basis = ESTTAB(i, n - 11);
  int32_t dof = 0, iters = 0;
  for (const auto& [k, out, what] : {std::tuple{n - 10, &dof, "DEGREE OF FREEDOM"},
                                     std::tuple{n - 2, &iters, "NUMBER OF ITERATIONS"}}) {
    if (!INTOFR(ESTTAB(i, k), *out)) {
      input_error(ISTAT, "LOAD CASE " + std::to_string(i) + ": FOUNDATION STIFFNESS " + what +
                             " ESTTAB(" + std::to_string(i) + "," + std::to_string(k) + ") = " +
                             value_text(ESTTAB(i, k)) +
                             " IS OUTSIDE THE INTEGER RANGE");
      return;
    }
  }
  // The degree of freedom picks a load component and a target value; the
  // target search stores one pair per iteration after the case's first pair.
  const std::string lc = "LOAD CASE " + std::to_string(i) + ": FOUNDATION STIFFNESS ";
  const bool target = std::trunc(basis) == 1.0;
  if (dof < 0 || dof > 6 || (target && dof == 0)) {
    input_error(ISTAT, lc + "DEGREE OF FREEDOM = " + std::to_string(dof) + " IS OUTSIDE " +
                           (target ? "1" : "0") + " TO 6");
    return;
  }
  // The cap of a pile row has the vertical, horizontal and rotation
  // degrees of freedom (the rotation given as 3 or 6).
  if (NDIMEN == 2 && (dof == 4 || dof == 5)) {
    input_error(ISTAT, lc + "DEGREE OF FREEDOM = " + std::to_string(dof) +
                           " IS NOT ONE OF A TWO-DIMENSIONAL CAP (1, 2, 3 OR 6)");
    return;
  }
  if (target && (iters < 1 || iters > kMaxPairs - 1)) {
    input_error(ISTAT, lc + "NUMBER OF ITERATIONS = " + std::to_string(iters) + " IS OUTSIDE 1 TO " +
                           std::to_string(kMaxPairs - 1));
    return;
  }
  // The search measures its error relative to the target, the target value
  // of the degree of freedom times the level: neither may be 0.
  if (target && ICAPOP >= 11) {
    const int32_t d = NDIMEN == 2 && dof == 6 ? 3 : dof;
    if (ESTTAB(i, n - 10 + d) == 0.0) {
      input_error(ISTAT, lc + "TARGET VALUE OF DEGREE OF FREEDOM " + std::to_string(dof) + " IS 0");
      return;
    }
    for (int32_t k = 1; k <= n - 12; ++k)
      if (ESTTAB(i, k) == 0.0) {
        input_error(ISTAT, lc + "DISPLACEMENT LEVEL " + std::to_string(k) + " IS 0");
        return;
      }
  }
  fio::write_fmt(kU, "(/,5X,'* DATA FOR FOUNDATION STIFFNESS *')");
  if (ESTTAB(i, n - 1) == 1.0) fio::write_fmt(kU, "(/,5X,'- CONSIDER AXIAL LOADS IN PILES')");
  const bool total = basis == 0.0;
  if (total) {
    fio::write_fmt(kU, "(/,5X,'- BASED ON TOTAL APPLIED LOAD  ')");
  } else {
    fio::write_fmt(kU, "(/,5X,'- BASED ON TARGET DEFLECTION   ')");
    static const char* const k3[] = {"  DISPLACEMENT X = ", "  DISPLACEMENT Y = ",
                                     "  DISPLACEMENT Z = ", "  ROTATION X     = ",
                                     "  ROTATION Y     = ", "  ROTATION Z     = "};
    fio::write_fmt(kU, "(/,5X$)");
    if (dof >= 1 && dof <= 6) {
      const char* text = (dof == 3 && NDIMEN == 2) ? "  ROTATION Z     = " : k3[dof - 1];
      fio::write_fmt(kU, "(A$)", {text});
      WRREAL(kU, 13, 5, ESTTAB(i, n - 10 + dof));
      const bool displacement = dof <= 2 || (dof == 3 && NDIMEN != 2);
      if (displacement) {
        WRBLK(kU, 1);
        WRA2(kU, echo::lab_mlen());
      }
    }
    WREOL(kU);
  }
  fio::write_fmt(kU, "(5X,'  TOLERANCE (%)  = '$)");
  WRREAL(kU, 12, 4, ESTTAB(i, n - 3));
  WREOL(kU);
  fio::write_fmt(kU, "(5X,'  ITERATIONS     = '$)");
  WRINT(kU, 5, iters);
  WREOL(kU);
  if (total)
    fio::write_fmt(kU, "(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/,/,5X,'  NL       LOAD LEVEL')");
  else
    fio::write_fmt(kU,
                   "(/,5X,'* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *',/,/,5X,"
                   "'  NL       DISP. LEVEL')");
  for (int32_t k = 1; k <= n - 12; ++k) level_row(k, ESTTAB(i, k));
}

// Incremental (pushover) analysis data of case i.
void pushover(int32_t i) {
  NPUSH = KPUSLC(i);
  if (NPUSH <= 0) {
    NPFAC = NPUSLC(i);
    return;
  }
  if (NPUSLC(i) == 0) {
    NPFAC = NPUSLC(i) = kDefaultLevels;
    PUSHTB(i, 1) = sp(0.1f);
    for (int32_t k = 2; k <= kDefaultLevels; ++k) PUSHTB(i, k) = k / 10.0;
  } else {
    NPFAC = NPUSLC(i);
  }
  fio::write_fmt(kU, "(/,5X,'* DATA FOR INCREMENTAL/PUSHOVER ','ANALYSIS *',/)");
  static const char* const kNames[] = {"UX, FX    ", "UY, FY    ", "RZ, MZ    ", "UZ, FZ    ",
                                       "RY, MY    ", "RX, MX    ", "D. LOAD   ", "SOIL MOVE "};
  for (int32_t c = 1; c <= 8; ++c) {
    if (NDIMEN == 2 && c >= 4 && c <= 6) continue;
    std::string name = kNames[c - 1];
    PRVARY(IPUSPR(i, c), name);
  }
  fio::write_fmt(kU, "(/,5X,'* INCREMENTAL/PUSHOVER LOAD FACTORS *',/,/,5X,'  NL       LOAD FACTOR')");
  for (int32_t k = 1; k <= NPFAC; ++k) level_row(k, PUSHTB(i, k));
}

void soil_movements(int32_t i) {
  fio::write_fmt(kU, "(/,5X,'* SOIL MOVEMENT *',/)");
  load_lines(i, NSMOVE(i), SMTAB, SMFAC, false);
}

// The print-option lines; every_node is the layout of the node-interval line.
void print_option(const char* every_node) {
  switch (KPRINT) {
    case 0: fio::write_fmt(kU, "(9X,'PRINT RESULTS ONLY AT PILE CAP')"); break;
    case 1: fio::write_fmt(kU, "(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')"); break;
    default:
      fio::write_fmt(kU, "(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')");
  }
  if (KPRINT == 2) fio::write_fmt(kU, every_node, {NPRNOD});
}
constexpr const char* kEveryNodeCase = "(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')";
constexpr const char* kEveryNodeComb = "(9X,'PRINT RESULTS EVERY ',I5,'NODE(S)')";

// Loading, control parameters and print option of the current control block.
void control_lines(const char* every_node) {
  if (KSTATC == 0)
    fio::write_fmt(kU, "(/,/,5X,'* THE LOADING IS CYCLIC *',/,/,/,5X,'NO. OF CYCLES =',F10.0)",
                   {CYCLES});
  else if (KSTATC == 1)
    fio::write_fmt(kU, "(/,/,5X,'* THE LOADING IS STATIC *')");
  const auto defl = echo::lab_defl();
  fio::write_fmt(kU, "(/,/,5X,'* CONTROL PARAMETERS *')");
  fio::write_fmt(kU, "(9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = ',1P,G12.5)",
                 {TOLCAP});
  if (KALTOL != 0) {
    fio::write_fmt(kU,
                   "(9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',4X,' = ',1P,G12.5,A3)",
                   {TOLDSP, defl});
    fio::write_fmt(kU, "(9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',1P,G12.5)",
                   {TOLROT});
  }
  fio::write_fmt(kU, "(9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',1P,G12.5,A3)",
                 {TOLPIL, defl});
  fio::write_fmt(kU, "(9X,'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9)", {MAXITF});
  fio::write_fmt(kU, "(9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9)", {MAXITP});
  fio::write_fmt(kU, "(9X,'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',1P,G12.5)", {DTINC});
  fio::write_fmt(kU, "(9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',1P,G12.5)", {DTMNLD});
  if (KAXVAR > 0)
    fio::write_fmt(kU,
                   "(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES',/,"
                   "9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')");
  if (KEIPRV > 0) fio::write_fmt(kU, "(9X,'USE EI FROM PREVIOUS ITERATION          ')");
  print_option(every_node);
}

void load_case(int32_t i, int32_t& ISTAT) {
  fio::write_fmt(kU, "(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)",
                 {i, LCNAME(i).view()});
  std::string type;
  LTYPNM(KLCOPT(i, 1), type);
  fio::write_fmt(kU, "(5X,'LOAD TYPE    : ',A32)", {type});
  fio::write_fmt(kU, "(5X,'SCALE FACTOR : '$)");
  WRREAL(kU, 12, 4, FACTLC(i));
  WREOL(kU);
  if (LCSKIP(i) == 1) fio::write_fmt(kU, "(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
  if (NCLOAD(i) > 0) concentrated_loads(i);
  if (KLTYPE(i) > 0) specified_point(i);
  if (NDLOAD(i) >= 1) distributed_loads(i);
  cap_stiffness(i, ISTAT);
  if (ISTAT != 0) return;
  pushover(i);
  if (NSMOVE(i) >= 1) soil_movements(i);

  control_from_case(i);
  NTHCAS = 1;
  control_lines(kEveryNodeCase);
}

void combination(int32_t c) {
  fio::write_fmt(kU, "(/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)", {c, CBNAME(c).view()});
  if (CBSKIP(c) == 1) fio::write_fmt(kU, "(5X,'NOTE: LOAD COMB. WILL NOT BE ANALYZED')");
  fio::write_fmt(kU, "(5X,'BENDING RF : ',1P,G12.5,/,5X,'SHEAR RF   : ',1P,G12.5,/)",
                 {RFBCB(c), RFSCB(c)});
  if (NCASEC(c) > 0) {
    fio::write_fmt(kU, "(5X,'  NL     LOAD NUMBER         LOAD NAME','                  LOAD FACTOR')");
    for (int32_t k = 1; k <= NCASEC(c); ++k) {
      const int32_t lc = ICASEC(c, k);
      fio::write_fmt(kU, "(5X,I4,I10,10X,A26,5X$)", {k, lc, LCNAME(lc).view()});
      WRREAL(kU, 12, 5, FCASEC(c, k));
      WREOL(kU);
    }
  }
  control_from_combination(c);
  NTHCAS = 1;
  control_lines(kEveryNodeComb);
}

// Points of the distributed-load (dl) or soil-movement sets.
void load_sets(bool dl) {
  const int32_t nset = dl ? NDLSET : NSMSET;
  if (nset <= 0) return;
  fio::write_fmt(kU, "(/,/,/,5X,A,/,/,/,5X,'NUMBER OF SETS :',I5)",
                 {dl ? "** SETS OF DISTRIBUTED LOAD **" : "** SETS OF SOIL MOVEMENT **", nset});
  const Array<int32_t, 1>& npts = dl ? NPDLS : NPSMS;
  const Array<double, 3>& pts = dl ? DLSET : SMSET;
  for (int32_t s = 1; s <= nset; ++s) {
    fio::write_fmt(kU, "(/,5X,A,I5)", {dl ? "DIST. LOAD SET : " : "SOIL MOVE. SET : ", s});
    if (npts(s) <= 0) continue;
    if (dl) {
      fio::write_fmt(kU, "(5X,'  NL           DEPTH         LOAD ')");
      fio::write_fmt(kU, "(5X,15X,'(',A2,')',8X,'(',A3,'/',A2,')')",
                     {echo::lab_coord(), echo::lab_force(), echo::lab_mlen()});
    } else {
      fio::write_fmt(kU, "(5X,'  NL           DEPTH         MOVE ')");
      fio::write_fmt(kU, "(5X,15X,'(',A2,')',10X,'(',A2,')')", {echo::lab_coord(), echo::lab_mlen()});
    }
    for (int32_t k = 1; k <= npts(s); ++k) {
      WRBLK(kU, 5);
      WRINT(kU, 4, k);
      WRBLK(kU, 4);
      WRREAL(kU, 12, 4, CVO12(pts(s, k, 1)));
      WRBLK(kU, 2);
      // A movement is a length inside the engine's units: printed as it is.
      WRREAL(kU, 12, 4, dl ? CVOKIP(pts(s, k, 2)) : pts(s, k, 2));
      WREOL(kU);
    }
  }
}

}  // namespace

void PRVARY(const int32_t& flag, const std::string& name) {
  fio::write_fmt(kU, "('  -  ',A,A)",
                 {std::string_view(name).substr(0, 10),
                  flag != 0 ? "WILL BE KEPT CONSTANT FOR THE ANALYSIS" : "WILL CHANGE FOR THE ANALYSIS"});
}

void echo_loads(int32_t& ISTAT) {
  fio::write_fmt(kU, "(/,/,/,5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')");
  if (NLCASE > 0)
    fio::write_fmt(kU, "(/,/,5X,'** LOAD CASES **',/,/,/,5X,'NUMBER OF LOAD CASES :',I5)", {NLCASE});
  for (int32_t i = 1; i <= NLCASE; ++i) {
    load_case(i, ISTAT);
    if (ISTAT != 0) return;
  }
  if (KENVLC > 0) {
    fio::write_fmt(kU, "(/,/,5X,'** LOAD CASES ENVELOPES **',/)");
    KPRINT = KENVPR(1);
    NPRNOD = KENVPR(3);
    print_option(kEveryNodeCase);
  }
  if (NLCOMB > 0)
    fio::write_fmt(kU, "(/,/,/,5X,'** LOAD COMBINATIONS **',/,/,/,5X,'NUMBER OF LOAD COMB. :',I5)",
                   {NLCOMB});
  for (int32_t c = 1; c <= NLCOMB; ++c) combination(c);
  if (KENVCB > 0) {
    fio::write_fmt(kU, "(/,/,5X,'** LOAD COMBINATION ENVELOPES **',/)");
    KPRINT = KENVPR(2);
    NPRNOD = KENVPR(4);
    print_option(kEveryNodeCase);
  }
  load_sets(true);
  load_sets(false);
}

}  // namespace torva
