// Temporary: the routines of the result columns, the summary tables and the
// scratch file that the results report calls, until their own headers land.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/fixed_vec.h"
#include "run/tables.h"

namespace torva {

using KColFlags = FixedVec<int32_t, kResultColumns>;

void COLSEL(const int32_t& env, const int32_t& kax, const int32_t& kaxvar, const int32_t& ndimen,
            KColFlags& KCOLF);
void COLHDR(const int32_t& ndimen, const int32_t& mode, const KColFlags& KCOLF);
void EFFTAB(const int32_t& nlast, const int32_t& kax, const int32_t& kaxvar, const int32_t& icomb,
            const int32_t& ndimen, const double& hinc, const Array<double, 2>& RESPIL);
void EFFPRT(const KColFlags& KCOLF, const int32_t& nlast, const int32_t& stride,
            const int32_t& ndimen, const double& hinc, const Array<double, 2>& RESPIL);
void AXHDR(const int32_t& npiles, const KColFlags& KCOLF);
void PEXTRM(const int32_t& ip, const int32_t& nlast, const int32_t& ndimen, const double& h,
            const Array<double, 2>& W);
void SCROPW();
void SCRCLS();
void SCRTOP(const int32_t& ip, const double* top1, const double* top2);

}  // namespace torva
