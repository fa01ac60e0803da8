// Default soil parameters for parameters entered as zero: the strain at 50 %
// stress by cohesion band and the default p-y subgrade modulus, in internal
// units (cohesion psi or kPa; k and unit weight per cubic inch or cubic
// metre; friction angle radians). units: 1 US customary, 2 SI.
//
// A routine that has no value for the given unit system or code leaves its
// output as the caller passed it in; every caller passes a defined value.
// None of them touches shared data.
#pragma once

#include <cstdint>

namespace torva {

// E50DEF: soft-clay table; 0.001 for a unit system other than 1 or 2.
void E50DEF(const double& c, double& e50, const int32_t& units);
// E50ST: stiff-clay table (bands of 1,000 psf); e50 unchanged for a unit
// system other than 1 or 2.
void E50ST(const double& c, double& e50, const int32_t& units);
// E50SOI: codes 1, 7, 13, 14 the soft-clay table (0.001 for another unit
// system); codes 2, 3, 10 the stiff-clay table (e50 unchanged for another
// unit system); any other code leaves e50 unchanged.
void E50SOI(const double& c, double& e50, const int32_t& code, const int32_t& units);
// E50ECH: e50out := e50in; when e50in <= 0, est := 1 and the E50SOI default,
// else est := 0.
void E50ECH(const double& c, const double& e50in, double& e50out, const int32_t& units,
            const int32_t& code, int32_t& est);
// KPYDEF: kst := kcy := kin; when kin <= 0, est := 1 and the defaults of the
// soil code (clay 2, 10, 14; sand 4, 8; silt 7), else est := 0.
void KPYDEF(const double& c, const double& phi, const double& gam, const double& kin, double& kst,
            double& kcy, const int32_t& units, const int32_t& code, int32_t& est);
// KSAND: the sand default modulus (same rule as KSANDW); k unchanged for a
// unit system other than 1 or 2.
void KSAND(const double& phi, const double& gam, double& k, const int32_t& units);

}  // namespace torva
