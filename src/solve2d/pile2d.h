// Two-dimensional pile row: node layout, axial and lateral response of one
// pile, and the force pass over all rows. Cap vectors have three components
// at the origin: 1 vertical (X, downwards), 2 horizontal (Y), 3 rotation in
// the plane; pile-head vectors are axial, lateral, rotation in pile axes.
#pragma once

#include <cstdint>

#include "base/array.h"
#include "pile/llp3d.h"

namespace torva {

// NODE2D: lays out pile ip (in). ISTAT (out): 0, or 13 when a node after the
// head lies below the deepest layer.
void NODE2D(const int32_t& ip, int32_t& ISTAT);

// PAXIA2: pile ip (in); F (out) axial head force for the axial head
// displacement UH(1) (in); AXD, AXF (out) axial displacement and force at
// the node slots; ISTAT (in/out) passed on to the curve generators; AXDQ
// (out, optional) the change of AXF per unit UH(1), as PAXIAL gives it.
void PAXIA2(const int32_t& ip, double& F, const double* UH, Array<double, 1>& AXD, Array<double, 1>& AXF,
            int32_t& ISTAT, Array<double, 1>* AXDQ = nullptr);

// LLP2D: the lateral solution of pile row ip in the plane. C (in) the
// run's words; W (in-out) the calling thread's work; WARM (in-out) the
// pile's warm-start slot; head lateral displacement YH and rotation TH,
// axial force P (compression positive, FAXLOD applied), AXD, AXF from
// PAXIA2 (in). R (out): on closure (with its tangent when asked) VHY, MHY
// the head's lateral force and moment and W the closed state; otherwise
// the outcome as LLP3D gives it. KLAT (out, optional, 4 x 7 as llp_tangent
// gives it): the linearisation of the closed solution, its y rows and
// columns (rotation argument -TH); DQA (in, optional) as LLP3D takes it.
void LLP2D(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double& YH, const double& TH,
           const double& P, const Array<double, 1>& AXD, const Array<double, 1>& AXF, LlpResult& R,
           double* KLAT = nullptr, const Array<double, 1>* DQA = nullptr);

// llp_pile2d: one pile row's lateral solve as a pass makes it: pile ip;
// YH, TH, P as LLP2D takes them; VOUT, MOUT (out, written only when the
// solution closes); ISTAT (in/out); UH (3) head displacement in pile axes,
// T (3 x 3 column-major) pile to origin, AXD, AXF (in); KLAT, DQA as for
// LLP2D. The closed solve is stored as the pass asks (ROWRES); otherwise as
// llp_finish.
void llp_pile2d(const int32_t& ip, const double& YH, const double& TH, const double& P, double& VOUT,
                double& MOUT, int32_t& ISTAT, const double* UH, const double* T, const Array<double, 1>& AXD,
                const Array<double, 1>& AXF, double* KLAT = nullptr, const Array<double, 1>* DQA = nullptr);

// FVEC2D: U (3, in) cap displacement at the origin; F (3, out) resisting
// force of all pile rows at the origin; ISTAT (in/out) the run's status word.
void FVEC2D(const double* U, double* F, int32_t& ISTAT);

}  // namespace torva
