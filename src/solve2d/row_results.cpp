// Results of a closed lateral solution of a pile row: the moments, slopes,
// shears, soil reactions and stresses are those of the space analysis with
// the second lateral direction at rest; the capacity ratios take the
// section values of one bending plane.
#include "solve2d/row_results.h"

#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "input/sections.h"
#include "pile/llp3d.h"
#include "pile/result_storage.h"
#include "pile/workspace.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "state/current_case.h"

namespace torva {
namespace {

// A capacity, head movement or deflection below this is taken as none.
constexpr double kTiny = sp(1.0e-14f);

// Moments, slopes, shears, soil reactions and combined stresses along the
// row: the space routine on a pile that does not move in Z (its stress is
// then |M| D / 2I + |P| / A of the one plane). The moment and shear ratios
// take the capacities of the plane.
void along_pile(int32_t ip, const LlpControl& C, LlpWork& W) {
  const int32_t prop = KPROP(ip);
  const int32_t last = std::min(NINCP(prop) + 4, kLlpSlots - 3);
  for (int32_t s = 1; s <= last + 3; ++s) W.Z(s) = W.WZ(s) = 0.0;
  double vy = 0.0, vz = 0.0, my = 0.0, mz = 0.0;
  llp_results(ip, C, W, vy, vz, my, mz);
  for (int32_t s = 4; s <= last; ++s) {
    const double x = XNODE(ip, s - 3);
    const double mn = SMN(ip, prop, x), vn = SVN(ip, prop, x);
    W.DMR(s) = mn > kTiny ? std::fabs(W.MY(s)) / mn / RFBEND : 0.0;
    W.DVR(s) = vn > kTiny ? std::fabs(W.VY(s)) / vn / RFSHR : 0.0;
  }
}

void store_output(int32_t ip, LlpWork& W, double P, double VOUT, double MOUT, const double* UH, const double* T,
                  const Array<double, 1>& AXD, const Array<double, 1>& AXF) {
  const int32_t prop = KPROP(ip);
  const int32_t last = std::min(NINCP(prop) + 4, kNodeSlots);
  auto col = [&W](int32_t c) -> SlotReal& { return W.RCOL[static_cast<size_t>(c - 1)]; };
  // Pile top: the head forces and the head movement turned to global axes.
  const double ua = UH[0], th = UH[2], y4 = W.Y(4);
  const double c = T[0], s = T[1];
  const double FX = T[0] * P + T[3] * VOUT, FY = T[1] * P + T[4] * VOUT;
  const double UX = c * ua - s * y4, UY = s * ua + c * y4;
  PSAVT2(ip, UX, UY, th, ua, y4, th, FX, FY, MOUT, P, VOUT, MOUT, W.SIG(4));

  const bool movement = NSMPT > 0 || KSMSET(ip) > 0;
  const bool along = KAXVAR == 1 && KAXCRV(ip) <= 0;
  const double sa = std::sin(ALPHA(ip)), ca = std::cos(ALPHA(ip));
  for (int32_t k = 1; k <= kLlpSlots; ++k)
    for (int32_t cc : {kColDispAxial, kColDispY, kColGlobalX, kColGlobalY, kColMomentZ, kColShearY, kColSoilY,
                        kColAxialForce, kColStress, kColRigidityZ, kColLoadY, kColRatioMoment, kColRatioShear,
                        kColRotZ}) col(cc)(k) = 0.0;
  for (int32_t k = 4; k <= last; ++k) {
    col(kColDispY)(k) = W.Y(k);
    // The tables hold the moment with the sign of EI times the curvature.
    col(kColMomentZ)(k) = -W.MY(k);
    col(kColShearY)(k) = W.VY(k);
    // Under a soil movement the reaction is the p-y curve's on the relative
    // displacement y - ys, with the sign Es y has without movement: positive
    // where the pile moves past the soil in +Y. The sign is taken from y - ys
    // itself, whichever way the curve routines signed their reaction.
    if (movement) {
      const double rel = W.Y(k) - W.SMY(k - 3);
      const double p = std::fabs(W.PPY[static_cast<size_t>(k - 3)]);
      col(kColSoilY)(k) = rel > 0.0 ? p : rel < 0.0 ? -p : 0.0;
    } else {
      col(kColSoilY)(k) = W.PYR(k);
    }
    col(kColStress)(k) = W.SIG(k);
    col(kColRigidityZ)(k) = W.EIZ(k);
    col(kColLoadY)(k) = movement ? W.DLY(k) : W.WY(k);
    // Demand over capacity belongs to the factored combinations only.
    col(kColRatioMoment)(k) = ICOMB == 0 ? 0.0 : W.DMR(k);
    col(kColRatioShear)(k) = ICOMB == 0 ? 0.0 : W.DVR(k);
    col(kColRotZ)(k) = W.SY(k);
    col(kColDispAxial)(k) = along ? AXD(k) : 0.0;
    col(kColAxialForce)(k) = along ? AXF(k) : P;
    col(kColGlobalX)(k) = ca * col(kColDispAxial)(k) - sa * col(kColDispY)(k);
    col(kColGlobalY)(k) = sa * col(kColDispAxial)(k) + ca * col(kColDispY)(k);
  }
  PSAVN2(WRKSPC().PKTAB, col(kColDispY), col(kColMomentZ), col(kColShearY), col(kColSoilY), col(kColStress),
         col(kColRigidityZ), col(kColRatioMoment), col(kColRatioShear), col(kColDispAxial), col(kColAxialForce),
         col(kColGlobalX), col(kColGlobalY), col(kColLoadY), col(kColRotZ), W.HNGY);
  PSAVE1(ip, last, WRKSPC().PKTAB);
}

void store_estimates(int32_t ip, const LlpWork& W, double P, const double* UH) {
  const int32_t prop = KPROP(ip);
  const double h = HINCP(prop);
  EQKTOP(ip, 1) = P;
  EQKTOP(ip, 2) = std::fabs(UH[0]) > kTiny ? P / UH[0] : 0.0;
  EQKTOP(ip, 3) = h;
  const int32_t last = std::min(NINCP(prop) + 4, kNodeSlots);
  for (int32_t s = 4; s <= last; ++s) {
    EQKNOD(ip, s, 1) = static_cast<double>(s - 4) * h;
    EQKNOD(ip, s, 2) = std::fabs(W.Y(s)) > kTiny ? W.PYR(s) / W.Y(s) : 0.0;
  }
}

}  // namespace

void ROWRES(const int32_t& ip, const LlpControl& C, LlpWork& W, const double& P, const double& VOUT,
            const double& MOUT, const double* UH, const double* T, const Array<double, 1>& AXD,
            const Array<double, 1>& AXF) {
  if (KTIMER != 1 && KTIMER != 2) return;
  along_pile(ip, C, W);
  if (KTIMER == 2)
    store_estimates(ip, W, P, UH);
  else
    store_output(ip, W, P, VOUT, MOUT, UH, T, AXD, AXF);
}

}  // namespace torva
