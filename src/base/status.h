// Status codes of the run's status word: every code a routine may set, each
// with its meaning. The final-status message table (run/final_status.cpp) is
// keyed by these names.
#pragma once

#include <cstdint>

namespace torva::status {

inline constexpr int32_t kOk = 0;
inline constexpr int32_t kLateralNoClosure = 1;      // KFAIL: a lateral solution did not close
inline constexpr int32_t kBelowDeepestLayer = 3;     // a pile reaches below the deepest layer (3-D)
inline constexpr int32_t kStopRequested = 4;         // stop poll found a request; KFAIL: axial no convergence
inline constexpr int32_t kUserPyTooShort = 5;        // KFAIL: user p-y curves end above the tip
inline constexpr int32_t kBelowDeepestLayer2D = 13;  // as 3, two-dimensional layout
inline constexpr int32_t kCapSingular = 14;          // cap stiffness determinant zero
inline constexpr int32_t kWeakRockZeroStrength = 21;
inline constexpr int32_t kBeyondGamma = 22;          // depth beyond the unit-weight curve
inline constexpr int32_t kBeyondCohesion = 23;
inline constexpr int32_t kBeyondPhi = 24;
inline constexpr int32_t kBeyondSideFriction = 25;
inline constexpr int32_t kBeyondTipResistance = 26;
inline constexpr int32_t kBeyondStrengthPhi = 27;
inline constexpr int32_t kSiltZeroPhi = 28;
inline constexpr int32_t kSiltSlopeAbovePhi = 29;
inline constexpr int32_t kSandZeroPhi = 30;
inline constexpr int32_t kSandSlopeAbovePhi = 31;
inline constexpr int32_t kLsZeroE50 = 32;            // load-settlement curve, E50 zero
inline constexpr int32_t kLsZeroCohesion = 33;
inline constexpr int32_t kTorqueZeroE50 = 34;
inline constexpr int32_t kTorqueZeroCohesion = 35;
inline constexpr int32_t kAxialNoConvergence = 36;   // axial forces along a pile do not converge
inline constexpr int32_t kInputError = 37;           // input data file error
inline constexpr int32_t kRunFileError = 38;         // a run file cannot be opened, written or read back

}  // namespace torva::status
