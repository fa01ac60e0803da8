// Input tables of the title, the options record, the movement record and the
// pile cap, with the run constants that READIN sets before the first record.
// IPAR44 (option 12) is a run word and lives in run/run.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/table_list.h"

namespace torva {

inline constexpr size_t kTitleWidth = 80;

// Constants set by READIN before any record is read.
extern std::string CEND;  // "END " (4 characters)
extern double PI;         // 3.14159 held in single precision until the echo sets pi
extern double EPS5, TOLTHN, EPSZ;

// Titles, 80 characters each.
extern std::string TITLE, TITLE2;

// The words of the options record, the movement record and the pile cap,
// with their documented defaults (entry form in base/table_list.h; option
// 13 is read and not kept, option 12 is IPAR44 of run/run.h). Every run
// sets them back to the defaults before reading, so that an item a record
// leaves unread (slash, empty item) never keeps an earlier run's value.
#define TORVA_OPTION_WORDS(S) \
  S(IUNITS, int32_t, 0, "unit system: 1 US customary, 2 SI") \
  S(NDIMEN, int32_t, 0, "analysis dimension, 2 or 3") \
  S(KCAPOP, int32_t, 0, "pile-cap option; 2 and above: pile-cap records follow") \
  S(KCAPFE, int32_t, 0, "> 0: the pile-cap plate record follows") \
  S(KOPT5, int32_t, 0, "1: user p-y curves section") \
  S(KALDUS, int32_t, 0, "1: user axial load-displacement curves section") \
  S(KOPT7, int32_t, 0, "1: user torque-rotation curves section") \
  S(KPMULT, int32_t, 0, "closely-spaced-pile factors; 3, 4: the movement record follows") \
  S(KMPHI, int32_t, 0, "1: nonlinear bending stiffness") \
  S(KNSYM, int32_t, 0, "1: non-symmetric sections") \
  S(KFAXLD, int32_t, 0, "1: pile groups carry an axial-load factor") \
  S(KSBAVG, int32_t, 0, "1: average diameter for the spacing ratio") \
  S(KBATTR, int32_t, 0, "1: depths along batter piles adjusted") \
  S(KOPT16, int32_t, 0, "non-zero: layered-soil treatment of the p-y criteria") \
  S(KOPT17, int32_t, 0, "1: no layered-soil treatment below a layer of the same code") \
  S(KGENLD, int32_t, 0, "1: axial and torque curves generated from the soil profile") \
  S(KCRVMX, int32_t, 0, "1: beyond a curve's last point its last value, not a failure") \
  S(KKIPS, int32_t, 0, "with IUNITS = 1: forces in kips") \
  S(KRFDEP, int32_t, 0, "1: reduction factors along depth section") \
  S(KOPT22, int32_t, 0, "1: soil-movement profile section") \
  S(KPLOT, int32_t, 0, "1: plot selection section, pile curves to the graphics file") \
  S(KBINPL, int32_t, 0, "non-zero: graphics data file unformatted") \
  S(PMOVY, double, 1.0, "defined movement along Y of the closely-spaced-pile factors") \
  S(PMOVZ, double, 1.0, "defined movement along Z") \
  S(IUPLOT, int32_t, 0, "unit read by the axial and torsional curve writers") \
  S(CAPLEN, double, 0.0, "cap length along Y") \
  S(CAPWID, double, 0.0, "cap width along Z") \
  S(CAPTK, double, 0.0, "cap thickness along X") \
  S(CAPDEQ, double, 0.0, "equivalent diameter of the cap") \
  S(KCPLAT, int32_t, 0, "cap lateral model: 0 load, else springs") \
  S(KCPPAS, int32_t, 0, "cap passive-resistance model") \
  S(NINCCP, int32_t, 2, "increments of the pile-cap member") \
  S(CPK50, double, 0.0, "cap passive-resistance parameter") \
  S(CPFULT, double, 0.0, "cap passive-resistance parameter") \
  S(CPYMAX, double, 0.0, "cap passive-resistance parameter") \
  S(CPFOF1, double, 0.0, "offset of the cap plate mesh") \
  S(CPFOF2, double, 0.0, "offset of the cap plate mesh") \
  S(NXCAP, int32_t, 0, "divisions of the cap plate mesh along one side") \
  S(NYCAP, int32_t, 0, "divisions along the other side") \
  S(CPFEM, double, 0.0, "Young's modulus of the cap plate") \
  S(CPFNU, double, 0.0, "Poisson's ratio of the cap plate") \
  S(NSMPT, int32_t, 0, "points of the soil-movement profile (0: none)")

TORVA_OPTION_WORDS(TORVA_WORD_DECLARE)

}  // namespace torva
