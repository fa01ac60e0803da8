// Input tables of the title, the options record, the movement record and the
// pile cap, with the run constants that READIN sets before the first record.
// IPAR44 (option 12) is a run word and lives in run/run.h.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

inline constexpr size_t kTitleWidth = 80;

// Constants set by READIN before any record is read.
extern std::string CEND;  // "END " (4 characters)
extern double PI;         // 3.14159 held in single precision until the echo sets pi
extern double EPS5, TOLTHN, EPSZ;

// Titles, 80 characters each.
extern std::string TITLE, TITLE2;

// The options record (option 13 is read and not kept).
extern int32_t IUNITS, NDIMEN, KCAPOP, KCAPFE, KOPT5, KALDUS, KOPT7, KPMULT, KMPHI, KNSYM, KFAXLD,
    KSBAVG, KBATTR, KOPT16, KOPT17, KGENLD, KCRVMX, KKIPS, KRFDEP, KOPT22, KPLOT, KBINPL;

// Defined movements along Y and Z for the closely-spaced-pile factors
// (read only when KPMULT is 3 or 4; 1.0 otherwise).
extern double PMOVY, PMOVZ;

// Unit number read by the axial and torsional curve writers.
extern int32_t IUPLOT;

// Pile cap.
extern double CAPLEN, CAPWID, CAPTK, CAPDEQ;
extern int32_t KCPLAT, KCPPAS, NINCCP;
extern double CPK50, CPFULT, CPYMAX;
extern double CPFOF1, CPFOF2;
extern int32_t NXCAP, NYCAP;
extern double CPFEM, CPFNU;

// Number of points of the soil-movement profile (0 when none); READIN sets
// it to 0 before the profile section is considered.
extern int32_t NSMPT;

}  // namespace torva
