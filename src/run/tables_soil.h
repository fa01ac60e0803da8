// Soil tables: the layer table and the soil-property curves along depth
// (filled by the echo from the soil-layer input; their lookups:
// input/soil.h).
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/table_list.h"

namespace torva {

inline constexpr int32_t kMaxLayers = 40;       // room of the layer table
inline constexpr int32_t kMaxSoilPoints = 80;   // room of each property curve

// Soil criterion codes of a layer (KSOIL, KSOILR).
enum SoilCode : int32_t {
  kSoftClay = 1,
  kStiffClayWater = 2,    // stiff clay with free water
  kStiffClayDry = 3,      // stiff clay without free water
  kSand = 4,
  kUserPy = 5,            // p-y curves given by the user
  kVuggyLimestone = 6,
  kSilt = 7,              // cohesion and friction
  kSandApi = 8,           // sand, API criteria
  kWeakRock = 9,
  kStiffClayDryK = 10,    // stiff clay without free water, initial k given
  kLiquefiedSand = 11,
  kElasticSubgrade = 12,
  kSoftClayJ = 13,        // soft clay with the J factor given
  kModSoftClayK = 14,     // modified soft clay, initial k given
};

// Clays and silt: a cohesion and a strain at 50 % stress.
constexpr bool soil_is_cohesive(int32_t c) {
  return c == kSoftClay || c == kStiffClayWater || c == kStiffClayDry || c == kSilt ||
         c == kStiffClayDryK || c == kSoftClayJ || c == kModSoftClayK;
}
// Codes whose axial side friction and tip resistance follow the cohesion
// alone: the clays and liquefied sand (its residual strength).
constexpr bool soil_axial_by_cohesion(int32_t c) {
  return c == kSoftClay || c == kStiffClayWater || c == kStiffClayDry || c == kStiffClayDryK ||
         c == kLiquefiedSand || c == kSoftClayJ || c == kModSoftClayK;
}
// Codes whose axial side friction is the given maximum side friction.
constexpr bool soil_axial_by_given_friction(int32_t c) { return c == kUserPy || c == kElasticSubgrade; }
// Stiff clays: their strain at 50 % stress defaults from the cohesion band.
constexpr bool soil_is_stiff_clay(int32_t c) {
  return c == kStiffClayWater || c == kStiffClayDry || c == kStiffClayDryK;
}
// Sands and silt: a friction angle.
constexpr bool soil_is_frictional(int32_t c) { return c == kSand || c == kSilt || c == kSandApi; }
constexpr bool soil_is_sand(int32_t c) { return c == kSand || c == kSandApi; }
// Rock: the cohesion curve holds the uniaxial compressive strength.
constexpr bool soil_is_rock(int32_t c) { return c == kVuggyLimestone || c == kWeakRock; }
// Codes whose p-y curve uses the subgrade modulus k.
constexpr bool soil_uses_k(int32_t c) {
  return c == kStiffClayWater || soil_is_frictional(c) || c == kStiffClayDryK || c == kModSoftClayK;
}
// Codes with the J factor in the RQD curve.
constexpr bool soil_uses_j(int32_t c) { return c == kSoftClayJ || c == kModSoftClayK; }
// p-y curves given by the user instead of a criterion.
constexpr bool soil_is_user_curve(int32_t c) { return c == kUserPy; }

// Layer table: NLAYER layers, KSOIL(L) soil code, ZLAYER(L) top and ZLBOT(L)
// bottom. The node layout may set ZLAYER(NLAYER+1).
// Property curves, two points per layer: layer L owns point 2L-1 (its top)
// and 2L (its bottom); a shared X of points 2L and 2L+1 is an interface.
// NC points on XC for every curve but the unit weight, NG points on XG.
extern int32_t NLAYER;
extern int32_t NC, NG;

// The soil tables (entry form in base/table_list.h; one line adds a table:
// declared, defined, allocated, and cleared by every build).
#define TORVA_SOIL_TABLES(X) \
  X(KSOIL, int32_t, 1, (kMaxLayers), zero, "soil code of each layer") \
  X(ZLAYER, double, 1, (kMaxLayers), zero, "X of each layer top") \
  X(ZLBOT, double, 1, (kMaxLayers), zero, "X of each layer bottom") \
  X(XC, double, 1, (kMaxSoilPoints), zero, "X of each curve point") \
  X(XG, double, 1, (kMaxSoilPoints), zero, "X of each point of the unit-weight curve") \
  X(GAMC, double, 1, (kMaxSoilPoints), zero, "effective unit weight") \
  X(COHC, double, 1, (kMaxSoilPoints), zero, "cohesion; rock strength (6, 9); max stress transfer (12)") \
  X(PHIC, double, 1, (kMaxSoilPoints), zero, "friction angle, radians") \
  X(E50C, double, 1, (kMaxSoilPoints), zero, "strain at 50 % stress; KRM for weak rock") \
  X(PYKC, double, 1, (kMaxSoilPoints), zero, "p-y subgrade modulus k (elastic subgrade modulus, 12)") \
  X(ERC, double, 1, (kMaxSoilPoints), zero, "rock modulus Er") \
  X(RQDC, double, 1, (kMaxSoilPoints), zero, "RQD in percent, or the J factor (13, 14)") \
  X(FSC, double, 1, (kMaxSoilPoints), zero, "ultimate unit side friction") \
  X(QTC, double, 1, (kMaxSoilPoints), zero, "ultimate unit tip resistance")

TORVA_SOIL_TABLES(TORVA_TABLE_DECLARE)

}  // namespace torva
