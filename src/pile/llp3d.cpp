// Lateral solution of one pile: the way in and out of the solve. The steps
// are in llp_assembly.cpp, llp_newton.cpp, llp_energy.cpp and llp_results.cpp.
#include "pile/llp3d.h"

#include "pile/llp_steps.h"

namespace torva {

using namespace llp;

void LLP3D(const int32_t& ip, const LlpControl& C, LlpWork& W, LlpWarm& WARM, const double* IN,
           const Array<double, 1>& XA, const Array<double, 1>& QA, LlpResult& R, double* KLAT,
           const Array<double, 1>* DQA) {
  R = LlpResult{};
  if (!llp_start(ip, W, 2, XA, QA, R)) return;
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double h = HINCP(prop);
  const int32_t t = n + 4;

  const bool movement = llp_loads(ip, C, W);

  // First moduli: the user curves at zero deflection, or the soil's k times
  // the depth below this pile's ground line (none above it, nor above the
  // top of the soil).
  if (user_curves(ip)) {
    // The pile at rest is displaced against a moving soil by the movement.
    for (int32_t s = 4; s <= t; ++s) W.RHO[static_cast<size_t>(s)] = py_deflection(W, s);
    PYUWRN(ip, PYUSER(ip, W.RHO, W.ESN, W.SMYB, W.SMZB, W.GPY, W.PPY));
    for (int32_t s = 4; s <= t; ++s) W.ES(s) = W.ESN[static_cast<size_t>(s)];
  } else {
    int32_t L = 1;
    for (int32_t s = 4; s <= t; ++s) {
      const double d = XDEPTH(ip, s - 3);
      if (L <= C.NLAYER && ZLAYER(L) <= d) ++L;
      W.ES(s) = 0.0;
      if (L > 1) W.ES(s) = PYKDX(d) * std::max(0.0, d - XGOFF(ip) - XHEAD(ip));
    }
  }

  if (!llp_iterate(ip, C, W, WARM, IN, movement, KLAT != nullptr, R)) return;

  llp_results(ip, C, W, R.VHY, R.VHZ, R.MHY, R.MHZ);
  R.heads = true;
  // The tangent after the results: it may change the moduli of nodes at rest.
  if (KLAT != nullptr) llp_tangent(ip, C, WARM, n, h, movement, IN[4], W, KLAT, DQA, R);
}

}  // namespace torva
