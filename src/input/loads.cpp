// Loads at the cap origin.
#include "input/loads.h"

#include <cstdint>

#include <string>

#include "run/run.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"

namespace torva {

void LTYPNM(const int32_t& CODE, std::string& NAME) {
  static const char* const kNames[] = {
      "Dead, DL",   "Live, LL",   "Seismic, EQ", "Impact, IM",    "Wind, WN", "Water, WT",
      "Ice, IC",    "Soils, Hsl", "Roof Live, Lr", "Rain, Rn", "Snow, Sn",  "Temperature, Tm"};
  // Compared unsigned: a negative code is a very large one.
  const uint32_t k = static_cast<uint32_t>(CODE);
  NAME = k < 12u ? kNames[k] : "Special, Sp";
  NAME.resize(kLoadTypeWidth, ' ');
}

void EQLOAD(const int32_t& I, double* F) {
  for (int k = 0; k < 6; ++k) F[k] = 0.0;
  if (KLTYPE(I) == 1) return;
  for (int32_t j = 1; j <= NCLOAD(I); ++j) {
    // Stored order of a load line: Fx, Fy, Mz, Fz, My, Mx, then x, y, z.
    const double fx = CLTAB(I, j, 1), fy = CLTAB(I, j, 2), mz = CLTAB(I, j, 3);
    const double fz = CLTAB(I, j, 4), my = CLTAB(I, j, 5), mx = CLTAB(I, j, 6);
    const double x = CLTAB(I, j, 7), y = CLTAB(I, j, 8), z = CLTAB(I, j, 9);
    F[0] += fx;
    F[1] += fy;
    F[5] += mz + x * fy - y * fx;
    if (NDIMEN != 2) {
      F[2] += fz;
      F[3] += mx + y * fz - z * fy;
      F[4] += my + z * fx - x * fz;
    }
  }
  for (int k = 0; k < 6; ++k) F[k] *= FACTLC(I);
}

void EQLOA2(const int32_t& I, double* F) { EQLOAD(I, F); }

}  // namespace torva

namespace torva {

void EQCOMB(const int32_t& C, double* F) {
  for (int k = 0; k < 6; ++k) F[k] = 0.0;
  for (int32_t k = 1; k <= NCASEC(C); ++k) {
    double g[6];
    EQLOAD(ICASEC(C, k), g);
    const double f = FCASEC(C, k);
    for (int m = 0; m < 6; ++m) F[m] += f * g[m];
  }
}

namespace {

// Slot s (1..6, order X, Y, rotation Z, Z, rotation Y, rotation X) of the
// specified point of case i, filtered by its flag: a given displacement
// drops the load value, a given load drops the displacement value.
struct Slot {
  double disp, load;
  int32_t flag;
};
Slot slot(int32_t i, int32_t s) {
  const int32_t flag = KPDDOF(i, s);
  Slot v{PDVAL(i, 2 * s - 1), PDVAL(i, 2 * s), flag};
  if (flag == 0) v.load = 0.0;
  if (flag == 1) v.disp = 0.0;
  return v;
}

// The flags too: a two-dimensional case sets only three of them, and a
// case must never inherit the others from the case before it.
void clear(double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG) {
  for (int k = 0; k < 6; ++k) {
    PLOAD[k] = PDLOAD[k] = PDDISP[k] = PDXYZ[k] = 0.0;
    PDFLAG[k] = 0;
  }
}

}  // namespace

void PRESD3(const int32_t& I, double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ,
            int32_t* PDFLAG) {
  clear(PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
  const Slot sx = slot(I, 1), sy = slot(I, 2), srz = slot(I, 3), sz = slot(I, 4),
             sry = slot(I, 5), srx = slot(I, 6);
  const double x = PDVAL(I, 13), y = PDVAL(I, 14), z = PDVAL(I, 15);
  PLOAD[0] = sx.load;
  PLOAD[1] = sy.load;
  PLOAD[2] = sz.load;
  PLOAD[3] = srx.load + y * sz.load - z * sy.load;
  PLOAD[4] = sry.load + z * sx.load - x * sz.load;
  PLOAD[5] = srz.load + x * sy.load - y * sx.load;
  const Slot* order[6] = {&sx, &sy, &sz, &srx, &sry, &srz};
  for (int k = 0; k < 6; ++k) {
    PDLOAD[k] = order[k]->load;
    PDDISP[k] = order[k]->disp;
    PDFLAG[k] = order[k]->flag;
  }
  PDXYZ[0] = x;
  PDXYZ[1] = y;
  PDXYZ[2] = z;
}

void PRESDF(const int32_t& I, double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ,
            int32_t* PDFLAG, int32_t& ISTAT) {
  clear(PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
  if (KLTYPE(I) == 0) return;
  const int32_t nslot = NDIMEN == 2 ? 3 : 6;
  // A flag that is neither would keep both values: the solution would read
  // a given load and the report a given displacement.
  for (int32_t s = 1; s <= nslot; ++s)
    if (KPDDOF(I, s) != 0 && KPDDOF(I, s) != 1) {
      input_error(ISTAT, "LOAD CASE " + std::to_string(I) + ", SPECIFIED POINT SLOT " +
                             std::to_string(s) + ": FLAG " + std::to_string(KPDDOF(I, s)) +
                             " IS NEITHER 0 (DISPLACEMENT) NOR 1 (LOAD)");
      return;
    }
  if (NDIMEN == 2) {
    const Slot sx = slot(I, 1), sy = slot(I, 2), srz = slot(I, 3);
    const double x = PDVAL(I, 13), y = PDVAL(I, 14);
    PLOAD[0] = sx.load;
    PLOAD[1] = sy.load;
    PLOAD[5] = srz.load + x * sy.load - y * sx.load;
    PDLOAD[0] = sx.load;
    PDLOAD[1] = sy.load;
    PDLOAD[2] = srz.load;
    PDDISP[0] = sx.disp;
    PDDISP[1] = sy.disp;
    PDDISP[5] = srz.disp;
    PDXYZ[0] = x;
    PDXYZ[1] = y;
    PDFLAG[0] = sx.flag;
    PDFLAG[1] = sy.flag;
    PDFLAG[5] = srz.flag;
  } else {
    PRESD3(I, PLOAD, PDLOAD, PDDISP, PDXYZ, PDFLAG);
  }
  const double f = FACTLC(I);
  for (int k = 0; k < 6; ++k) {
    PLOAD[k] *= f;
    PDLOAD[k] *= f;
    PDDISP[k] *= f;
  }
}

}  // namespace torva
