// Input echo: the frame and option lines, Table B with the cap-width rule,
// then the echo steps in their fixed order.
#include "entry/echoin.h"

#include <cmath>
#include <string>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "entry/echo_curve_tables.h"
#include "entry/echo_loads.h"
#include "entry/echo_reduction_factors.h"
#include "entry/echo_soil.h"
#include "entry/echo_steps.h"
#include "entry/echo_util.h"
#include "fio/format.h"
#include "input/curve_tables.h"
#include "input/node_layout.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

using echo::kU;

void frame_and_options() {
  std::string title = TITLE;
  title.resize(kTitleWidth, ' ');
  fio::write_fmt(kU, "(/,/,/,/,/,/,16X,'*****',5X,'INPUT INFORMATION',5X,'*****',/,/,/,5X,A)",
                 {title});
  fio::write_fmt(kU, "(/,5X,'ANALYSIS TYPE = ',I1,'D ANALYSIS',5X)", {NDIMEN});
  if (KBATTR == 1) fio::write_fmt(kU, "(/,5X,'ADJUST DEPTH FOR BATTER PILES')");
  if (KGENLD == 1) {
    fio::write_fmt(kU, "(/,5X,'GENERATE LOAD-DISP (AND T-R) CURVES BASED ON',' SOIL PROFILE')");
    fio::write_fmt(kU, "(/,5X,'EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES')");
  }
  if (KNSYM == 1) fio::write_fmt(kU, "(/,5X,'CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI')");
  // Any other unit code is converted and labelled like the generic system.
  const char* units = IUNITS == 1 ? "ENGL" : IUNITS == 2 ? "METR" : "OPEN";
  fio::write_fmt(kU, "(/,5X,'UNITS SYSTEM  = ',A4)", {units});
}

void table_b() {
  if (!(KCAPOP >= 1 || CAPLEN + CAPWID + CAPTK > sp(1.0e-10f))) return;
  const auto L = echo::lab_coord();
  fio::write_fmt(kU, "(/,/,/,5X,'* TABLE B *  PILE CAP OPTIONS')");
  fio::write_fmt(kU,
                 "(/,5X,'LENGTH,YY    ( ',A2,' ) = ',1P,G12.4,'   ',/,"
                 "5X,'WIDTH, ZZ    ( ',A2,' ) = ',G12.4,'   ',/,"
                 "5X,'THICKNESS,XX ( ',A2,' ) = ',G12.4)",
                 {L, CVO12(CAPLEN), L, CVO12(CAPWID), L, CVO12(CAPTK)});
  if (CAPDEQ > 0.0)
    fio::write_fmt(kU, "(5X,'EQ. DIAMETER ( ',A2,' ) = ',1P,G12.4)", {L, CVO12(CAPDEQ)});
  if (KCAPOP < 1) {
    fio::write_fmt(kU,
                   "(/,5X,'* PILE CAP DIMENSIONS ARE NOT CONSIDERED',/,"
                   "5X,'  FOR THE PILE GROUP ANALYSIS ',/)");
    return;
  }
  fio::write_fmt(kU,
                 "(/,5X,'* PILE CAP IS EMBEDDED AND PASSIVE EARTH',/,"
                 "5X,'  RESISTANCE IN FRONT OF PILE CAP WILL ','BE CONSIDERED',/)");
  if (KCAPOP != 2 && KCAPOP != 3) return;
  if (KCPLAT != 0) {
    fio::write_fmt(kU, "(5X,A)",
                   {KCAPOP == 2 ? "- USING EQUIVALENT LATERAL SPRINGS" : "- USING EQUIVALENT LATERAL SPRING"});
    fio::write_fmt(kU, "(5X,'  INCREMENTS = ',I5)", {NINCCP});
  } else {
    fio::write_fmt(kU, "(5X,'- USING EQUIVALENT LATERAL LOAD')");
  }
  if (KCAPOP != 3) return;
  if (KCPPAS == 0) {
    fio::write_fmt(kU, "(5X,'- USE SOIL MODEL FROM SOIL DATA')");
  } else if (KCPPAS == 1) {
    fio::write_fmt(kU, "(5X,'- USE FHD MODEL BASED ON SOIL ','PARAMETERS')");
  } else {
    const auto F = echo::lab_force_internal();
    const auto M = echo::lab_mlen();
    fio::write_fmt(kU, "(5X,'- USE FHD MODEL, PARAMETERS:    ')");
    fio::write_fmt(kU,
                   "(5X,'  K50    (',A3,'/',A2,'/',A2,') = ',1P,G12.4,'   ',/,"
                   "5X,'  F ULT  (',A3,'/',A2,')    = ',G12.4,'   ',/,"
                   "5X,'  Y MAX  (',A2,')        = ',G12.4)",
                   {F, M, M, CPK50, F, M, CPFULT, M, CPYMAX});
  }
}

// The cap member's width: the plan diagonal of the cap in 3-D, or the
// equivalent diameter when the cap is embedded and one is given.
void cap_width() {
  // The plate model of the cap keeps the width as given.
  CAPWIN = CAPWID;
  if (NDIMEN != 2) CAPWID = std::sqrt(CAPLEN * CAPLEN + CAPWID * CAPWID);
  if (KCAPOP > 0 && CAPDEQ > 0.0) CAPWID = CAPDEQ;
}

// A cap resistance that is asked for but has no soil beside the cap gives
// nothing, while Table B says it will be considered: say so once. The passive
// force takes its embedded height from the piles' ground offsets (the mean
// ground line must lie above the pile heads, a negative offset); the cap
// member takes its springs from the layers (its nodes at or below the top of
// the soil).
void warn_cap_not_embedded() {
  if (KCAPOP <= 0 || NPILES <= 0) return;
  const auto L = echo::lab_coord();
  if (KCPLAT == 0) {
    double mean = 0.0;
    for (int32_t i = 1; i <= NPILES; ++i) mean += XGOFF(i);
    mean /= NPILES;
    if (mean < sp(-1.0e-6f)) return;
    for (int32_t u : {kUnitRuntime, kUnitEcho})
      fio::write_fmt(u,
                     "(/,5X,'** WARNING **  PILE CAP: PASSIVE RESISTANCE REQUESTED (KCPLAT = 0), BUT THE',/,5X,"
                     "'  MEAN GROUND OFFSET OF THE PILES,',1P,E11.3,' (',A2,'), PUTS NO GROUND ABOVE THE',/,5X,"
                     "'  PILE HEADS: THE CAP HAS NO EMBEDDED HEIGHT AND TAKES NO PASSIVE FORCE',/,5X,"
                     "'  (GIVE THE GROUND LINE ABOVE THE HEADS AS A NEGATIVE OFFSET)')",
                     {CVO12(mean), L});
  } else if (KCPLAT == 1) {
    const double bottom = CAPXT + CAPTK;
    const double top = NLAYRD >= 1 ? ZTOPRD(1) : bottom;
    if (!(bottom < top)) return;
    for (int32_t u : {kUnitRuntime, kUnitEcho})
      fio::write_fmt(u,
                     "(/,5X,'** WARNING **  PILE CAP: LATERAL SPRINGS OF THE CAP REQUESTED (KCPLAT = 1), BUT',/,5X,"
                     "'  THE CAP BOTTOM,',1P,E11.3,' (',A2,'), LIES ABOVE THE TOP OF THE SOIL,',E11.3,' (',A2,"
                     "'):',/,5X,'  THE CAP HAS NO EMBEDDED HEIGHT AND TAKES NO SOIL RESISTANCE')",
                     {CVO12(bottom), L, CVO12(top), L});
  }
}

}  // namespace

void ECHOIN(int32_t& ISTAT) {
  CEND = "END ";
  frame_and_options();
  table_b();
  cap_width();
  echo_loads(ISTAT);
  if (ISTAT != 0) return;
  echo_pile_groups(ISTAT);
  if (ISTAT != 0) return;
  section_properties();
  echo_table_e();
  section_moduli();
  echo_cross_sections(ISTAT);
  if (ISTAT != 0) return;
  section_values();
  echo_soil(ISTAT);
  if (ISTAT != 0) return;
  // A pile longer than the profile is named before any curve along it is
  // generated (the curves would meet the bottom of the soil first, and say
  // less about why).
  check_pile_tips(ISTAT);
  if (ISTAT != 0) return;
  warn_cap_not_embedded();
  echo_curve_tables(ISTAT);
  if (ISTAT != 0) return;
  echo_mphi_sets(ISTAT);
  if (ISTAT != 0) return;
  echo_reduction_factors(ISTAT);
  if (ISTAT != 0) return;
  NODSET(ISTAT);
  if (ISTAT != 0) return;
  PYFCHK(ISTAT);
  if (ISTAT != 0) return;
  check_axial_curves(ISTAT);
  if (ISTAT != 0) return;
  check_torque_curves(ISTAT);
  if (ISTAT != 0) return;
  check_plot_piles(ISTAT);
}

}  // namespace torva
