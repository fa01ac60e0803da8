// Banded LU of the pile system: solutions against a dense elimination with
// partial pivoting (long double) of the same matrix, for a soil-supported
// pile (diagonally dominant: factored with no interchange), one near its
// buckling load and one on softening soil (indefinite: rows interchanged),
// a matrix reused for the next system as a fresh one, and a mechanism
// refused.
#include "pile/band_lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace torva {
namespace {

// The lateral system of a pile of N increments in both directions, laid out
// as the pile solution assembles it (unknowns of slots 3..t+2 interleaved,
// y then z): the head rows (rotation argument y3 - c y5, deflection y4), the
// beam-column rows EI (1 -4 6 -4 1) + Q h^2 (1 -2 1) + h^4 [soil block],
// whose soil block couples the directions, and the tip's shear and moment
// rows. EI grows down the pile, so no two rows are alike.
struct PileSystem {
  int32_t n = 40;
  double h = 12.0, ei = 1.0e10, q = 0.0, es = 50.0, coupling = 0.3, c3 = 1.0;
};

int32_t col(int32_t s, int32_t d) { return 2 * (s - 3) + d + 1; }

// Adds element (r, c), 1-based, to the band and to the dense copy.
void build(const PileSystem& p, BandMatrix& A, std::vector<std::vector<long double>>& D) {
  const int32_t t = p.n + 4, neq = 2 * t;
  A.clear(neq);
  D.assign(static_cast<size_t>(neq), std::vector<long double>(static_cast<size_t>(neq), 0.0L));
  auto add = [&](int32_t r, int32_t c, double v) {
    A.at(r, c) += v;
    D[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] += v;
  };
  auto R = [&p](int32_t s) { return p.ei * (1.0 + 0.01 * s); };
  const double h2 = p.h * p.h, h4 = h2 * h2;
  for (int32_t d = 0; d < 2; ++d) {
    add(col(3, d), col(3, d), 1.0);
    add(col(3, d), col(5, d), -p.c3);
    add(col(4, d), col(4, d), 1.0);
    for (int32_t m = 5; m <= t; ++m) {
      const int32_t r = col(m, d);
      for (int32_t k = -1; k <= 1; ++k) {
        const int32_t s = m + k;
        const double w = k == 0 ? -2.0 : 1.0;
        add(r, col(s - 1, d), w * R(s));
        add(r, col(s, d), -2.0 * w * R(s));
        add(r, col(s + 1, d), w * R(s));
      }
      add(r, col(m - 1, d), p.q * h2);
      add(r, col(m, d), -2.0 * p.q * h2);
      add(r, col(m + 1, d), p.q * h2);
      // Soil block [[es, c es], [c es, es]] at the node, symmetric.
      add(r, col(m, d), h4 * p.es);
      add(r, col(m, 1 - d), h4 * p.coupling * p.es);
    }
    const double st = (p.q * h2 - 2.0 * R(t)) / R(t);
    add(col(t + 1, d), col(t + 2, d), 1.0);
    add(col(t + 1, d), col(t + 1, d), st);
    add(col(t + 1, d), col(t - 1, d), -st);
    add(col(t + 1, d), col(t - 2, d), -1.0);
    add(col(t + 2, d), col(t - 1, d), 1.0);
    add(col(t + 2, d), col(t, d), -2.0);
    add(col(t + 2, d), col(t + 1, d), 1.0);
  }
}

// Dense Gaussian elimination with partial pivoting, in extended precision.
std::vector<long double> dense_solve(std::vector<std::vector<long double>> D, std::vector<long double> b) {
  const size_t n = b.size();
  for (size_t j = 0; j < n; ++j) {
    size_t p = j;
    for (size_t i = j + 1; i < n; ++i)
      if (std::fabs(D[i][j]) > std::fabs(D[p][j])) p = i;
    std::swap(D[j], D[p]);
    std::swap(b[j], b[p]);
    for (size_t i = j + 1; i < n; ++i) {
      const long double l = D[i][j] / D[j][j];
      if (l == 0.0L) continue;
      for (size_t c = j; c < n; ++c) D[i][c] -= l * D[j][c];
      b[i] -= l * b[j];
    }
  }
  for (size_t j = n; j-- > 0;) {
    for (size_t c = j + 1; c < n; ++c) b[j] -= D[j][c] * b[c];
    b[j] /= D[j][j];
  }
  return b;
}

struct BandCase {
  const char* name;
  double q;          // axial force (lb, compression positive in the P-delta term's sign)
  double es;         // soil modulus (lb/in2), negative: past the peak of a softening curve
  bool interchange;  // whether the factorisation must interchange rows
};

TEST(BandLu, SolvesThePileSystemAsADenseEliminationDoes) {
  // The beam rows' fourth difference makes the system's condition grow as
  // (length / h)^4 with its EI to soil ratio: the solutions agree to about
  // 1e-12 of their largest deflection (partial pivoting as well), and are
  // held to 1e-10 of it, rounding and no more.
  const BandCase cases[] = {
      {"soil-supported pile", 0.0, 50.0, false},
      {"pile under a tensile load", -2.0e5, 50.0, false},
      {"pile near its buckling load", 6.9e7, 50.0, true},
      {"pile on softening soil", 0.0, -400.0, true},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    PileSystem p;
    p.q = c.q;
    p.es = c.es;
    static BandMatrix A;
    std::vector<std::vector<long double>> D;
    build(p, A, D);
    const int32_t neq = A.n;
    std::vector<double> b(static_cast<size_t>(neq));
    std::vector<long double> bl(static_cast<size_t>(neq));
    for (int32_t i = 0; i < neq; ++i) {
      // Head inputs on the head rows, loads of beam-row size elsewhere.
      b[static_cast<size_t>(i)] = i < 4 ? 0.5 + i : 1.0e6 * std::sin(0.3 * i);
      bl[static_cast<size_t>(i)] = b[static_cast<size_t>(i)];
    }
    int32_t info = -1;
    BNDLU(A, info);
    ASSERT_EQ(info, 0);
    int32_t swaps = 0;
    for (int32_t j = 0; j < neq; ++j) swaps += A.ipiv[static_cast<size_t>(j)] != j;
    EXPECT_EQ(swaps > 0, c.interchange) << swaps << " interchanges";
    BNDSV(A, b.data());
    const std::vector<long double> x = dense_solve(D, bl);
    long double xmax = 0.0L;
    for (long double v : x) xmax = std::max(xmax, std::fabs(v));
    for (int32_t i = 0; i < neq; ++i)
      EXPECT_NEAR(b[static_cast<size_t>(i)], static_cast<double>(x[static_cast<size_t>(i)]),
                  static_cast<double>(xmax) * 1.0e-10)
          << "unknown " << i + 1;
  }
}

// A matrix reused for the next system (as a thread's work area is, pile
// after pile) factors to the same bits as a fresh one, whatever the last
// factorisation left above the band: a clear restores the fill-in rows an
// interchange wrote, and one after a factorisation without interchanges
// keeps the zeros it knows of. The sequence mixes both kinds and sizes.
TEST(BandLu, AReusedMatrixFactorsAsAFreshOne) {
  struct Step {
    int32_t n;
    double q, es;
  };
  const Step steps[] = {{40, 0.0, 50.0}, {40, 0.0, -400.0}, {30, 0.0, 50.0},
                        {40, 6.9e7, 50.0}, {20, 0.0, -400.0}, {40, 0.0, 50.0}};
  static BandMatrix reused;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.n);
    PileSystem p;
    p.n = st.n;
    p.q = st.q;
    p.es = st.es;
    static BandMatrix fresh;
    fresh = BandMatrix{};
    std::vector<std::vector<long double>> D;
    build(p, reused, D);
    build(p, fresh, D);
    int32_t i1 = -1, i2 = -1;
    BNDLU(reused, i1);
    BNDLU(fresh, i2);
    ASSERT_EQ(i1, i2);
    for (int32_t j = 0; j < fresh.n; ++j) {
      EXPECT_EQ(reused.ipiv[static_cast<size_t>(j)], fresh.ipiv[static_cast<size_t>(j)]);
      for (int32_t r = 0; r < kBandRows; ++r)
        ASSERT_EQ(reused.ab[static_cast<size_t>(j)][static_cast<size_t>(r)],
                  fresh.ab[static_cast<size_t>(j)][static_cast<size_t>(r)])
            << "column " << j << " row " << r;
    }
  }
}

TEST(BandLu, RefusesAMechanism) {
  // No soil and a head row that leaves the pile free to turn: a zero column.
  PileSystem p;
  p.es = 0.0;
  static BandMatrix A;
  std::vector<std::vector<long double>> D;
  build(p, A, D);
  for (int32_t r = 1; r <= A.n; ++r)
    if (std::abs(r - 5) <= 4) A.at(r, 5) = 0.0;
  int32_t info = 0;
  BNDLU(A, info);
  EXPECT_EQ(info, 5);
}

}  // namespace
}  // namespace torva
