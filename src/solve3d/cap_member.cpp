// The embedded pile cap as a rigid pseudo-pile: its node layout with the
// soil layer of every node, the soil resultant of its p-y springs at its
// head, and its force on the cap at the origin. Runs on the main thread,
// between the parallel passes; it writes only the member's own rows and
// KPYCAP, and works on its own status word so that a code already in the
// caller's survives.
#include "solve3d/cap_member.h"

#include <array>
#include <cmath>

#include "base/status.h"
#include "curves/lateral/py_curves.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "input/soil.h"
#include "pile/node_layout.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_terms.h"
#include "solve3d/kernels.h"
#include "solve3d/solution_state.h"

namespace torva {

namespace {

// Node arrays of the member: the user-curve routine reads its deflections
// and writes its moduli three elements further on.
constexpr int32_t kUserShift = 3;
using MemberNodes = std::array<double, kNodeRoom + kUserShift>;

int32_t member() { return NPILES + 1; }

// The user p-y set the member takes when user curves are in use: that of the
// lowest-numbered pile on a set of its own (the cap sits over the whole
// group), 0 when no pile has one.
int32_t cap_user_set() {
  if (KOPT5 != 1) return 0;
  for (int32_t ip = 1; ip <= NPILES; ++ip)
    if (KPYSET(ip) > 0) return KPYSET(ip);
  return 0;
}

}  // namespace

void NODECP(int32_t& ISTAT) {
  ISTAT = status::kOk;
  const int32_t m = member();
  const int32_t n = NINCCP;
  if (n < 1) return;
  const double h = CAPTHK / n;
  const double x1 = CORX(m);
  CAPXT = x1;
  // Node i at (i-1) h below the head, the tip at exactly one thickness:
  // the arms of the resultant use the same distances.
  auto at = [&](int32_t i) { return i == n + 1 ? x1 + CAPTHK : x1 + (i - 1) * h; };
  XDEPTH(m, 1) = XNODE(m, 1) = x1;
  const bool layers = cap_user_set() == 0 && NLAYER >= 1;
  for (int32_t i = 2; i <= n + 1; ++i) {
    const double x = at(i);
    if (layers && x > ZLBOT(NLAYER)) {
      deepest_layer_error(CAPTHK, 0, x);
      ISTAT = status::kBelowDeepestLayer;
      return;
    }
    XDEPTH(m, i) = XNODE(m, i) = x;
  }
  if (!layers) return;

  // Each node goes to the deepest layer whose top is at or above it, however
  // many layer tops the member's head lies below; a node above the top of
  // the soil belongs to none.
  for (int32_t j = 1; j <= NLAYER; ++j) KLAYPL(m, j) = KLAYP2(m, j) = 0;
  int32_t j = 0;
  for (int32_t i = 1; i <= n + 1; ++i) {
    const double x = XDEPTH(m, i);
    while (j < NLAYER && ZLAYER(j + 1) <= x) ++j;
    if (j == 0) continue;
    if (KLAYPL(m, j) == 0) KLAYPL(m, j) = i;
    KLAYP2(m, j) = i;
  }
}

void cap_weight_arm(int32_t n, double h, int32_t i, double& w, double& a) {
  if (i == 1) {
    w = 0.5 * h;
    a = 0.25 * h;
  } else if (i == n + 1) {
    w = 0.5 * h;
    a = (n - 0.25) * h;
  } else {
    w = h;
    a = (i - 1) * h;
  }
}

void cap_resultant(int32_t n, double h, const double* Y, const double* Z, const double* ES,
                   double* Q) {
  for (int32_t k = 0; k < 4; ++k) Q[k] = 0.0;
  for (int32_t i = 1; i <= n + 1; ++i) {
    double w, a;
    cap_weight_arm(n, h, i, w, a);
    // The reaction acts along the deflection, against it.
    const double py = ES[i] * Y[i], pz = ES[i] * Z[i];
    Q[0] -= w * py;
    Q[1] -= w * pz;
    Q[2] -= w * a * py;
    Q[3] += w * a * pz;
  }
}

void CAPRSP(CapDeflection mode, const double& y, const double& tz, const double& z,
            const double& ty, double* Q, int32_t& ISTAT) {
  const int32_t m = member();
  const int32_t n = NINCCP;
  for (int32_t k = 0; k < 4; ++k) Q[k] = 0.0;
  // A member without increments (refused on input) has no springs.
  if (n < 1) return;
  const double h = CAPTHK / n;
  MemberNodes Y{}, Z{}, R{}, ES{}, SMA{}, SMB{}, PSM{}, PR{};
  const int32_t set = cap_user_set();
  const int32_t s = set > 0 ? kUserShift : 0;
  for (int32_t i = 1; i <= n + 1; ++i) {
    const double d = (i - 1) * h;
    Y[i] = y + d * tz;
    Z[i] = mode == CapDeflection::kSigned ? 0.0 : z - d * ty;
    R[i + s] = mode == CapDeflection::kSigned ? Y[i] : std::sqrt(Y[i] * Y[i] + Z[i] * Z[i]);
  }
  int32_t st = 0;
  KPYCAP = 1;
  if (set > 0) {
    // The user-curve routine finds the set through the member's own entry,
    // which stays 0 outside this call.
    KPYSET(m) = set;
    PYUSER(m, R, ES, SMA, SMB, PSM, PR);
    KPYSET(m) = 0;
    for (int32_t i = 1; i <= n + 1; ++i) ES[i] = ES[i + s];
  } else {
    PYGEN(NPPROP + 1, st, m, m, R, ES, SMA, SMB, PSM, PR);
  }
  KPYCAP = 0;
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  cap_resultant(n, h, Y.data(), Z.data(), ES.data(), Q);
}

void LLPCAP(const double& y, const double& tz, const double& z, const double& ty, double& Q1,
            double& Q2, double& Q3, double& Q4, int32_t& ISTAT) {
  double Q[4];
  int32_t st = 0;
  CAPRSP(CapDeflection::kResultant, y, tz, z, ty, Q, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  Q1 = Q[0];
  Q2 = Q[1];
  Q3 = Q[2];
  Q4 = Q[3];
}

void CAPPPR(double* FH, const double* UH, int32_t& ISTAT) {
  for (int32_t k = 0; k < 6; ++k) FH[k] = 0.0;
  const int32_t m = member();
  double tf[36], td[36], rpg[36], rgp[36], ul[6];
  PTRAN3(m, tf, td, rpg, rgp);
  MATV6(ul, rgp, UH, 1);
  int32_t st = 0;
  NODECP(st);
  double Q1 = 0.0, Q2 = 0.0, Q3 = 0.0, Q4 = 0.0;
  if (st == 0) LLPCAP(ul[1], ul[5], ul[2], ul[4], Q1, Q2, Q3, Q4, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  // Member axes: shear along 2 and 3, moment about 2 (Q4) and about 3 (Q3).
  const double c = NOPILE(m);
  const double f[6] = {0.0, c * Q1, c * Q2, 0.0, c * Q4, c * Q3};
  MATV6(FH, rpg, f, 1);
}

void CAPPPF(double* F, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 6; ++k) F[k] = 0.0;
  const int32_t m = member();
  double tf[36], td[36], rpg[36], rgp[36], uh[6], fh[6];
  PTRAN3(m, tf, td, rpg, rgp);
  MATV6(uh, td, U, 1);
  int32_t st = 0;
  CAPPPR(fh, uh, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  MATV6(F, tf, fh, 1);
}

}  // namespace torva
