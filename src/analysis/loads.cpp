// Loads at the cap origin.
#include "analysis/loads.h"

#include <cstdint>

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
