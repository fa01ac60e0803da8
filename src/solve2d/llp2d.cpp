// Lateral solution of one pile row in the plane: the row's own first moduli
// (from a straight deflection) on the loads across the pile, then the one
// lateral solution of the single-pile analysis on one direction with
// signed deflections.
#include "input/sections.h"
#include "pile/bending_stiffness.h"
#include "pile/lateral_pass.h"
#include "pile/llp3d.h"
#include "input/node_layout.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve2d/pile2d.h"
#include "solve2d/row_results.h"

namespace torva {

void LLP2D(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double& YH, const double& TH,
           const double& P, const Array<double, 1>& AXD, const Array<double, 1>& AXF, LlpResult& R, double* KLAT,
           const Array<double, 1>* DQA) {
  R = LlpResult{};
  if (!llp_start(ip, W, 1, AXD, AXF, R)) return;
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const int32_t t = n + 4;

  const bool movement = llp_loads(ip, C, W);

  // First moduli: on user curves the distance of the node below the head
  // (a start only: the first solution is iterated away); otherwise the
  // curves at a deflection falling straight from the head's to none at
  // the tip.
  if (user_curves(ip)) {
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = (s - 4) * h;
  } else {
    for (int32_t k = 0; k <= n; ++k) W.Y(k + 4) = (1.0 - static_cast<double>(k) / n) * YH;
    if (!llp_springs(ip, W, R.status)) {
      R.outcome = LlpOutcome::kStatus;
      return;
    }
    W.Y.fill(0.0);
  }

  // A fixed head of rotation TH has slope TH: the rotation argument is -TH.
  const double inputs[5] = {YH, -TH, 0.0, 0.0, P};
  if (!llp_iterate(ip, C, W, WARM, inputs, movement, KLAT != nullptr, R)) return;
  double V = 0.0, M = 0.0;
  llp_head(W, n, h, 0, V, M);
  // The tangent of the forces just formed; a singular linearisation is a
  // pile that gives no answer, as in space.
  if (KLAT != nullptr && !llp_tangent(ip, C, WARM, n, h, movement, P, W, KLAT, DQA, R)) return;
  R.VHY = V;
  R.MHY = M;
  R.heads = true;
}

void llp_pile2d(const int32_t& ip, const double& YH, const double& TH, const double& P, double& VOUT,
                double& MOUT, int32_t& ISTAT, const double* UH, const double* T, const Array<double, 1>& AXD,
                const Array<double, 1>& AXF, double* KLAT, const Array<double, 1>* DQA) {
  LlpControl C;
  LlpWarm warm;
  llp_begin(ip, C, warm);
  PileWork& K = WRKSPC();
  LlpResult R;
  LLP2D(ip, C, K.LLP, warm, YH, TH, P, AXD, AXF, R, KLAT, DQA);
  if (!llp_finish(ip, C, R, ISTAT)) return;
  VOUT = R.VHY;
  MOUT = R.MHY;
  // The state printed: the sets whose curves it passes beyond their points.
  if (C.KTIMER == 1 && C.KMPHI > 0) MPHMRK(ip, P, K.LLP.Y, nullptr);
  // A result or estimation pass stores what the closed solution gives.
  ROWRES(ip, C, K.LLP, P, VOUT, MOUT, UH, T, AXD, AXF);
}

}  // namespace torva
