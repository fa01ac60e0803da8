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
#include "pile/transforms.h"
#include "input/node_layout.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_terms.h"
#include "state/pile_pass_words.h"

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

namespace {

// Relative step of the resultant deflection for the slope of a node's
// secant modulus, as the piles take it: the curves are closed forms (no
// closure tolerance), so a forward step of 1e-7 of the deflection gives the
// slope to about 1e-7.
constexpr double kSlopeStep = 1.0e-7;

// Node deflections of the rigid member for head translations y, z and
// rotations tz, ty, and the deflection its springs are read at.
struct MemberState {
  MemberNodes Y{}, Z{}, R{};
};

void member_state(CapDeflection mode, int32_t n, double h, double y, double tz, double z,
                  double ty, MemberState& S) {
  for (int32_t i = 1; i <= n + 1; ++i) {
    const double d = (i - 1) * h;
    S.Y[i] = y + d * tz;
    S.Z[i] = mode == CapDeflection::kSigned ? 0.0 : z - d * ty;
    S.R[i] = mode == CapDeflection::kSigned ? S.Y[i]
                                            : std::sqrt(S.Y[i] * S.Y[i] + S.Z[i] * S.Z[i]);
  }
}

// Secant moduli ES (out, element i = node i) of the member's nodes at the
// deflections R (in, element i = node i): the user set of the group, or the
// soil's criteria. False when a criterion set a code (merged into ISTAT).
bool member_springs(int32_t n, const MemberNodes& R, MemberNodes& ES, int32_t& ISTAT) {
  const int32_t m = member();
  MemberNodes RS{}, E{}, SMA{}, SMB{}, PSM{}, PR{};
  const int32_t set = cap_user_set();
  const int32_t s = set > 0 ? kUserShift : 0;
  for (int32_t i = 1; i <= n + 1; ++i) RS[i + s] = R[i];
  int32_t st = 0;
  KPYCAP = 1;
  if (set > 0) {
    // The user-curve routine finds the set through the member's own entry,
    // which stays 0 outside this call.
    KPYSET(m) = set;
    PYUWRN(m, PYUSER(m, RS, E, SMA, SMB, PSM, PR));
    KPYSET(m) = 0;
  } else {
    PYGEN(NPPROP + 1, st, m, m, RS, E, SMA, SMB, PSM, PR);
  }
  KPYCAP = 0;
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return false;
  }
  for (int32_t i = 1; i <= n + 1; ++i) ES[i] = E[i + s];
  return true;
}

}  // namespace

void CAPRSP(CapDeflection mode, const double& y, const double& tz, const double& z,
            const double& ty, double* Q, int32_t& ISTAT) {
  const int32_t n = NINCCP;
  for (int32_t k = 0; k < 4; ++k) Q[k] = 0.0;
  // A member without increments (refused on input) has no springs.
  if (n < 1) return;
  const double h = CAPTHK / n;
  MemberState S;
  member_state(mode, n, h, y, tz, z, ty, S);
  MemberNodes ES{};
  if (!member_springs(n, S.R, ES, ISTAT)) return;
  cap_resultant(n, h, S.Y.data(), S.Z.data(), ES.data(), Q);
}

void CAPRSK(CapDeflection mode, const double& y, const double& tz, const double& z,
            const double& ty, double* Q, double* J, int32_t& ISTAT) {
  const int32_t n = NINCCP;
  for (int32_t k = 0; k < 4; ++k) Q[k] = 0.0;
  for (int32_t k = 0; k < 16; ++k) J[k] = 0.0;
  if (n < 1) return;
  const double h = CAPTHK / n;
  const bool signed_ = mode == CapDeflection::kSigned;
  MemberState S;
  member_state(mode, n, h, y, tz, z, ty, S);
  MemberNodes RP{}, ES{}, ESP{}, EREST{};
  bool rest = false;
  for (int32_t i = 1; i <= n + 1; ++i) {
    RP[i] = S.R[i] * (1.0 + kSlopeStep);
    rest = rest || S.R[i] == 0.0;
  }
  // The deflections themselves last, so that what the springs leave in the
  // member's own rows belongs to them.
  if (!member_springs(n, RP, ESP, ISTAT)) return;
  if (rest) {
    // A node that has not moved sits where curves of infinite initial slope
    // have no tangent: it takes the secant of its curve at a thousandth of
    // the member's width, the curve's own initial stiffness on a straight
    // start, the same in every direction (the rule of the piles).
    MemberNodes REF{};
    const double ref = 1.0e-3 * SDIAM(member(), NPPROP + 1, XNODE(member(), 1));
    for (int32_t i = 1; i <= n + 1; ++i) REF[i] = ref;
    if (!member_springs(n, REF, EREST, ISTAT)) return;
  }
  if (!member_springs(n, S.R, ES, ISTAT)) return;
  cap_resultant(n, h, S.Y.data(), S.Z.data(), ES.data(), Q);

  for (int32_t i = 1; i <= n + 1; ++i) {
    // Changes of the node's reactions py = ES Y, pz = ES Z with its
    // deflections: dpy = a dY + b dZ, dpz = b dY + c dZ.
    double a, b, c;
    const double r = S.R[i];
    if (r == 0.0) {
      a = EREST[i];
      b = 0.0;
      c = signed_ ? 0.0 : EREST[i];
    } else {
      const double e = ES[i], de = (ESP[i] - ES[i]) / (r * kSlopeStep);
      if (signed_) {
        a = e + de * r;
        b = c = 0.0;
      } else {
        a = e + de * S.Y[i] * S.Y[i] / r;
        b = de * S.Y[i] * S.Z[i] / r;
        c = e + de * S.Z[i] * S.Z[i] / r;
      }
    }
    double w, arm;
    cap_weight_arm(n, h, i, w, arm);
    const double d = (i - 1) * h;
    // The node's deflections with the head values (y, tz, z, ty).
    const double dY[4] = {1.0, d, 0.0, 0.0};
    const double dZ[4] = {0.0, 0.0, signed_ ? 0.0 : 1.0, signed_ ? 0.0 : -d};
    for (int32_t k = 0; k < 4; ++k) {
      const double dpy = a * dY[k] + b * dZ[k], dpz = b * dY[k] + c * dZ[k];
      J[0 + 4 * k] -= w * dpy;
      J[1 + 4 * k] -= w * dpz;
      J[2 + 4 * k] -= w * arm * dpy;
      J[3 + 4 * k] += w * arm * dpz;
    }
  }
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

void CAPPPK(double* K, const double* U, int32_t& ISTAT) {
  for (int32_t k = 0; k < 36; ++k) K[k] = 0.0;
  const int32_t m = member();
  double tf[36], td[36], rpg[36], rgp[36], ul[6];
  PTRAN3(m, tf, td, rpg, rgp);
  // Member axes: ul = ROTGP TDISPL U, the force TFORCE ROTPG f(ul); the
  // transformations are linear, so the tangent is the member's own carried
  // through them.
  double a[36], b[36];
  MATV6(a, rgp, td, 6);
  double uh[6];
  MATV6(uh, td, U, 1);
  MATV6(ul, rgp, uh, 1);
  int32_t st = 0;
  NODECP(st);
  double Q[4], J[16];
  if (st == 0) CAPRSK(CapDeflection::kResultant, ul[1], ul[5], ul[2], ul[4], Q, J, st);
  if (st != 0) {
    if (ISTAT == 0) ISTAT = st;
    return;
  }
  // f = c (0, Q1, Q2, 0, Q4, Q3) of (y, tz, z, ty) = (ul2, ul6, ul3, ul5).
  const double c = NOPILE(m);
  const int32_t row[4] = {1, 2, 5, 4}, col[4] = {1, 5, 2, 4};
  double jf[36] = {};
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 4; ++k) jf[row[r] + 6 * col[k]] = c * J[r + 4 * k];
  MATV6(b, jf, a, 6);
  MATV6(a, rpg, b, 6);
  MATV6(K, tf, a, 6);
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
