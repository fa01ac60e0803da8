// Equivalent depth in layered soil and reduction factors along depth.
// Both run inside the parallel pile passes: EQDEPT writes only EQDLAY of its
// own pile, RFDEPT writes nothing shared.
#include <algorithm>
#include <cmath>

#include "base/sp.h"
#include "curves/lateral/py_curves.h"
#include "curves/lateral/sand_tables.h"
#include "input/coefficients.h"
#include "input/soil.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "state/current_case.h"

namespace torva {
namespace {

// Cyclic loading keeps 0.72 of the static soft-clay resistance.
const double kCyclic = sp(0.72f);

bool cyclic() { return KSTATC == 0; }

// Clay branches: the resistance grows as q x^2 + m x down to xr, then by s
// per unit depth; F is matched on whichever part holds it.
double clay_depth(double F, double xr, double q, double m, double Fr, double s) {
  if (F > Fr) return xr + (F - Fr) / s;
  return (std::sqrt(m * m + 4.0 * q * F) - m) / (2.0 * q);
}

// Depth where the running sum of n steps of dx first exceeds F, by linear
// interpolation within that step; step(x) is the resistance added by the
// step that ends at x. Returns false when no step reaches F (S = the sum).
template <class Step>
bool stepped_depth(double F, double X, int32_t n, Step step, double& z, double& S) {
  const double dx = X / n;
  S = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    const double x = i * dx;
    const double prev = S;
    S += step(x, dx);
    if (S > F) {
      z = x - dx * (S - F) / (S - prev);
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t eqd_slot() { return KSTATC == 1 ? 1 : 0; }

void EQDEPT(const int32_t& ip, const int32_t& L, const int32_t& prop, const double& b,
            const double& c, const double& ca, const double& gam, const double& phi,
            const double& alpha, const double& beta, const double& k0, const double& ka,
            const double& t2, const double& xn, const double& cj,
            const std::array<double, 10>& aux) {
  double F = 0.0;
  for (int32_t k = 1; k <= L - 1; ++k) F += PULAY(ip, k);
  const double top = ZLAYER(L) - XGOFF(ip) - XHEAD(ip);
  double z = top;
  const int32_t code = KSOIL(L);
  const double q = 0.25 * c + 0.5 * gam * b;
  const double m = 3.0 * c * b;

  switch (code) {
    case 2: {  // stiff clay with free water
      const double xr = (11.0 * c - 2.0 * ca) * b / (gam * b + 2.83 * ca);
      if (!(std::isfinite(xr) && xr > 0.0)) break;
      double f = 0.0, S = 0.0;
      auto step = [&](double x, double dx) {
        const double X = XGS(ip) + x;
        const double As = ASFW(ip, prop, X);
        const double Ac = ACFW(ip, prop, X);
        f = cyclic() ? 0.936 * Ac - 0.418 * As : 1.225 * std::sqrt(As) - 0.411 - 0.75 * As;
        return dx * f * ((gam * b + 2.83 * ca) * x + 2.0 * ca * b);
      };
      if (!stepped_depth(F, xr, 40, step, z, S)) z = xr + (F - S) / (11.0 * c * f * b);
      break;
    }
    case 3:
    case 10: {  // stiff clay without free water
      const double xr = (9.0 * c - 3.0 * ca) * b / (0.5 * c + gam * b);
      z = clay_depth(F, xr, q, m, (q * xr + m) * xr, 9.0 * c * b);
      break;
    }
    case 4:
    case 7:
    case 8: {  // sand-type wedges
      const double tb = std::tan(beta), ta = std::tan(alpha), tf = std::tan(phi);
      const double sb = std::sin(beta), ca2 = std::cos(alpha);
      const double P = t2 * t2 * (k0 * tf + t2) - ka;
      const double D = tb * (t2 * ta + k0 * (sb * tf * (1.0 + 1.0 / ca2) - ta));
      const double X = b * (t2 * t2 * (k0 * tf + t2) - t2) / D;
      if (!(std::isfinite(X) && X > 0.0)) break;
      const std::array<double, 10>& A = KSTATC == 1 ? py::kSandAStatic : py::kSandACyclic;
      auto coef = [&](double x) { return TABXD(ip, prop, XGS(ip) + x, A, aux); };
      const double tbf = std::tan(beta - phi);
      auto sand = [&](double x, double dx) {
        return coef(x) * gam * dx * x *
               (k0 * tf * sb * x / (tbf * ca2) + (b + x * tb * ta) * tb / tbf +
                k0 * tb * (tf * sb - ta) * x - ka * b);
      };
      auto api = [&](double x, double dx) {
        const double g = KSTATC == 1 ? std::max(0.9, 3.0 - 0.8 * x / b) : 0.9;
        return g * gam * b * b * dx * ((t2 - ka) * x / b + D * (x / b) * (x / b));
      };
      auto silt = [&](double x, double dx) {
        return dx * (c * (3.0 * b + 0.5 * x) + gam * b * x +
                     coef(x) * gam * b * b * ((t2 - ka) * x / b + D * (x / b) * (x / b)));
      };
      double S = 0.0;
      bool found = false;
      if (code == 4) found = stepped_depth(F, X, 50, sand, z, S);
      if (code == 8) found = stepped_depth(F, X, 50, api, z, S);
      if (code == 7) found = stepped_depth(F, X, 50, silt, z, S);
      if (!found) {
        const double deep = 0.88 * xn * P * gam * b + (code == 7 ? 9.0 * c * b : 0.0);
        z = X + (F - S) / deep;
      }
      break;
    }
    default: {  // soft clay: J = 0.5, or the user's J under codes 13 and 14
      const bool user_j = code == 13 || code == 14;
      const double xr = 6.0 * c * b / ((user_j ? cj : 0.5) * c + gam * b);
      double Fr = ((user_j ? cj * b * gam + 0.25 * c : q) * xr + m) * xr;
      double s = 9.0 * c * b;
      if (cyclic()) {
        Fr *= kCyclic;
        s *= kCyclic;
      }
      z = clay_depth(F, xr, q, m, Fr, s);
      break;
    }
  }
  // A layer without strength (no cohesion and no weight, or no friction
  // angle) has no equivalent depth: it keeps the true depth of its top.
  if (!std::isfinite(z)) z = top;
  EQDLAY(ip, L, eqd_slot()) = z;
}

void RFDEPT(const int32_t& ip, int32_t& iset, const double& x, double& pf, double& yf) {
  iset = KRFSET(ip);
  pf = yf = 1.0;
  if (iset < 1 || iset > NRFLS) return;
  const int32_t n = RFLNP(iset);
  if (n < 1) return;  // a set of no points reduces nothing
  if (x < RFLZ(iset, 1) || x > RFLZ(iset, n)) return;
  if (x == RFLZ(iset, 1)) {
    pf = RFLPF(iset, 1);
    yf = RFLYF(iset, 1);
    return;
  }
  if (x == RFLZ(iset, n)) {
    pf = RFLPF(iset, n);
    yf = RFLYF(iset, n);
    return;
  }
  int32_t k = 2;
  while (RFLZ(iset, k) < x) ++k;
  const double t = (x - RFLZ(iset, k - 1)) / (RFLZ(iset, k) - RFLZ(iset, k - 1));
  pf = RFLPF(iset, k - 1) + t * (RFLPF(iset, k) - RFLPF(iset, k - 1));
  yf = RFLYF(iset, k - 1) + t * (RFLYF(iset, k) - RFLYF(iset, k - 1));
}

}  // namespace torva
