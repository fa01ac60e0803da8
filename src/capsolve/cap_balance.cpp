// The balance of the cap by kind and along each direction, the sizes at
// play that judge it, the group's reach, the far sizes and the stability
// check.
#include "capsolve/cap_balance.h"
#include <algorithm>
#include <cmath>

#include "pile/paxial.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_echo_curves.h"
#include "run/tables_sections.h"
#include "run/units.h"

namespace torva {

void CAPPLY(CapPlay& play, const double* v, int32_t n) {
  const int32_t nf = cap_forces(n);
  double f = 0.0, m = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    (k < nf ? f : m) += v[k] * v[k];
    play.C[k] += std::fabs(v[k]);
  }
  play.F += std::sqrt(f);
  play.M += std::sqrt(m);
}

double CAPRCH() {
  double reach = USLEN(1.0);
  for (int32_t ip = 1; ip <= NPILES; ++ip)
    reach = std::max(reach, std::sqrt(CORX(ip) * CORX(ip) + CORY(ip) * CORY(ip) + CORZ(ip) * CORZ(ip)));
  return reach;
}

namespace {

// The sizes at play of a balance of the cap for the load LOAD (in, N) and
// the reactions' sizes PLAY (in): FS and MS (out) by kind, SIZE (out, N)
// along each direction. Returns 1 when formed, 0 when nothing is at play of
// a kind, -1 when a size is not finite (FS, MS and SIZE then not all set).
int32_t play_sizes(const double* load, int32_t n, const CapPlay& play, double reach, double& fs, double& ms,
                   double* size, const CapPlay* along) {
  const int32_t nf = cap_forces(n);
  // The load's own sizes by kind, as a reaction's, with those of the loads
  // the piles carry along their length: a cap that carries nothing over
  // piles under a current or in moving ground balances heads that carry
  // nothing at the solution, whose rounding is no measure.
  CapPlay applied = along != nullptr ? *along : CapPlay{};
  CAPPLY(applied, load, n);
  fs = std::fmax(applied.F, play.F);
  ms = std::fmax(applied.M, play.M);
  if (!std::isfinite(fs) || !std::isfinite(ms)) return -1;
  // A kind absent beside the other: a load of forces alone has no moments
  // at play but the round-off of its reactions', a moment alone is carried
  // by forces the group's reach gives it. A kind the load itself carries is
  // never absent: an iterate run far off (a cap turned by 1E90 rad, its
  // piles' moments beyond 1E86 lb-in) would otherwise judge a force
  // residual as large as the load on those moments, and pass.
  constexpr double kAbsent = 1.0e-6;
  const double len = reach;
  const bool load_forces = applied.F > kAbsent * applied.M / len;
  const bool load_moments = applied.M > kAbsent * applied.F * len;
  if (!load_moments && ms < kAbsent * fs * len) ms = fs * len;
  if (!load_forces && fs < kAbsent * ms / len) fs = ms / len;
  if (!(fs > 0.0) || !(ms > 0.0)) return 0;
  // Each direction against what is at play along it: 3,000 lb of lateral
  // load under 2,000 kip of vertical is judged on its own 3,000 lb, not on
  // the vertical's size. The floor keeps a direction that carries nothing
  // but round-off from being judged on that round-off: 1E-4 of all that is
  // at play of its kind, the other kind converted through the reach. Along
  // such a direction the heads' forces carry the closure of the piles' and
  // the plate's own solutions, 1E-9 of the forces at play (a plate cap
  // under a lateral load, judged within 1E-4), and a single pile at the
  // origin, whose reach is an inch, a head moment of the round-off of its
  // moments along it, some hundred times its force times that inch.
  constexpr double kDirectionFloor = 1.0e-4;
  const double floor_f = kDirectionFloor * std::fmax(fs, ms / len);
  const double floor_m = kDirectionFloor * std::fmax(ms, fs * len);
  // A direction is judged on the cap's own load along it: the loads along
  // the piles are balanced by their soil, not by the cap, and enter only
  // through the kinds' sizes and so the floor (judged on them, 360 kip
  // along a pile would pass 360 lb left of a 1-kip load on its head).
  for (int32_t k = 0; k < n; ++k)
    size[k] = std::fmax(std::fmax(std::fabs(load[k]), play.C[k]), k < nf ? floor_f : floor_m);
  return 1;
}

}  // namespace

double CAPBLM(const double* load, const double* res, int32_t n, const CapPlay& play, double reach,
              double* kind, const CapPlay* along) {
  const int32_t nf = cap_forces(n);
  double rf = 0.0, rm = 0.0;
  double by_kind = HUGE_VAL;
  if (kind == nullptr) kind = &by_kind;
  *kind = HUGE_VAL;
  for (int32_t k = 0; k < n; ++k) {
    if (!std::isfinite(res[k])) return HUGE_VAL;
    double& r = k < nf ? rf : rm;
    r = std::fmax(r, std::fabs(res[k]));
  }
  double fs = 0.0, ms = 0.0, size[6] = {};
  const int32_t formed = play_sizes(load, n, play, reach, fs, ms, size, along);
  if (formed < 0) return HUGE_VAL;
  if (formed == 0) return *kind = rf == 0.0 && rm == 0.0 ? 0.0 : HUGE_VAL;
  double ratio = *kind = std::fmax(rf / fs, rm / ms);
  for (int32_t k = 0; k < n; ++k) ratio = std::fmax(ratio, std::fabs(res[k]) / size[k]);
  return ratio;
}

bool CAPSIZ(const double* load, int32_t n, const CapPlay& play, double reach, double* size, const CapPlay* along) {
  double fs = 0.0, ms = 0.0, got[6] = {};
  if (n < 1 || n > 6 || play_sizes(load, n, play, reach, fs, ms, got, along) != 1) return false;
  std::copy(got, got + n, size);
  return true;
}

// A length this many times the largest the inputs give lies far beyond any
// state they allow: a margin that no Newton increment of a tangent that
// holds the cap comes near (in the runs of the corpus, a residual the
// balance accepts moves a balanced state by 0.6 % of that length at most,
// and a first increment from rest by 58 %), while one of a tangent that
// holds nothing lies beyond it by thirty orders and more.
constexpr double kFarBeyond = 1.0e3;

CapFar CAPFAR() {
  const double reach = CAPRCH();
  double len = reach;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t p = KPROP(ip);
    if (p >= 1 && p <= kSecProps) len = std::fmax(len, PLEN(p));
    double span = 0.0;
    AXSPAN(ip, span);
    len = std::fmax(len, span);
  }
  for (int32_t s = 1; s <= NPYUSR && s <= kMaxPySets; ++s)
    for (int32_t c = 1; c <= PYGNC(s) && c <= kMaxPyCurves; ++c)
      for (int32_t q = 1; q <= PYGNP(s, c) && q <= kMaxPyPoints; ++q) len = std::fmax(len, std::fabs(PYGY(s, c, q)));
  CapFar far;
  far.move = kFarBeyond * len;
  far.turn = far.move / reach;
  return far;
}

bool CAPSTB(const double* K, double sign, const double* du, int32_t n) {
  double q = 0.0;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) q += du[i] * K[i + n * j] * du[j];
  return !(sign * q < 0.0);
}

}  // namespace torva
