// Results of the lateral solution of one pile row of a two-dimensional
// group, after it has closed: the values along the pile, its pile-top
// values and their envelopes in a result pass, its secant stiffnesses in a
// cap-stiffness estimation pass.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

struct LlpControl;
struct LlpWork;

// ROWRES: pile row ip (in) whose lateral solution closed in W (in-out: the
// result arrays SY .. DVR and the columns RCOL are written). It reads, by
// slot (head at 4, tip at NL = NINCP + 4): Y deflections (3..NL+2), EIZ
// rigidities of the last solution, QY axial force of the P-delta terms, ES
// secant moduli, WY equation loads, DLY distributed load, HNGY yield flags,
// and by node SMY the signed soil movement and PPY the p-y reaction (its
// size; the sign follows y - SMY). P, VOUT, MOUT (in): head
// axial force (FAXLOD applied), lateral force and moment; UH (in, 3) head
// displacement in pile axes, T (in, 3 x 3 column-major) pile axes to the
// origin, AXD, AXF (in) axial displacement and force by slot. With KTIMER =
// 1 it stores the pile-top tables (PSAVT2) and the record along the pile
// (PSAVN2, PSAVE1) of the row; with KTIMER = 2 the secant stiffnesses
// EQKTOP, EQKNOD; otherwise nothing. Writes only row ip's entries. C (in):
// the run's words of the solve.
void ROWRES(const int32_t& ip, const LlpControl& C, LlpWork& W, const double& P, const double& VOUT,
            const double& MOUT, const double* UH, const double* T, const Array<double, 1>& AXD,
            const Array<double, 1>& AXF);

}  // namespace torva
