// p-multipliers of closely spaced piles. Each pile's product runs over every
// other pile of the list; the group value is the mean over the group's piles.
#include "pile/pmult.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/sp.h"
#include "input/sections.h"
#include "pile/teams.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {

namespace {

// Observed reduction of a pile beside, ahead of and behind another pile,
// as a power of the spacing in diameters.
const double kSideA = sp(0.64f), kSideB = sp(0.34f);
const double kLeadA = sp(0.70f), kLeadB = sp(0.26f);
const double kTrailA = sp(0.48f), kTrailB = sp(0.38f);
// A pile this close to the line of movement (in diameters) stands in line.
const double kAlong = sp(1.0E-5f), kAcross = sp(1.0E-6f);
// Piles of the list from which the pairs are shared out over threads
// (some thousand pairs: well above the cost of a team's start and wait).
constexpr int32_t kPmultTeamPiles = 32;
// Beyond these spacings the piles no longer interact.
constexpr double kSideFar = 5.0, kLineFar = 8.0;

double side(double r) { return std::min(1.0, kSideA * std::pow(r, kSideB)); }
double lead(double r) { return std::min(1.0, kLeadA * std::pow(r, kLeadB)); }
double trail(double r) { return std::min(1.0, kTrailA * std::pow(r, kTrailB)); }

// Top diameter of section 1 of the property of group g.
double diameter(int32_t g) { return SDTAB(KPROP(g), 1, kTop); }

// Number of piles of group g as a whole number held in floating point.
double piles_of(int32_t g) { return std::trunc(NOPILE(g)); }

// Fills the work lists; returns the number of piles listed, or -1 when
// they would not fit. along_y: Y is the coordinate along the movement.
int32_t build_list(bool along_y) {
  if (PMCOUNT() > kPmultPiles) return -1;
  const bool two_d = NDIMEN == 2;
  int32_t m = 0;
  for (int32_t g = 1; g <= NPILES; ++g) {
    const double nd = piles_of(g);
    if (!(nd >= 1.0)) continue;
    const int32_t n = two_d ? static_cast<int32_t>(nd) : 1;
    // A row's parity is judged in single precision.
    const float half = static_cast<float>(n) * 0.5f;
    const bool even = half == std::trunc(half);
    const double S = two_d ? SPACNG(g) : 0.0;
    for (int32_t k = 1; k <= n; ++k) {
      double off = 0.0;  // across the row line: 0, +S, -S, +2S, ... or +S/2, -S/2, +3S/2, ...
      if (two_d) {
        const double sign = (k % 2 == (even ? 1 : 0)) ? 1.0 : -1.0;
        off = even ? sign * ((k + 1) / 2 - 0.5) * S : sign * (k / 2) * S;
      }
      const double y = CORY(g);
      const double z = two_d ? off : CORZ(g);
      ++m;
      PMLGRP(m) = g;
      PMLALG(m) = along_y ? y : z;
      PMLACR(m) = along_y ? z : y;
      PMLPRD(m) = 1.0;
    }
  }
  return m;
}

// The estimate itself; false when the list would not fit (nothing written).
bool estimate_afresh(bool along_y, const double& S, Array<double, 1>& P, Array<double, 1>& Yf) {
  const int32_t m = build_list(along_y);
  if (m < 0) return false;
  const double d1 = NPILES >= 1 ? diameter(1) : 0.0;
  // Every pile of the list meets every other: the pairs grow with the
  // square of the group and are the one part of a cap iteration that does.
  // Each pile's product is formed in list order by one thread and kept in
  // its own entry, so the factors do not depend on the thread count. A
  // small group's pairs cost less than waking a team.
  const int32_t nth = m >= kPmultTeamPiles ? NTHWRK(m) : 1;
#pragma omp parallel for schedule(static) num_threads(nth)
  for (int32_t i = 1; i <= m; ++i) {
    double prod = 1.0;
    for (int32_t j = 1; j <= m; ++j) {
      if (j == i) continue;
      // Any non-zero KSBAVG takes the mean diameter of the pair, as the
      // echo reports it.
      const double D =
          KSBAVG != 0 ? 0.5 * (diameter(PMLGRP(i)) + diameter(PMLGRP(j))) : d1;
      prod *= pmult_pair((PMLALG(i) - PMLALG(j)) / D, (PMLACR(i) - PMLACR(j)) / D, S);
    }
    PMLPRD(i) = prod;
  }
  int32_t i = 1;
  for (int32_t g = 1; g <= NPILES; ++g) {
    Yf(g) = 1.0;
    double sum = 0.0;
    int32_t n = 0;
    while (i <= m && PMLGRP(i) == g) {
      sum += PMLPRD(i);
      ++n;
      ++i;
    }
    // A group of no piles has no mean: it is not reduced.
    P(g) = n > 0 ? sum / n : 1.0;
  }
  return true;
}

// The estimate reads only the group's layout and the sense of movement, and
// the cap iteration asks for it again at every step: each direction and
// sense keeps its last factors with the inputs they came from, given again
// while those inputs are the same to the bit.
struct Kept {
  bool valid = false;
  bool written = false;  // false: the list did not fit, nothing was written
  std::vector<double> inputs;
  std::vector<double> P, Yf;
};
Kept g_kept[2][3];  // along Y / Z; sense > 0, < 0, neither

// Every value the estimate reads, in reading order.
void estimate_inputs(std::vector<double>& in) {
  in.clear();
  in.push_back(NPILES);
  in.push_back(NDIMEN);
  in.push_back(KSBAVG);
  if (NPILES >= 1) in.push_back(diameter(1));
  for (int32_t g = 1; g <= NPILES; ++g) {
    const double nd = NOPILE(g);
    in.push_back(nd);
    if (!(piles_of(g) >= 1.0)) continue;
    in.push_back(CORY(g));
    in.push_back(NDIMEN == 2 ? SPACNG(g) : CORZ(g));
    if (KSBAVG != 0) in.push_back(diameter(g));
  }
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

void estimate(bool along_y, const double& S, Array<double, 1>& P, Array<double, 1>& Yf) {
  Kept& k = g_kept[along_y ? 0 : 1][S > 0.0 ? 0 : S < 0.0 ? 1 : 2];
  static std::vector<double> in;
  estimate_inputs(in);
  const size_t n = static_cast<size_t>(std::max(NPILES, 0));
  if (k.valid && same_bits(k.inputs, in)) {
    if (k.written)
      for (size_t g = 1; g <= n; ++g) {
        P(static_cast<int32_t>(g)) = k.P[g - 1];
        Yf(static_cast<int32_t>(g)) = k.Yf[g - 1];
      }
    return;
  }
  k.written = estimate_afresh(along_y, S, P, Yf);
  k.P.resize(k.written ? n : 0);
  k.Yf.resize(k.written ? n : 0);
  for (size_t g = 1; g <= k.P.size(); ++g) {
    k.P[g - 1] = P(static_cast<int32_t>(g));
    k.Yf[g - 1] = Yf(static_cast<int32_t>(g));
  }
  k.inputs.swap(in);
  k.valid = true;
}

}  // namespace

double pmult_pair(double a, double b, double s) {
  const double aa = std::fabs(a), ab = std::fabs(b);
  if (aa < kAlong) return ab > kSideFar ? 1.0 : side(ab);
  if (ab < kAcross) {
    if (aa > kLineFar) return 1.0;
    return a * s > 0.0 ? lead(aa) : trail(aa);
  }
  const double r = std::sqrt(a * a + b * b);
  if (r > kLineFar) return 1.0;
  const double t = std::atan(ab / aa);
  const double fs = side(r);
  const double fl = a * s > 0.0 ? lead(r) : trail(r);
  return std::min(1.0, std::sqrt(std::pow(fs * std::sin(t), 2) + std::pow(fl * std::cos(t), 2)));
}

double PMCOUNT() {
  double sum = 0.0;
  for (int32_t g = 1; g <= NPILES; ++g) {
    const double nd = piles_of(g);
    if (nd >= 1.0) sum += NDIMEN == 2 ? nd : 1.0;
  }
  return sum;
}

void PMULTY(const double& S) { estimate(true, S, PFAC, YFAC); }
void PMULTZ(const double& S) { estimate(false, S, PFACZ, YFACZ); }

void PMFRSH() {
  for (auto& dir : g_kept)
    for (Kept& k : dir) k = Kept{};
}

}  // namespace torva
