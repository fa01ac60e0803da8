// Lateral solution of one pile row in the plane: the row's own setup (soil
// movement and distributed load across the pile, first moduli from a
// straight deflection, rigidities along the axis, axial force) and then the
// one lateral solution of the single-pile analysis on one direction with
// signed deflections.
#include <algorithm>
#include <cmath>

#include "analysis/control.h"
#include "analysis/soil_profile.h"
#include "input/sections.h"
#include "pile/bending_stiffness.h"
#include "pile/llp3d.h"
#include "pile/nodal_loads.h"
#include "pile/workspace.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve2d/pile2d.h"

namespace torva {

void LLP2D(const int32_t& ip, const double& YH, const double& TH, const double& P, double& VOUT, double& MOUT,
           int32_t& ISTAT, const double* UH, const double* T, const Array<double, 1>& AXD,
           const Array<double, 1>& AXF) {
  // The head displacement and transformation serve the results along the
  // pile, which this solution does not store yet.
  (void)UH;
  (void)T;
  PileWork& K = WRKSPC();
  LlpWork& W = K.LLP;
  if (!llp_start(ip, W, 1, AXD, AXF)) return;
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const int32_t t = n + 4;

  // Soil movement across the pile: the profile, replaced by the pile's own
  // table when the case gives one. The curves take its size (see the
  // signed deflection of the solution).
  if (NSMPT > 0) {
    DSPROJ(ip);
    ZNODE3(ip, W.SMY);
    DEPTB5(ip, W.SMY);
  }
  if (KSMSET(ip) > 0) {
    ZNODE3(ip, W.SMY);
    ZNODE1(ip, W.TMA);
    DEPTB3(prop, ip, W.TMA);
    for (int32_t i = 1; i <= n + 1; ++i) W.SMY(i) = W.TMA(i);
  }
  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  for (int32_t i = 1; i <= n + 1; ++i) W.SMYB[static_cast<size_t>(i)] = std::fabs(W.SMY(i));

  // Distributed load across the pile.
  if (KDLSET(ip) != 0) {
    ZNODE1(ip, W.TMA);
    DEPTB1(prop, ip, W.TMA);
    for (int32_t i = 1; i <= n + 1; ++i) W.DLY(i + 3) = W.WY(i + 3) = W.TMA(i);
  }

  // First moduli: on user curves the distance of the node below the head
  // (a start only: the first solution is iterated away); otherwise the
  // curves at a deflection falling straight from the head's to none at
  // the tip.
  if (KOPT5 == 1 && KPYSET(ip) > 0) {
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = (s - 4) * h;
  } else {
    for (int32_t k = 0; k <= n; ++k) W.Y(k + 4) = (1.0 - static_cast<double>(k) / n) * YH;
    if (!llp_springs(ip, W, ISTAT)) return;
    W.Y.fill(0.0);
  }

  // Rigidities at the node coordinates along the axis (the fictitious slot
  // below the tip takes the tip's): a battered pile's section follows its
  // axis, not the depth. Axial force: along the pile when it varies and
  // the pile has its own load-settlement curve, else the head force.
  for (int32_t s = 4; s <= t + 1; ++s) W.EIZ(s) = SEIZ(ip, prop, XNODE(ip, std::min(s - 3, n + 1)));
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  for (int32_t s = 4; s <= t; ++s) W.QY(s) = along ? W.QA(s) : P;
  if (KMPHI > 0) EIMPHI(ip, 0, P, W.EIZ, W.Y, W.HNGY);

  // A fixed head of rotation TH has slope TH: the rotation argument is -TH.
  const double inputs[5] = {YH, -TH, 0.0, 0.0, P};
  if (!llp_iterate(ip, W, inputs, movement, false, ISTAT)) return;
  llp_head(W, n, h, 0, VOUT, MOUT);
}

}  // namespace torva
