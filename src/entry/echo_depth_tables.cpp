// Tables J1 and J2 of the input echo, written after Table J: the reduction
// factors along depth and the soil-movement profile, echoed as read.
#include "entry/echo_steps.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/curve_tables.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/units.h"

namespace torva {
namespace {

using namespace echo;
constexpr int32_t E = kUnitEcho;

// Values are printed with five significant figures; WRREAL's digits
// argument is one less than the figures it prints.
constexpr int32_t kW = 12, kD = 4;

}  // namespace

// Tables J1 and J2, written after Table J: the reduction factors along depth
// and the soil-movement profile, echoed as read (the p-y curves read them so).
void echo_depth_tables(int32_t& ISTAT) {
  (void)ISTAT;
  if (KRFDEP == 1) {
    fio::write_fmt(E, "(/,/,/,5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')");
    if (NRFLS > 0) {
      fio::write_fmt(E, "(/,7X,'NUM OF SETS :',I3)", {NRFLS});
      for (int32_t s = 1; s <= NRFLS; ++s) {
        fio::write_fmt(E, "(/,8X,'  SET',I3,10X,'NUM OF POINTS',I3,/)", {s, RFLNP(s)});
        fio::write_fmt(E, "(12X,'     DEPTH,',A,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')", {lab_coord()});
        for (int32_t p = 1; p <= RFLNP(s); ++p) {
          WRBLK(E, 11);
          WRREAL(E, kW, kD, CVO12(RFLZ(s, p)));
          WRBLK(E, 9);
          WRREAL(E, kW, kD, RFLPF(s, p));
          WRBLK(E, 9);
          WRREAL(E, kW, kD, RFLYF(s, p));
          WREOL(E);
        }
      }
    }
  }
  if (KOPT22 == 1) {
    fio::write_fmt(E, "(/,/,/,5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')");
    if (NDIMEN == 3)
      fio::write_fmt(E,
                     "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR',/,"
                     "12X,'     ',9X,2X,A,18X,A,18X,A)",
                     {lab_coord(), lab_mlen(), lab_mlen()});
    else
      fio::write_fmt(E, "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',/,12X,'     ',9X,2X,A,18X,A)",
                     {lab_coord(), lab_mlen()});
    for (int32_t p = 1; p <= NSMPT; ++p) {
      fio::write_fmt(E, "(10X,I5,11X,$)", {p});
      WRREAL(E, kW, kD, CVO12(SMPROF(p)));
      WRBLK(E, 9);
      WRREAL(E, kW, kD, SMPRP1(p));
      if (NDIMEN == 3) {
        WRBLK(E, 9);
        WRREAL(E, kW, kD, SMPRP2(p));
      }
      WREOL(E);
    }
  }
}

}  // namespace torva
