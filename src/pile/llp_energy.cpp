// The energy of one pile along a Newton step: the chords of nodes whose
// curvature passes a corner, the hinged nodes, the slope of the energy, and
// the search of a step for the pile's least energy with the safeguard of a
// step that does not reduce the residual.
#include "pile/llp_steps.h"

#include <array>

namespace torva {
namespace llp {

bool bending_chords(const int32_t& ip, int32_t t, const double& AXN, LlpWork& W) {
  bool any = false;
  for (int32_t dir = 0; dir < W.ND; ++dir) {
    const SlotReal& y = dir == 0 ? W.Y : W.Z;
    const SlotReal& ei = dir == 0 ? W.EIZ : W.EIY;
    const SlotReal& e0 = dir == 0 ? W.EIZ0 : W.EIY0;
    SlotReal& et = dir == 0 ? W.EITZ : W.EITY;
    SlotReal& en = dir == 0 ? W.EINZ : W.EINY;
    for (int32_t s = 3; s <= t + 2; ++s) W.SCR(s) = y(s) + W.DX[static_cast<size_t>(col(W, s, dir) - 1)];
    for (int32_t s = 4; s <= t + 1; ++s) en(s) = e0(s);
    EIMPHI(ip, dir, AXN, en, W.SCR, W.HNGS, nullptr, &W.SEC);
    for (int32_t s = 4; s <= t; ++s) {
      const double c0 = y(s - 1) - 2.0 * y(s) + y(s + 1);
      const double c1 = W.SCR(s - 1) - 2.0 * W.SCR(s) + W.SCR(s + 1);
      // A change of curvature lost in the round-off of the curvatures tells
      // nothing of the data between them.
      if (!(std::fabs(c1 - c0) > 1.0e-9 * (std::fabs(c0) + std::fabs(c1)))) continue;
      const double chord = (en(s) * c1 - ei(s) * c0) / (c1 - c0);
      // On one straight piece the chord is the tangent itself.
      if (std::fabs(chord - et(s)) <= 1.0e-6 * std::max(std::fabs(et(s)), std::fabs(ei(s)))) continue;
      et(s) = chord;
      any = true;
    }
  }
  return any;
}

bool hinged(const LlpWork& W, int32_t t) {
  for (int32_t s = 4; s <= t; ++s)
    if (W.HNGY(s) != 0 || (W.ND == 2 && W.HNGZ(s) != 0)) return true;
  return false;
}

double energy_slope(const LlpWork& W, int32_t t) {
  double g = 0.0;
  for (int32_t d = 0; d < W.ND; ++d)
    for (int32_t s = 5; s <= t; ++s) {
      const size_t r = static_cast<size_t>(col(W, s, d) - 1);
      g += (s == t ? 0.5 : 1.0) * W.RES[r] * W.DX[r];
    }
  return g;
}

double node_change(const LlpWork& W, int32_t t) {
  double c = 0.0;
  for (int32_t s = 4; s <= t; ++s)
    for (int32_t d = 0; d < W.ND; ++d) c = std::max(c, std::fabs(W.DX[static_cast<size_t>(col(W, s, d) - 1)]));
  return c;
}

// The tip's last two nodes, once the rows above them are eliminated (rows
// up to LAST): their rows, with the tip's conditions solved for its two
// ghost slots and the tip node's row halved (it carries half a spring, see
// energy_slope), are the rest of the energy's Hessian. A pile that gives
// way at its tip (a free length in a gap pressed past the buckling load of
// a cantilever) shows its descent only there. ROUNDOFF as in
// descent_direction; BACK fills the eliminated rows of DX. True with DX a
// direction of descent.
template <class Roundoff, class Back>
static bool tip_descent(LlpWork& W, int32_t t, int32_t last, Roundoff roundoff, Back back) {
  BandMatrix& A = W.JAC;
  const int32_t r0 = last + 1, g0 = col(W, t + 1, 0), nr = g0 - r0, ng = A.n - g0 + 1;
  if (nr < 1 || nr > 4 || ng != nr) return false;
  auto entry = [&A](int32_t i, int32_t j) {
    return (j - i > kBandUpper || i - j > kBandLower) ? 0.0 : A.at(i, j);
  };
  // X = G^-1 C: the ghosts' change per change of the last two nodes.
  double G[4][4], X[4][4];
  for (int32_t a = 0; a < ng; ++a) {
    for (int32_t b = 0; b < ng; ++b) G[a][b] = entry(g0 + a, g0 + b);
    for (int32_t c = 0; c < nr; ++c) X[a][c] = entry(g0 + a, r0 + c);
  }
  for (int32_t k = 0; k < ng; ++k) {
    int32_t p = k;
    for (int32_t i = k + 1; i < ng; ++i)
      if (std::fabs(G[i][k]) > std::fabs(G[p][k])) p = i;
    if (!(std::fabs(G[p][k]) > 0.0)) return false;
    if (p != k) {
      std::swap(G[p], G[k]);
      std::swap(X[p], X[k]);
    }
    for (int32_t i = 0; i < ng; ++i) {
      if (i == k) continue;
      const double l = G[i][k] / G[k][k];
      if (l == 0.0) continue;
      for (int32_t j = k; j < ng; ++j) G[i][j] -= l * G[k][j];
      for (int32_t c = 0; c < nr; ++c) X[i][c] -= l * X[k][c];
    }
  }
  for (int32_t k = 0; k < ng; ++k)
    for (int32_t c = 0; c < nr; ++c) X[k][c] /= G[k][k];
  double M[4][4], tol[4];
  for (int32_t a = 0; a < nr; ++a) {
    const double share = (3 + (r0 + a - 1) / W.ND) == t ? 0.5 : 1.0;
    double corr = 0.0;
    for (int32_t b = 0; b < nr; ++b) {
      double v = entry(r0 + a, r0 + b);
      for (int32_t c = 0; c < ng; ++c) {
        const double u = entry(r0 + a, g0 + c) * X[c][b];
        v -= u;
        if (a == b) corr += std::fabs(u);
      }
      M[a][b] = share * v;
    }
    tol[a] = share * (roundoff(r0 + a) + kRoundOff * corr);
  }
  for (int32_t a = 0; a < nr; ++a)
    for (int32_t b = a + 1; b < nr; ++b) M[a][b] = M[b][a] = 0.5 * (M[a][b] + M[b][a]);
  // A negative pivot of the symmetric matrix S (n x n, tolerances TL), or
  // a zero one coupled beyond them, gives a direction D of descent.
  auto descent = [](double (&S)[4][4], const double* tl, int32_t n, double* D) {
    for (int32_t k = 0; k < n; ++k) {
      const double piv = S[k][k];
      bool found = false;
      if (piv < -tl[k]) {
        D[k] = 1.0;
        found = true;
      } else if (!(std::fabs(piv) > tl[k])) {
        for (int32_t i = k + 1; i < n && !found; ++i) {
          const double c = S[i][k], q = S[i][i];
          if (!(c * c > 4.0 * tl[k] * (std::fabs(q) + std::fabs(c)))) continue;
          D[i] = 1.0;
          D[k] = -(std::fabs(q) + std::fabs(c)) / c;
          found = true;
        }
        if (!found) continue;
      }
      if (found) {
        for (int32_t j = k - 1; j >= 0; --j) {
          double sum = 0.0;
          for (int32_t i = j + 1; i < n; ++i) sum += S[j][i] * D[i];
          D[j] = std::fabs(S[j][j]) > 0.0 ? -sum / S[j][j] : 0.0;
        }
        return true;
      }
      for (int32_t i = k + 1; i < n; ++i) {
        const double l = S[i][k] / piv;
        for (int32_t j = k + 1; j < n; ++j) S[i][j] -= l * S[k][j];
      }
    }
    return false;
  };
  double d[4] = {0.0, 0.0, 0.0, 0.0};
  bool found = false;
  // In space a round pile free in its gap gives way alike in every
  // direction: the descent is taken in the plane of its head's move, where
  // the soil behind the tip holds it, before any other.
  const double hy = W.Y(4) - W.SMY(1), hz = W.ND == 2 ? W.Z(4) - W.SMZ(1) : 0.0, hr = std::hypot(hy, hz);
  if (W.ND == 2 && nr == 4 && hr > 0.0) {
    const double u[2] = {hy / hr, hz / hr};
    double P[4][4] = {}, tp[2];
    for (int32_t a = 0; a < 2; ++a) {
      for (int32_t b = 0; b < 2; ++b)
        for (int32_t e = 0; e < 2; ++e)
          for (int32_t f = 0; f < 2; ++f) P[a][b] += u[e] * M[2 * a + e][2 * b + f] * u[f];
      tp[a] = std::max(tol[2 * a], tol[2 * a + 1]);
    }
    double dp[4] = {0.0, 0.0, 0.0, 0.0};
    found = descent(P, tp, 2, dp);
    if (found)
      for (int32_t a = 0; a < 2; ++a)
        for (int32_t e = 0; e < 2; ++e) d[2 * a + e] = dp[a] * u[e];
  }
  if (!found) found = descent(M, tol, nr, d);
  if (!found) return false;
  for (int32_t a = 0; a < nr; ++a) W.DX[static_cast<size_t>(r0 + a - 1)] = d[a];
  for (int32_t c = 0; c < ng; ++c) {
    double v = 0.0;
    for (int32_t b = 0; b < nr; ++b) v -= X[c][b] * d[b];
    W.DX[static_cast<size_t>(g0 + c - 1)] = v;
  }
  back(r0, A.n);
  return true;
}

bool descent_direction(LlpWork& W, int32_t t, double h, bool tip) {
  BandMatrix& A = W.JAC;
  const int32_t last = col(W, t - 2, W.ND - 1), first = col(W, 5, 0);
  const double h4 = h * h * h * h;
  // Size of what each diagonal entry sums (its own terms, then every
  // update the elimination brings to it): its round-off is a small part of
  // that, and of the springs' slopes, which are forward differences.
  std::array<double, kBandMaxN> size{};
  // Rows of a zero pivot left out of the elimination.
  std::array<bool, kBandMaxN> skip{};
  for (int32_t k = 1; k <= (tip ? A.n : last); ++k) {
    double own = 0.0;
    for (int32_t j = std::max(1, k - kBandLower); j <= std::min(A.n, k + kBandUpper); ++j) own += std::fabs(A.at(k, j));
    size[static_cast<size_t>(k - 1)] = own;
  }
  // Round-off of the pivot of row k: the arithmetic of its sums, and the
  // forward difference of the spring's slope of its node.
  auto roundoff = [&](int32_t k) {
    const int32_t s = 3 + (k - 1) / W.ND;
    const double spring = W.ESD(s) != 0.0 ? kSlopeRoundOff * h4 * std::fabs(W.ES(s)) : 0.0;
    return kRoundOff * size[static_cast<size_t>(k - 1)] + spring;
  };
  auto back = [&](int32_t k, int32_t top) {
    // Rows above K take the values that keep the rows eliminated before it
    // balanced: d' A d is then the form of the rows from K on alone.
    for (int32_t r = 0; r < A.n; ++r)
      if (r >= top) W.DX[static_cast<size_t>(r)] = 0.0;
    for (int32_t i = k - 1; i >= 1; --i) {
      const double p = A.at(i, i);
      double sum = 0.0;
      for (int32_t j = i + 1; j <= std::min(top, i + kBandUpper); ++j)
        sum += A.at(i, j) * W.DX[static_cast<size_t>(j - 1)];
      W.DX[static_cast<size_t>(i - 1)] = std::fabs(p) > 0.0 && !skip[static_cast<size_t>(i - 1)] ? -sum / p : 0.0;
    }
  };
  for (int32_t k = 1; k <= last; ++k) {
    const double piv = A.at(k, k);
    skip[static_cast<size_t>(k - 1)] = false;
    if (k >= first) {
      const double tol = roundoff(k);
      if (piv < -tol) {
        W.DX[static_cast<size_t>(k - 1)] = 1.0;
        back(k, k);
        return true;
      }
      // A pivot within its round-off is zero: a node that nothing holds,
      // which a coupling to a row below turns into a descent, whatever the
      // sign of that row's own term ([[0, c], [c, q]] has the determinant
      // -c^2); the coupling counts where no pivot within the round-off
      // could make the pair definite.
      if (!(std::fabs(piv) > tol)) {
        for (int32_t i = k + 1; i <= std::min(last, k + kBandLower); ++i) {
          const double c = A.at(i, k), q = A.at(i, i);
          if (!(c * c > 4.0 * tol * (std::fabs(q) + std::fabs(c)))) continue;
          // d = e_i + tau e_k: the form q + 2 tau c + piv tau^2 < 0.
          for (int32_t j = k + 1; j <= i; ++j) W.DX[static_cast<size_t>(j - 1)] = 0.0;
          W.DX[static_cast<size_t>(i - 1)] = 1.0;
          W.DX[static_cast<size_t>(k - 1)] = -(std::fabs(q) + std::fabs(c)) / c;
          back(k, i);
          return true;
        }
        // No coupling beyond the round-off: a mechanism with nothing to
        // resist it, no descent, and nothing of it to carry below.
        skip[static_cast<size_t>(k - 1)] = true;
        continue;
      }
    } else if (!(std::fabs(piv) > 0.0)) {
      skip[static_cast<size_t>(k - 1)] = true;
      continue;
    }
    for (int32_t i = k + 1; i <= std::min(A.n, k + kBandLower); ++i) {
      const double l = A.at(i, k) / piv;
      if (l == 0.0) continue;
      for (int32_t j = k + 1; j <= std::min(A.n, k + kBandUpper); ++j) {
        const double u = l * A.at(k, j);
        A.at(i, j) -= u;
        if (i == j) size[static_cast<size_t>(i - 1)] += std::fabs(u);
      }
    }
  }
  return tip && tip_descent(W, t, last, roundoff, back);
}

// The state at the part LAMBDA of the step DX from the deflections in YP
// (springs, rigidities and residual formed there; with FULL their slopes
// and the Jacobian too), its residual norm TRIAL and the energy's slope G
// along the step there (out; infinite where the residual is). A search
// needs the residual alone at the points it tries. False on a p-y
// criterion's code.
bool LateralNewton::energy_at(double lambda, double& trial, double& g, bool full) {
  LlpWork& W = W_;
  const int32_t t = t_;
  for (int32_t s = 3; s <= t + 2; ++s) {
    W.Y(s) = W.YP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
    if (W.ND == 2) W.Z(s) = W.ZP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
  }
  if (!state(trial, full)) return false;
  g = std::isfinite(trial) ? energy_slope(W, t) : std::numeric_limits<double>::infinity();
  return true;
}

// The step DX from the deflections in YP, searched for the least energy of
// the pile along it (see energy_slope): a hinged node has no bending
// tangent, so the residual along a Newton step falls over the part of it
// that keeps each node on the branch it starts on, and then rises, though
// the energy still falls; the energy's slope is piecewise linear along the
// step and is bracketed and closed on by false position (Illinois). The
// state (springs, rigidities, system) is left at the point taken, with its
// residual norm in TRIAL. kNone where the step leads the energy nowhere
// down (a softening curve or the axial force's P-delta make the energy
// non-convex): the caller cuts the step on the residual instead.
Search LateralNewton::energy_search(double& trial) {
  const double g0 = energy_slope(W_, t_);
  if (!(g0 < 0.0)) return Search::kNone;
  const double enough = kEnergySlopeCut * -g0;
  SlopeBracket br{0.0, g0, 1.0, 0.0};
  // The point taken has its system formed for the next step.
  auto take = [this](double& norm) { return state(norm) ? Search::kTaken : Search::kStatus; };
  if (!energy_at(br.b, trial, br.gb)) return Search::kStatus;
  if (br.gb <= enough) return take(trial);
  for (int32_t i = 0; i < kEnergySearches; ++i) {
    const double c = br.next();
    double g = 0.0;
    if (!energy_at(c, trial, g)) return Search::kStatus;
    if (std::fabs(g) <= enough) return take(trial);
    br.narrow(c, g);
  }
  // The bracket's lower end lies where the energy still falls.
  double g = 0.0;
  if (br.a > 0.0) return energy_at(br.a, trial, g, true) ? Search::kTaken : Search::kStatus;
  return Search::kNone;
}

// Safeguard of a step DX from the state of residual NORM: the step is taken
// whole when it reduces the residual, cut back while it does not; failing
// that, the secant step (the solution on the secant moduli of the current
// deflections), which cannot overshoot the way a tangent step does on a
// curve of infinite initial slope, is taken instead. TRIAL (out): the
// residual of the state taken.
// kOpen when a state was taken, kClosed when the state stands balanced to
// its round-off.
Outcome LateralNewton::descend(double norm, double& trial, bool flat) {
  LlpWork& W = W_;
  const int32_t t = t_;
  keep_start();
  // A hinged node has no bending tangent: the step follows the flat branch,
  // and the nodes near their yield point follow the elastic one, each only
  // as far as its corner, so that the descent the step promises may hold
  // for a small part of it alone. The secant step instead (a hinge at its
  // secant rigidity) gains a part of the error per solution that vanishes
  // as the hinge turns past its yield, and does not close. The step is
  // searched for the pile's least energy along it there, and cut further on
  // the residual where the energy gives no descent.
  // A node in its curves' slack has no tangent either: a step on the
  // pile's bending alone swings the free part far past where its slack
  // closes, and the least energy along it is where it does.
  const bool search = flat || slack_step();
  const int32_t cuts = search ? kHingeStepCuts : kStepCuts;
  bool accepted = false;
  // Two neighbouring hinges under the axial force make the tangent
  // indefinite while the iterate passes between them: the step then leads
  // the energy up, no part of it reduces the residual for long, and the
  // secant step creeps. Where the tangent itself shows a direction of
  // descent (the test the closed state must pass, see stands), the pile is
  // moved along it to its least energy instead. A step that descends, or a
  // tangent without such a direction, is left to the search below.
  // A pile in compression with nodes in a gap of its curves likewise,
  // where the length in the gap is pressed past its buckling load.
  if (!(energy_slope(W, t) < 0.0) && (flat || (buckles() && gap_nodes()))) {
    double at = 0.0;
    Search way = Search::kNone;
    if (flat) {
      if (!state(at)) return Outcome::kStatus;
      way = descent_direction(W, t, h_, false) ? Search::kTaken : Search::kNone;
    } else {
      way = gives_way(false);
    }
    if (way == Search::kStatus) return Outcome::kStatus;
    if (way == Search::kTaken) {
      if (!leave()) return Outcome::kStatus;
      ++k_;
      if (!state(trial)) return Outcome::kStatus;
      return Outcome::kOpen;
    }
    // The elimination took the Jacobian and the step: both formed again.
    bool guarded = false;
    if (!state(at)) return Outcome::kStatus;
    if (!direction(guarded, flat)) return Outcome::kBroken;
  }
  if (search) {
    const Search found = energy_search(trial);
    if (found == Search::kStatus) return Outcome::kStatus;
    accepted = found == Search::kTaken;
  }
  double lambda = 1.0;
  for (int32_t cut = 0; cut < cuts && !accepted; ++cut, lambda *= 0.5) {
    for (int32_t s = 3; s <= t + 2; ++s) {
      W.Y(s) = W.YP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 0) - 1)];
      if (W.ND == 2) W.Z(s) = W.ZP(s) + lambda * W.DX[static_cast<size_t>(col(W, s, 1) - 1)];
    }
    balance();
    if (!state(trial)) return Outcome::kStatus;
    accepted = std::isfinite(trial) && trial < (1.0 - 1.0e-4 * lambda) * norm;
  }
  if (accepted) return Outcome::kOpen;
  back_to_start();
  // A residual within the round-off of the rows' terms that no part of the
  // step reduces is balance as far as the arithmetic goes (a TOLPIL below
  // the round-off of the deflections is met by no step): closed there. The
  // state is formed again for the test, on this rare path only.
  double rf = 0.0, terms = 0.0;
  if (!state(trial)) return Outcome::kStatus;
  residual_sums(rf, terms);
  if (rf <= kRoundOff * terms) return Outcome::kClosed;
  const Outcome o = secant_solution(trial);
  if (o == Outcome::kOpen) ++k_;
  return o;
}

bool LateralNewton::buckles() const {
  if (nonlinear_ei(C_) || !user_curves(ip_)) return false;
  for (int32_t s = 4; s <= t_; ++s)
    if (W_.QY(s) > 0.0) return true;
  return false;
}

bool LateralNewton::gap_nodes() {
  LlpWork& W = W_;
  // Moved from rest by more than the deflection tolerance somewhere (a
  // pile at rest but for the round-off of a cap that stands still is not
  // leaned by anything), and near its gaps: a pile moved further than
  // kGapReach diameters (an iterate of the cap far out on the curves'
  // plateau) has passed every state a gap decides.
  const double reach = kGapReach * rest_ref_ / kRestDeflection;
  bool moved = false;
  for (int32_t s = 4; s <= t_; ++s) {
    const double r = py_deflection(W, s);
    if (!(r <= reach)) return false;
    moved = moved || r > C_.TOLPIL;
  }
  if (!moved) return false;
  for (int32_t s = 4; s <= t_; ++s)
    W.RHOP[static_cast<size_t>(s)] = std::max(py_deflection(W, s) - C_.TOLPIL, 0.0);
  if (PYUSER(ip_, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB) != 0) return false;
  bool any = false;
  for (int32_t s = 4; s <= t_; ++s) {
    W.SCR(s) = W.ESP[static_cast<size_t>(s)] == 0.0 ? 1.0 : 0.0;
    any = any || W.SCR(s) != 0.0;
  }
  if (!any) return false;
  // Touching the soil at all: the curves at the deflections themselves (the
  // state's moduli may be those of a first solution that closed at once).
  for (int32_t s = 4; s <= t_; ++s) W.RHOP[static_cast<size_t>(s)] = py_deflection(W, s);
  if (PYUSER(ip_, W.RHOP, W.ESP, W.SMYB, W.SMZB, W.SMPB, W.PPYB) != 0) return false;
  for (int32_t s = 4; s <= t_; ++s)
    if (W.ESP[static_cast<size_t>(s)] != 0.0) return true;
  return false;
}

Search LateralNewton::gives_way(bool closed) {
  LlpWork& W = W_;
  double norm = 0.0;
  if (!state(norm)) return Search::kStatus;
  if (closed) {
    for (int32_t s = 4; s <= t_; ++s)
      if (W.SCR(s) != 0.0) W.ES(s) = W.ESD(s) = W.ESK(s) = 0.0;
    assemble<true>(n_, h_, movement_, W);
  }
  const bool down = descent_direction(W, t_, h_, true);
  // The state on its own springs again, for the search along the descent
  // or for what follows a state that stands.
  if (closed && !state(norm)) return Search::kStatus;
  return down ? Search::kTaken : Search::kNone;
}

bool LateralNewton::slack_step() {
  LlpWork& W = W_;
  if (!user_curves(ip_)) return false;
  bool any = false;
  for (int32_t s = 4; s <= t_ && !any; ++s) any = W.ES(s) == 0.0 && W.ESD(s) == 0.0;
  if (!any) return false;
  for (int32_t s = 4; s <= t_; ++s) W.RHOP[static_cast<size_t>(s)] = py_deflection(W, s);
  if (PYUSLK(ip_, W.RHOP, W.ESP, W.SMYB, W.SMZB) != 0) return false;
  for (int32_t s = 4; s <= t_; ++s)
    if (W.ES(s) == 0.0 && W.ESD(s) == 0.0 && W.ESP[static_cast<size_t>(s)] != 0.0) return true;
  return false;
}

// The solution of the secant system at the current deflections (each node
// at its secant modulus and rigidity) taken as the state, with its residual
// NORM: kBroken where that system is singular too.
Outcome LateralNewton::secant_solution(double& norm) {
  LlpWork& W = W_;
  if (!secant_terms(C_, ip_, prop_, n_, axn_, movement_, W, ISTAT_, false)) return Outcome::kStatus;
  LLPSLV(n_, h_, W.EIZ, W.QY, W.ES, W.WY, W.ROWY, W.Y, info_);
  if (info_ == 0 && W.ND == 2) LLPSLV(n_, h_, W.EIY, W.QZ, W.ES, W.WZ, W.ROWZ, W.Z, info_);
  if (info_ != 0) return Outcome::kBroken;
  return state(norm) ? Outcome::kOpen : Outcome::kStatus;
}

}  // namespace llp

}  // namespace torva
