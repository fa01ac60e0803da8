// CONVUN: converts the input tables in place from the units of the input
// data file to internal units, and sets NPILES.
// US customary: layout lengths ft -> in, unit weights per ft^3 -> per in^3,
// soil stresses per ft^2 -> per in^2. SI: section dimensions mm -> m.
// Loads, moments, springs, factors, angles and curve values stay as read.
#include "run/input.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/tables_soil.h"
#include "run/units.h"

namespace torva {
namespace {

using Convert = double (*)(const double&);

void conv(double& x, Convert f) { x = f(x); }

template <class A>
void conv_cols(A& t, int32_t row, std::initializer_list<int32_t> cols, Convert f) {
  for (const int32_t c : cols) conv(t(row, c), f);
}

void convert_loads() {
  const int32_t last_xyz = NDIMEN == 2 ? 8 : 9;
  for (int32_t i = 1; i <= NLCASE; ++i) {
    for (int32_t j = 1; j <= NCLOAD(i); ++j)
      for (int32_t c = 7; c <= last_xyz; ++c) conv(CLTAB(i, j, c), CVI12);
    if (KLTYPE(i) > 0)
      for (int32_t k = 13; k <= last_xyz + 6; ++k) conv(PDVAL(i, k), CVI12);
  }
  for (int32_t s = 1; s <= NDLSET; ++s)
    for (int32_t p = 1; p <= NPDLS(s); ++p) conv(DLSET(s, p, 1), CVI12);
  for (int32_t s = 1; s <= NSMSET; ++s)
    for (int32_t p = 1; p <= NPSMS(s); ++p) conv(SMSET(s, p, 1), CVI12);
}

void convert_piles() {
  if (NDIMEN != 2) {
    NPILES = NPIL3D;
    for (int32_t p = 1; p <= NPIL3D; ++p) conv_cols(XPGR3D, p, {8, 9, 10, 14}, CVI12);
  } else {
    NPILES = NPIL2D;
    for (int32_t p = 1; p <= NPIL2D; ++p) conv_cols(XPGR2D, p, {2, 6, 7, 9}, CVI12);
  }
  for (int32_t p = 1; p <= NPPROP; ++p) {
    conv(PPLINP(p), CVI12);
    for (int32_t j = 1; j <= KPPINP(p, 2); ++j) {
      conv(PPINP(p, j, 1), CVI12);
      conv(PPINP(p, j, 2), CVI12);
    }
  }
}

// Section dimensions are read in millimetres in SI. Each column goes through
// the conversion of the quantity it holds: lengths by CVIM3, areas by CVIM6,
// moments of inertia by CVIM12; moduli, strengths, forces and ratios as read.
void convert_cross_sections() {
  for (int32_t i = 1; i <= NCROSS; ++i) {
    for (int32_t c = 1; c <= 8; ++c) conv(XSPROP(i, c), CVIM3);
    for (int32_t c = 19; c <= 26; ++c) conv(XSPROP(i, c), CVIM3);
    conv_cols(XSPROP, i, {37, 38, 39}, CVIM3);  // wall thickness, perimeters
    conv_cols(XSPROP, i, {10, 28}, CVIM6);
    if (NDIMEN != 2)
      conv_cols(XSPROP, i, {11, 12, 29, 30}, CVIM12);
    else
      conv_cols(XSPROP, i, {11, 29}, CVIM12);
    for (int32_t c = 1; c <= 11; ++c) conv(XSNL(i, c), CVIM3);
    // Bar diameter and cover, tie diameter and spacing, strand diameter and cover.
    conv_cols(XSNL, i, {18, 19, 23, 24, 27, 28}, CVIM3);
    conv_cols(XSNL, i, {17, 22, 26}, CVIM6);  // bar, tie and strand areas
    for (int32_t b = 1; b <= kMaxBars; ++b) {
      conv(REBA(i, b), CVIM6);
      conv(REBD(i, b), CVIM3);
      conv(REBYZ(i, b, 1), CVIM3);
      conv(REBYZ(i, b, 2), CVIM3);
    }
    for (int32_t b = 1; b <= kMaxStrands; ++b) {
      conv(STRA(i, b), CVIM6);
      conv(STRD(i, b), CVIM3);
      conv(STRYZ(i, b, 1), CVIM3);
      conv(STRYZ(i, b, 2), CVIM3);
    }
  }
}

void convert_soil() {
  for (int32_t l = 1; l <= NLAYRD; ++l) {
    conv(ZTOPRD(l), CVI12);
    conv(ZBOTRD(l), CVI12);
    for (int32_t r = 1; r <= kSoilRecords; ++r) {
      conv(SOILRD(l, r, 1), CVI1728);
      // Codes 6 and 9 (rock) give a compressive strength that is used as read.
      if (!soil_is_rock(KSOILR(l))) conv(SOILRD(l, r, 2), CVI144);
      conv(SOILRD(l, r, 8), CVI144);
      conv(SOILRD(l, r, 9), CVI144);
    }
  }
}

void convert_curves() {
  if (IPAR44 == 1)
    for (int32_t i = 1; i <= NPYPRT; ++i) conv(PYCPRT(i, 0), CVI12);
  if (KOPT5 == 1)
    for (int32_t s = 1; s <= NPYUSR; ++s)
      for (int32_t k = 1; k <= NPYUC(s); ++k) conv(PYUX(s, k), CVI12);
  if (KRFDEP == 1)
    for (int32_t s = 1; s <= NRFLS; ++s)
      for (int32_t p = 1; p <= RFLNP(s); ++p) conv(RFLZ(s, p), CVI12);
  if (KOPT22 == 1)
    for (int32_t p = 1; p <= NSMPT; ++p) conv(SMPROF(p), CVI12);
}

}  // namespace

void CONVUN(int32_t& ISTAT) {
  (void)ISTAT;
  for (double* x : {&CAPLEN, &CAPWID, &CAPTK, &CAPDEQ}) conv(*x, CVI12);
  convert_loads();
  convert_piles();
  convert_cross_sections();
  convert_soil();
  convert_curves();
}

}  // namespace torva
