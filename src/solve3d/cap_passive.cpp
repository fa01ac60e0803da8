// Passive earth resistance on the face of an embedded pile cap: a resultant
// of a soil resistance that grows linearly with depth over the embedded
// part of the cap, mobilised in full as soon as the cap moves laterally and
// directed against the movement.
#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "pile/transforms.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "solve3d/cap_terms.h"
#include "solve3d/point3d.h"
#include "solve3d/solve3d.h"
#include "state/pile_pass_words.h"

namespace torva {

double PASMEN = 0.0;
double CPPASF = 0.0;

namespace {

// A mean ground line less than this above the pile heads leaves the cap
// unembedded.
const double kEmbedded = sp(-1.0e-6f);

}  // namespace

// A lateral movement within 1.0E-14 in (that length in m in SI, as the rest
// step beside it) lies in the rest band, the round-off of a cap at rest: one
// band, the same length in either system.
double PASBND() { return IUNITS == 2 ? sp(1.0e-14f) * sp(0.0254f) : sp(1.0e-14f); }

void CAPMOV(const double* U) { CPPASK = std::sqrt(U[1] * U[1] + U[2] * U[2]); }

namespace {

// P and M of a mean resistance c at the cap's bottom X0 for the mean ground
// line PASMEN: both are linear in c.
void resultant(double c, double x0, double& P, double& M) {
  // XGS is left as the ground line's distance below each pile head: a
  // negative mean is a ground above the cap's bottom. The resistance is 0 at
  // the ground and c at the cap's bottom; q is its value at the cap's top
  // when the ground lies above the whole cap.
  P = M = 0.0;
  if (PASMEN < kEmbedded) {
    const double a = std::fabs(PASMEN);
    const double T = CAPTK;
    double d = a, q = 0.0;
    if (a > T) {
      d = T;
      q = (a - T) * c / a;
    }
    P = (c + q) * 0.5 * d;
    // Moment of the uniform part q d at d/2 and the triangular part at d/3
    // above the cap's bottom X0, about the origin: arms (height - X0).
    M = ((0.5 * d - x0) * q + 0.5 * (c - q) * (d / 3.0 - x0)) * d;
  }
}

// PASMEN, CPPASF and the cap's bottom of the last force pass. With DC (not
// null, six): the mean resistance's change per unit of each component of U
// through the piles' head deflections (DPUGH, through the rigid head
// transformation: the head moves by TDISPL U, turned to the pile's axes, of
// which the two lateral components make its deflection); DR: its change per
// unit of the cap's movement CPPASK (the mean DPUGS).
double means(const double* U, double* DC, double& DR) {
  const int32_t n = NPILES;
  double sg = 0.0, sp_ = 0.0, x0 = 0.0, dr = 0.0;
  double dh[6] = {};
  for (int32_t i = 1; i <= n; ++i) {
    sg += XGS(i);
    sp_ += PUGS(i);
    if (i == 1 || CORX(i) < x0) x0 = CORX(i);
    if (DC == nullptr) continue;
    dr += DPUGS(i);
    if (DPUGH(i) == 0.0) continue;
    double tf[36], td[36], rpg[36], rgp[36], g[36], v[6];
    PTRAN3(i, tf, td, rpg, rgp);
    MATV6(g, rgp, td, 6);  // column j: the head's local movement per unit U_j
    MATV6(v, g, U, 1);
    const double rho = std::hypot(v[1], v[2]);
    // A head at rest sits on the kink of its resultant: no slope.
    if (!(rho > 0.0)) continue;
    for (int32_t j = 0; j < 6; ++j)
      dh[j] += DPUGH(i) * (v[1] * g[1 + 6 * j] + v[2] * g[2 + 6 * j]) / rho;
  }
  PASMEN = n > 0 ? sg / n : 0.0;
  CPPASF = n > 0 ? sp_ / n : 0.0;
  DR = n > 0 ? dr / n : 0.0;
  if (DC != nullptr)
    for (int32_t j = 0; j < 6; ++j) DC[j] = n > 0 ? dh[j] / n : 0.0;
  return x0;
}

}  // namespace

void PASRES(double& P, double& M) {
  double dr;
  const double x0 = means(nullptr, nullptr, dr);
  resultant(CPPASF, x0, P, M);
}

void PASRSC(const double& C, double& P, double& M) {
  double dr;
  const double x0 = means(nullptr, nullptr, dr);
  resultant(C, x0, P, M);
}

void PASTAN(double* K, const double* U, const double& H) {
  for (int32_t k = 0; k < 36; ++k) K[k] = 0.0;
  double dc[6], dr, P, M, dP, dM;
  const double x0 = means(U, dc, dr);
  resultant(CPPASF, x0, P, M);
  // Linear in the resistance: these are dP/dR and dM/dR.
  resultant(1.0, x0, dP, dM);
  CAPMOV(U);
  const double R = CPPASK;
  if (!(std::fabs(R) > 0.0)) {
    // At rest the force has no derivative (it turns with the movement, and
    // rises within the rest band at the slope its full value gives over
    // the band): it is differenced centrally over the rest step along Y
    // and along Z, with the mean resistance the piles' curves give that far
    // past their heads' deflections (PUGR). A slope carried from the heads
    // would not do: at rest they have none (a cube-root curve's is
    // infinite), and the piles' stiffness alone sends the first correction
    // far beyond a solution that the cap's force mostly carries. Every
    // other column is zero: at rest the force is zero whatever the cap's
    // rotation.
    for (int32_t j = 1; j <= 2; ++j) PASRDF(K, U, j);
    CAPMOV(U);
    return;
  }
  // Away from rest, with S = |U2| + |U3|: FY = -P U2/S, FZ = -P U3/S,
  // MY = -M U3/S, MZ = M U2/S. A component within the step H of 0 (a
  // direction held, or one not loaded, sits there to round-off) is at the
  // kink of |.|: its sign counts 0, the mean of the two sides.
  const double u1 = U[1], u2 = U[2];
  const double S = std::fabs(u1) + std::fabs(u2);
  const double s1 = u1 > H ? 1.0 : u1 < -H ? -1.0 : 0.0;
  const double s2 = u2 > H ? 1.0 : u2 < -H ? -1.0 : 0.0;
  // Within the rest band the force rises with the movement, w = R / band
  // of its full value (PASDIR); its weight's change dw.
  const double width = PASBND();
  const bool band = !(R > width);
  const double w = band ? R / width : 1.0;
  const double a1 = w * u1 / S, a2 = w * u2 / S, S2 = S * S;
  // d(a1, a2)/dU: only the lateral translations move the split and the
  // weight.
  const double dw1 = band ? u1 / (R * width) : 0.0, dw2 = band ? u2 / (R * width) : 0.0;
  const double da1[6] = {0.0, w * std::fabs(u2) / S2 + dw1 * u1 / S, -w * u1 * s2 / S2 + dw2 * u1 / S,
                         0.0, 0.0, 0.0};
  const double da2[6] = {0.0, -w * u2 * s1 / S2 + dw1 * u2 / S, w * std::fabs(u1) / S2 + dw2 * u2 / S,
                         0.0, 0.0, 0.0};
  // The cap's movement R moves the resistances read at it.
  dc[1] += dr * u1 / R;
  dc[2] += dr * u2 / R;
  for (int32_t j = 0; j < 6; ++j) {
    const double Pj = dP * dc[j], Mj = dM * dc[j];
    K[1 + 6 * j] = -(Pj * a1 + P * da1[j]);
    K[2 + 6 * j] = -(Pj * a2 + P * da2[j]);
    K[4 + 6 * j] = -(Mj * a2 + M * da2[j]);
    K[5 + 6 * j] = Mj * a1 + M * da1[j];
  }
}

void PASRDF(double* K, const double* U, int32_t J) {
  const int32_t n = NPILES;
  double cr = 0.0;
  for (int32_t i = 1; i <= n; ++i) cr += PUGR(i);
  cr = n > 0 ? cr / n : 0.0;
  double Pr, Mr;
  PASRSC(cr, Pr, Mr);
  const double h = PYREST();
  double w[6] = {U[0], U[1], U[2], U[3], U[4], U[5]}, fp[6], fm[6];
  w[J] = U[J] + h;
  PASDIR(fp, w, Pr, Mr);
  w[J] = U[J] - h;
  PASDIR(fm, w, Pr, Mr);
  for (int32_t i = 0; i < 6; ++i) K[i + 6 * J] = (fp[i] - fm[i]) / h * 0.5;
}

namespace {

// The factor A (out) that scales DU (in, ND) so that U + A DU brings the
// lateral movement of U (components IY, IZ) only half-way back to rest
// along its direction; true when DU would carry it through rest.
bool through_rest(const double* DU, const double* U, int32_t IY, int32_t IZ, double& a) {
  const double my = U[IY], mz = IZ >= 0 ? U[IZ] : 0.0;
  const double dy = DU[IY], dz = IZ >= 0 ? DU[IZ] : 0.0;
  const double mm = my * my + mz * mz;
  if (!(std::sqrt(mm) > PASBND())) return false;
  const double md = my * dy + mz * dz;
  // The new movement's projection on the present one, mm + md, below 0:
  // the step crosses rest. Scaled by a, the projection is mm / 2.
  if (!(mm + md < 0.0)) return false;
  a = -0.5 * mm / md;
  return true;
}

}  // namespace

void PASCUT(double* DU, const double* U, int32_t ND, int32_t IY, int32_t IZ) {
  // The passive force only where the face is embedded (elsewhere it is
  // zero); the member on p-y springs always: its springs' slopes (a
  // cube-root curve's unbounded at rest) turn with the movement too.
  if (!(KCAPOP > 0 && ((KCPLAT == 0 && PASMEN < kEmbedded) || KCPLAT == 1))) return;
  double a = 1.0;
  if (through_rest(DU, U, IY, IZ, a))
    for (int32_t i = 0; i < ND; ++i) DU[i] *= a;
}

bool HEDFAC(const double* M, const double* D, const double* O, int32_t N, double& A) {
  if (!(KCAPOP > 0 && KCPLAT == 0 && PASMEN < kEmbedded)) return false;
  double side = 0.0;
  for (int32_t i = 0; i < N; ++i) side += M[i] * O[i];
  if (!(side > 0.0)) return false;
  return through_rest(D, M, 0, N > 1 ? 1 : -1, A);
}

bool HEDCUT(double* DU, const double* U) {
  const int32_t n = NPILES;
  if (n <= 0) return false;
  double m[2] = {}, d[2] = {};
  for (int32_t i = 1; i <= n; ++i) {
    double tf[36], td[36], rpg[36], rgp[36];
    PTRAN3(i, tf, td, rpg, rgp);
    for (int32_t r = 1; r <= 2; ++r)
      for (int32_t j = 0; j < 6; ++j) {
        m[r - 1] += td[r + 6 * j] * U[j];
        d[r - 1] += td[r + 6 * j] * DU[j];
      }
  }
  for (int32_t r = 0; r < 2; ++r) {
    m[r] /= n;
    d[r] /= n;
  }
  const double o[2] = {U[1], U[2]};
  double a = 1.0;
  if (!HEDFAC(m, d, o, 2, a)) return false;
  for (int32_t i = 0; i < 6; ++i) DU[i] *= a;
  return true;
}

namespace {

// RSTCUT's first three conditions, none of which needs a force pass: U
// lies past the solution along its lateral movement, DU carries that
// movement through rest, and the iteration keeps DU cut or not. A (out)
// the cut's factor.
bool rest_cut_may_act(const double* DU, const double* U, const double* LOAD, const double* RES, int32_t ND,
                      int32_t IY, int32_t IZ, RestLost LOST, void* CTX, double& a) {
  const double my = U[IY], mz = IZ >= 0 ? U[IZ] : 0.0;
  const double load = LOAD[IY] * my + (IZ >= 0 ? LOAD[IZ] * mz : 0.0);
  const double held = RES[IY] * my + (IZ >= 0 ? RES[IZ] * mz : 0.0);
  // Along the movement the load pushes on, and the piles hold more than
  // it: past the solution along that line.
  if (!(load > 0.0 && held > load)) return false;
  if (!through_rest(DU, U, IY, IZ, a)) return false;
  if (LOST != nullptr) {
    double cdu[6] = {};
    for (int32_t i = 0; i < ND && i < 6; ++i) cdu[i] = DU[i] * a;
    if (LOST(DU, CTX) && LOST(cdu, CTX)) return false;
  }
  return true;
}

// The lateral residual at rest, from the resistance HA and HB (in, ND) held
// at the looks A and B, projected on the lateral movement of U: positive
// when at rest the load LOAD (in, ND) pushes on beyond what is held there,
// the cap's rotations at their own balance. Along the line from B to A the
// rotations balance where the moments left are least. A moment coupled to
// the translation (a fixed-head group rotated by its load shears its heads)
// can hold the cap off rest on the far side; a rotation that only answers
// the lateral load (a single pile, whose first correction from rest
// overshoots both) is balanced at none, at B.
double rest_push(const double* HA, const double* HB, const double* U, const double* LOAD, int32_t ND,
                 int32_t IY, int32_t IZ) {
  const int32_t nr = ND == 3 ? 1 : 3, r0 = ND == 3 ? 2 : 3;
  double ab = 0.0, dd = 0.0;
  for (int32_t i = r0; i < r0 + nr; ++i) {
    const double d = HB[i] - HA[i];  // residual at A less that at B
    ab += (LOAD[i] - HB[i]) * d;
    dd += d * d;
  }
  const double t = dd > 0.0 ? std::clamp(-ab / dd, 0.0, 1.0) : 0.0;
  double r[6] = {};
  for (const int32_t l : {IY, IZ}) {
    if (l < 0) continue;
    const double rb = LOAD[l] - HB[l], ra = LOAD[l] - HA[l];
    r[l] = rb + t * (ra - rb);
  }
  return r[IY] * U[IY] + (IZ >= 0 ? r[IZ] * U[IZ] : 0.0);
}

}  // namespace

RestKept* RestKept::for_attempt(int32_t ksoil) { return ksoil == 0 && KPMULT <= 0 ? this : nullptr; }

bool RSTCUT(double* DU, const double* U, const double* LOAD, const double* RES, int32_t ND, int32_t IY,
            int32_t IZ, RestHeld HELD, void* CTX, RestLost LOST, RestKept* KEPT) {
  double cut = 1.0;
  if (!rest_cut_may_act(DU, U, LOAD, RES, ND, IY, IZ, LOST, CTX, cut)) return false;
  // The looks of an earlier increment of the attempt that show the solution
  // between rest and U spare the two force passes at rest.
  bool between = KEPT != nullptr && KEPT->seen;
  if (between) between = rest_push(KEPT->A, KEPT->B, U, LOAD, ND, IY, IZ) > 0.0;
  if (!between) {
    // Two looks at rest: A with the rotations of U, B with none (the
    // vertical movement of U in both).
    const int32_t nr = ND == 3 ? 1 : 3, r0 = ND == 3 ? 2 : 3;
    double ua[6] = {}, ub[6] = {}, ha[6] = {}, hb[6] = {};
    for (int32_t i = 0; i < ND && i < 6; ++i) ua[i] = ub[i] = U[i];
    ua[IY] = ub[IY] = 0.0;
    if (IZ >= 0) ua[IZ] = ub[IZ] = 0.0;
    for (int32_t i = r0; i < r0 + nr; ++i) ub[i] = 0.0;
    if (KEPT != nullptr) KEPT->forget();
    if (!HELD(ua, ha, CTX) || !HELD(ub, hb, CTX)) return false;
    if (KEPT != nullptr) {
      std::copy(ha, ha + 6, KEPT->A);
      std::copy(hb, hb + 6, KEPT->B);
      KEPT->seen = true;
    }
    between = rest_push(ha, hb, U, LOAD, ND, IY, IZ) > 0.0;
  }
  if (!between) return false;
  for (int32_t i = 0; i < ND; ++i) DU[i] *= cut;
  return true;
}

void PASDIR(double* F, const double* U, const double& P0, const double& M0) {
  for (int32_t k = 0; k < 6; ++k) F[k] = 0.0;
  CAPMOV(U);
  if (!(std::fabs(CPPASK) > 0.0)) return;
  // A movement within the rest band (round-off of a cap at rest) mobilises
  // the force in proportion: a step from 0 to the full value would leave a
  // load lighter than that value no balanced state.
  const double width = PASBND();
  const double w = CPPASK > width ? 1.0 : CPPASK / width;
  // Shares of Y and Z by the absolute components, the force against each.
  const double f = std::fabs(U[1]) / (std::fabs(U[2]) + std::fabs(U[1]));
  const double P = w * P0, M = w * M0;
  const double sy = U[1] >= 0.0 ? -1.0 : 1.0;
  const double sz = U[2] >= 0.0 ? -1.0 : 1.0;
  F[1] = P * f * sy;
  F[5] = -(M * f) * sy;
  F[2] = P * (1.0 - f) * sz;
  F[4] = (1.0 - f) * M * sz;
}

void PASFRC(double* F, const double* U) {
  double P = 0.0, M = 0.0;
  PASRES(P, M);
  PASDIR(F, U, P, M);
}

void CAPPAS(double* F, const double* U, int32_t& ISTAT) {
  // The piles' cap pass reads the cap's movement of this displacement.
  CAPMOV(U);
  double piles[6];
  FVEC(piles, U, ISTAT, anl_force());
  PASFRC(F, U);
}

}  // namespace torva
