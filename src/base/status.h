// Status codes of the run's status word: every code a routine may set, each
// with its meaning. The final-status message table (run/final_status.cpp) is
// keyed by these names, and the public results of include/torva.h are tied
// to them.
#pragma once

#include <cstdint>

namespace torva::status {

// Codes of the final-status message table.
inline constexpr int32_t kOk = 0;                    // the analysis completed
inline constexpr int32_t kLateralNoClosure = 1;      // KFAIL: a lateral solution did not close
inline constexpr int32_t kUnnamed2 = 2;              // set by no condition; printed as unknown
inline constexpr int32_t kBelowDeepestLayer = 3;     // a pile reaches below the deepest layer (3-D)
inline constexpr int32_t kStopRequested = 4;         // stop poll found a request; KFAIL: axial no convergence
inline constexpr int32_t kUserPyTooShort = 5;        // KFAIL: user p-y curves end above the tip
inline constexpr int32_t kUnnamed12 = 12;            // set by no condition; printed as unknown
inline constexpr int32_t kBelowDeepestLayer2D = 13;  // as 3, two-dimensional layout
inline constexpr int32_t kCapSingular = 14;          // cap stiffness determinant zero
inline constexpr int32_t kWeakRockZeroStrength = 21; // weak rock with zero cohesive strength
inline constexpr int32_t kBeyondGamma = 22;          // depth beyond the unit-weight curve
inline constexpr int32_t kBeyondCohesion = 23;       // depth beyond the cohesion curve
inline constexpr int32_t kBeyondPhi = 24;            // depth beyond the friction-angle curve
inline constexpr int32_t kBeyondSideFriction = 25;   // depth beyond the side-friction curve
inline constexpr int32_t kBeyondTipResistance = 26;  // depth beyond the tip-resistance curve
inline constexpr int32_t kBeyondStrengthPhi = 27;    // depth beyond the strength-curve friction angle
inline constexpr int32_t kSiltZeroPhi = 28;          // silt with zero friction angle
inline constexpr int32_t kSiltSlopeAbovePhi = 29;    // silt slope steeper than its friction angle
inline constexpr int32_t kSandZeroPhi = 30;          // sand with zero friction angle
inline constexpr int32_t kSandSlopeAbovePhi = 31;    // sand slope steeper than its friction angle
inline constexpr int32_t kLsZeroE50 = 32;            // load-settlement curve, E50 zero
inline constexpr int32_t kLsZeroCohesion = 33;       // load-settlement curve, cohesion zero
inline constexpr int32_t kTorqueZeroE50 = 34;        // torque curve, E50 zero
inline constexpr int32_t kTorqueZeroCohesion = 35;   // torque curve, cohesion zero
inline constexpr int32_t kAxialNoConvergence = 36;   // axial forces along a pile do not converge
inline constexpr int32_t kInputError = 37;           // input data file error (what and where in INPERR)
inline constexpr int32_t kRunFileError = 38;         // a run file cannot be opened, written or read back
inline constexpr int32_t kPlateModel = 39;           // the plate model of the pile cap failed (diagnosis in PLTERR)

// Codes of the run tables: no message is written, the entry point returns them.
inline constexpr int32_t kNoMemory = 41;             // a table cannot be allocated
inline constexpr int32_t kAlreadyAllocated = 151;    // a table is allocated when its allocation comes
inline constexpr int32_t kNotAllocated = 153;        // a table is not allocated when its release comes

// Codes of the entry point: nothing was written.
inline constexpr int32_t kNamesMissing = 201;        // Names.dat absent or unreadable
inline constexpr int32_t kNamesShort = 202;          // Names.dat has too few records
inline constexpr int32_t kNamesPathLong = 203;       // a path of Names.dat is too long
inline constexpr int32_t kInternal = 250;            // an unexpected failure inside the engine

}  // namespace torva::status
