// Layer table and soil-property curves along depth, built once per run from
// the soil-layer input.
#include "base/constants.h"
#include "base/sp.h"
#include "input/soil.h"
#include "run/tables_piles.h"

namespace torva {

namespace {


// Which of the code-dependent curves a soil code uses.
struct CurveUse {
  bool coh, e50, rqd, pyk, er, phi;
};

CurveUse curve_use(int32_t code) {
  switch (code) {
    case kSoftClay: case kStiffClayDry: return {true, true, false, false, false, false};        // clays
    case kStiffClayWater: case kStiffClayDryK: return {true, true, false, true, false, false};        // clays with k
    case kSand: case kSandApi: return {false, false, false, true, false, true};        // sands
    case kUserPy: case kLiquefiedSand: return {false, false, false, false, false, false};     // user p-y, liquefied
    case kVuggyLimestone: return {true, true, false, false, false, false};                // vuggy limestone
    case kSilt: return {true, true, false, true, false, true};                  // silt
    case kWeakRock: return {true, true, true, false, true, false};                  // weak rock
    case kSoftClayJ: return {true, true, true, false, false, false};                // clay with J
    case kModSoftClayK: return {true, true, true, true, false, false};                 // clay with J and k
    default: return {true, true, true, true, true, true};                   // 12 and unknown codes
  }
}

}  // namespace

void build_soil_tables() {
  TORVA_SOIL_TABLES(TORVA_TABLE_CLEAR)

  NLAYER = NLAYRD;
  for (int32_t L = 1; L <= NLAYER; ++L) {
    KSOIL(L) = KSOILR(L);
    ZLAYER(L) = ZTOPRD(L);
    ZLBOT(L) = ZBOTRD(L);
  }
  NC = NG = 2 * NLAYER;

  for (int32_t L = 1; L <= NLAYER; ++L) {
    const CurveUse use = curve_use(KSOIL(L));
    for (int32_t pt = 1; pt <= 2; ++pt) {
      const int32_t i = 2 * L - 2 + pt;
      auto in = [&](int32_t v) { return SOILRD(L, pt, v); };
      XC(i) = XG(i) = pt == 1 ? ZLAYER(L) : ZLBOT(L);
      GAMC(i) = in(1);
      FSC(i) = in(8);
      QTC(i) = in(9);
      COHC(i) = use.coh ? in(2) : 0.0;
      E50C(i) = use.e50 ? in(6) : 0.0;
      RQDC(i) = use.rqd ? in(7) : 0.0;
      PYKC(i) = use.pyk ? in(4) : 0.0;
      ERC(i) = use.er ? in(5) : 0.0;
      PHIC(i) = use.phi ? in(3) * kPi / 180.0 : 0.0;
      // Vuggy limestone: its p-y curve is fixed by a strain of 0.0005.
      if (KSOIL(L) == kVuggyLimestone) E50C(i) = sp(5.0E-4f);
    }
  }
}

}  // namespace torva
