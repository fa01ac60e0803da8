// The loads a pile carries along its length, as sizes at play in the cap's
// balance: where the cap carries nothing, its piles' heads carry nothing
// at the solution either, and the loads along the piles are what the
// balance is judged against.
#include "pile/lateral_pass.h"
#include "pile/llp_steps.h"
#include "pile/pile_layout.h"

namespace torva {

using namespace llp;

int32_t LLPALG(const int32_t& ip, int32_t nd, double* Q) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  if (n < 1 || n > kMaxIncrements) return 0;
  // The pile laid out as its solves lay it out (its own rows).
  int32_t st = 0;
  NODE(ip, st);
  if (st != 0) return 0;
  LlpControl C;
  LLPCTL(C);
  if (C.NSMPT > 0) DSPROJ(ip);
  LlpWork& W = WRKSPC().LLP;
  W.ND = nd;
  W.PYC->begin(ip);
  W.DLY.fill(0.0);
  W.DLZ.fill(0.0);
  W.SMY.fill(0.0);
  W.SMZ.fill(0.0);
  for (PyBuf* a : {&W.SMYB, &W.SMZB, &W.RHOP, &W.ESP, &W.SMPB, &W.PPYB}) a->fill(0.0);
  const bool movement = llp_loads(ip, C, W);
  const int32_t t = n + 4;
  // WY, WZ hold the push below (llp_loads left the distributed loads there).
  W.WY.fill(0.0);
  W.WZ.fill(0.0);
  // The push of a moving soil on a pile that stays where it stood: the
  // curve's resistance at the movement, along it. The curves are handed
  // the movement as the deflection and no movement of their own (SMZB is
  // zero: llp_loads leaves it so), whatever the road.
  if (movement) {
    const bool user = user_curves(ip);
    for (int32_t i = 1; i <= n + 1; ++i) {
      const double rho = std::hypot(W.SMY(i), W.SMZ(i));
      W.RHOP[static_cast<size_t>(user ? i + 3 : i)] = rho;
    }
    // A set too short for the pile, or a criterion's code, has been told
    // by the pile's own solves: here the nodes it leaves push nothing.
    if (user)
      (void)PYUSER(ip, W.RHOP, W.ESP, W.SMZB, W.SMZB, W.SMPB, W.PPYB);
    else
      PYGEN(prop, st, ip, ip, W.RHOP, W.ESP, W.SMZB, W.SMZB, W.SMPB, W.PPYB, W.PYC);
    if (st != 0) W.ESP.fill(0.0);
    for (int32_t i = 1; i <= n + 1; ++i) {
      const double es = W.ESP[static_cast<size_t>(user ? i + 3 : i)];
      W.WY(i + 3) = std::isfinite(es) ? es * W.SMY(i) : 0.0;
      W.WZ(i + 3) = std::isfinite(es) ? es * W.SMZ(i) : 0.0;
    }
  }
  // Each node stands for its length of the pile: half an increment at
  // the head and at the tip.
  const double h = HINCP(prop);
  for (int32_t s = 4; s <= t; ++s) {
    const double len = (s == 4 || s == t) ? 0.5 * h : h;
    double* q = Q + 4 * (s - 4);
    q[0] = W.DLY(s) * len;
    q[1] = W.DLZ(s) * len;
    q[2] = W.WY(s) * len;
    q[3] = W.WZ(s) * len;
  }
  return n + 1;
}

}  // namespace torva
