// Kept factor of the linear plate: the plate's element matrices are
// assembled and eliminated element by element once (the frontal order of
// FRSOLV), and the eliminated rows are kept, with the order in which the
// variables entered the front, so that any number of right-hand sides can
// be solved afterwards by a forward reduction and a back-substitution
// alone. The store is sized exactly before it is filled.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "run/run.h"

namespace torva {
namespace {

constexpr int32_t kMaxEvab = 54;
constexpr double kTiny = static_cast<double>(1.0E-30F);

struct Equation {
  int64_t at;     // first value of its row in the store
  int32_t width;  // active width of the front at its elimination
  int32_t slot;
  int32_t var;
};

// An equation eliminated at an element: its slot, variable, the front's
// width and its row's place in the store.
struct Elim {
  int32_t s, v, w;
  int64_t base;
};

struct Factor {
  bool ready = false;
  int32_t nvar = 0, nf = 0;
  std::vector<double> store;
  std::vector<Equation> eqs;
  std::vector<int32_t> enter;      // (var, slot) pairs in order of entry
  std::vector<int64_t> enter_at;   // first pair of element e at e - 1
  std::vector<int32_t> elim_at;    // first equation of element e at e - 1
  std::vector<int32_t> code;       // restraint code of each variable
  std::vector<double> fixed;       // its fixed value
  // Work vectors of the solves, sized once.
  std::vector<double> rhs, value, y;
};
// The flat shell's membrane (UX, UY), plate (UZ, ROTX, ROTY) and drilling
// (ROTZ) freedoms meet in no element matrix: each set is factored on its
// own, with a front of its own width, which costs a fraction of one front
// of all six. A model whose matrices couple them is factored whole.
constexpr int32_t kFields = 3;
constexpr int32_t kFieldOf[7] = {0, 0, 0, 1, 1, 1, 2};
Factor g_f[kFields];
int32_t g_nfield = 0;

void release() {
  for (Factor& f : g_f) {
    Factor empty;
    std::swap(f, empty);
  }
  g_nfield = 0;
}

// Factors the freedoms d with use[d] (d = 1..6) of every node.
void factor_field(Factor& F, const bool* use, int32_t& ISTAT);

}  // namespace

void PLFREL() { release(); }

void PLFACT(int32_t& ISTAT) {
  release();
  bool split = true;
  for (int32_t e = 1; e <= NELEM && split; ++e)
    for (int32_t p = 1; p <= NEVAB && split; ++p)
      for (int32_t q = 1; q <= NEVAB; ++q)
        if (ELSTM(q, p, e) != 0.0 && kFieldOf[(q - 1) % NDOFN + 1] != kFieldOf[(p - 1) % NDOFN + 1]) {
          split = false;
          break;
        }
  g_nfield = split ? kFields : 1;
  PLFKEPT = 0;
  for (int32_t k = 0; k < g_nfield && ISTAT == 0; ++k) {
    bool use[7] = {};
    for (int32_t d = 1; d <= 6; ++d) use[d] = !split || kFieldOf[d] == k;
    factor_field(g_f[k], use, ISTAT);
    PLFKEPT += static_cast<int64_t>(g_f[k].store.size());
  }
  if (ISTAT != 0) release();
}

namespace {

void factor_field(Factor& F, const bool* use, int32_t& ISTAT) {
  const int32_t nvar = NPOIN * NDOFN;
  const int32_t nf = NFRMAX;
  F.nvar = nvar;
  F.nf = nf;
  std::vector<double> front, rows, facs;
  double piv[kMaxEvab + 1] = {};
  std::vector<int32_t> slot;
  try {
    front.assign(static_cast<size_t>(nf) * (nf + 1) / 2, 0.0);
    rows.assign((static_cast<size_t>(nf) + 1) * (kMaxEvab + 1), 0.0);
    facs.assign(rows.size(), 0.0);
    slot.assign(nf + 1, 0);
    F.code.assign(nvar + 1, 0);
    F.fixed.assign(nvar + 1, 0.0);
    F.rhs.assign(nf + 1, 0.0);
    F.value.assign(nf + 1, 0.0);
    F.enter_at.assign(NELEM + 1, 0);
    F.elim_at.assign(NELEM + 1, 0);
  } catch (const std::bad_alloc&) {
    plate_error(ISTAT, "CANNOT ALLOCATE THE FRONTAL SOLVER'S WORKING STORAGE");
    return;
  }
  for (int32_t k = 1; k <= NVFIX; ++k) {
    const int32_t n = NODF(k);
    if (n < 1 || n > NPOIN) continue;
    for (int32_t d = 1; d <= NDOFN; ++d) {
      const int32_t v = (n - 1) * NDOFN + d;
      F.code[v] = CODF(d, k);
      F.fixed[v] = FIXVAL(d, k);
    }
  }
  // Last appearance of every node (element, then position): there its
  // variables leave the front.
  std::vector<int64_t> last(NPOIN + 1, -1);
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t i = 1; i <= NNODE; ++i) {
      const int32_t n = ELNOD(i, e);
      if (n >= 1 && n <= NPOIN) last[n] = static_cast<int64_t>(e - 1) * NNODE + (i - 1);
    }
  auto leaves = [&](int32_t e, int32_t i) {
    const int32_t n = ELNOD(i, e);
    return n >= 1 && n <= NPOIN && last[n] == static_cast<int64_t>(e - 1) * NNODE + (i - 1);
  };
  auto at = [](int32_t i, int32_t j) -> size_t {
    if (i > j) std::swap(i, j);
    return static_cast<size_t>(j) * (j - 1) / 2 + (i - 1);
  };

  // Two passes over the same front logic: the first only counts the
  // store, the second fills it, so the store is had once at its size.
  for (int pass = 0; pass < 2; ++pass) {
    const bool num = pass == 1;
    std::fill(slot.begin(), slot.end(), 0);
    int64_t total = 0, nenter = 0;
    int32_t neq = 0, w = 0;
    for (int32_t e = 1; e <= NELEM; ++e) {
      F.enter_at[e - 1] = nenter;
      F.elim_at[e - 1] = neq;
      int32_t dest[kMaxEvab + 1] = {}, var[kMaxEvab + 1] = {};
      bool out[kMaxEvab + 1] = {};
      int32_t pos[kMaxEvab + 1] = {}, np = 0;
      for (int32_t i = 1; i <= NNODE; ++i)
        for (int32_t d = 1; d <= NDOFN; ++d) {
          const int32_t p = (i - 1) * NDOFN + d;
          var[p] = (ELNOD(i, e) - 1) * NDOFN + d;
          out[p] = leaves(e, i);
          if (use[d]) pos[++np] = p;
        }
      for (int32_t k = 1; k <= np; ++k) {
        const int32_t p = pos[k];
        const int32_t v = var[p];
        bool entered = false;
        const int32_t s = FRSLOT(slot, w, nf, v, entered);
        if (s == 0) {
          plate_error(ISTAT, "THE FRONT OF THE PLATE EQUATIONS EXCEEDS ITS CAPACITY AT ELEMENT " +
                                 std::to_string(e));
          return;
        }
        if (entered) {
          slot[s] = v;
          w = std::max(w, s);
          if (num) {
            F.enter.push_back(v);
            F.enter.push_back(s);
          }
          ++nenter;
        }
        dest[p] = s;
      }
      if (num)
        for (int32_t k = 1; k <= np; ++k)
          for (int32_t l = 1; l <= k; ++l) {
            const int32_t p = pos[k], q = pos[l];
            front[at(dest[q], dest[p])] += ELSTM(q, p, e);
          }
      // The element's leaving variables: their rows are taken out of the
      // front in order, each reduced by the ones before it, and the rest
      // of the front is then reduced by all of them in one sweep (the
      // front is read once per element, not once per equation).
      int32_t ne = 0, W = 0;
      Elim el[kMaxEvab + 1];
      for (int32_t k = 1; k <= np; ++k) {
        const int32_t p = pos[k];
        if (!out[p]) continue;
        const int32_t v = var[p], s = dest[p];
        if (slot[s] != v) continue;
        if (!num) {
          total += w;
          ++neq;
          slot[s] = 0;
          while (w > 0 && slot[w] == 0) --w;
          continue;
        }
        if (ne == 0) W = w;
        const int64_t base = static_cast<int64_t>(F.store.size());
        F.eqs.push_back({base, w, s, v});
        F.store.resize(F.store.size() + static_cast<size_t>(w));
        el[ne++] = {s, v, w, base};
        ++neq;
        slot[s] = 0;
        while (w > 0 && slot[w] == 0) --w;
      }
      if (!num || ne == 0) continue;
      const size_t ld = static_cast<size_t>(nf) + 1;
      for (int32_t t = 0; t < ne; ++t) {
        double* r = &rows[ld * t];
        for (int32_t j = 1; j <= W; ++j) r[j] = front[at(el[t].s, j)];
      }
      for (int32_t t = 0; t < ne; ++t)
        for (int32_t j = 1; j <= W; ++j) front[at(el[t].s, j)] = 0.0;
      for (int32_t t = 0; t < ne; ++t) {
        double* r = &rows[ld * t];
        // The earlier rows of the element, as each would have reduced this
        // one in the front (a prescribed variable reduces nothing).
        for (int32_t u = 0; u < t; ++u) {
          if (F.code[el[u].v] == 1) continue;
          const double* ru = &rows[ld * u];
          const double c = ru[el[t].s];
          if (std::fabs(c) < kTiny) continue;
          const double f = c / piv[u];
          for (int32_t j = 1; j <= W; ++j) r[j] -= f * ru[j];
        }
        for (int32_t u = 0; u < t; ++u) r[el[u].s] = 0.0;  // out of the front already
        const int32_t s = el[t].s, v = el[t].v;
        const double pivot = r[s];
        piv[t] = pivot;
        if (!(pivot > 0.0 || pivot < 0.0)) {
          fio::write_fmt(
              kUnitPlateListing,
              "(1X,3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I4,' OF VALUE ',E17.6)",
              {v, pivot});
          plate_error(ISTAT, "ZERO PIVOT IN THE PLATE EQUATIONS AT VARIABLE " + std::to_string(v) +
                                 " (NODE " + std::to_string((v - 1) / NDOFN + 1) +
                                 ", DEGREE OF FREEDOM " + std::to_string((v - 1) % NDOFN + 1) + ")");
          return;
        }
        std::copy(r + 1, r + 1 + el[t].w, F.store.data() + el[t].base);
      }
      // The rest of the front, by every row of the element that is not
      // prescribed (its value is known and goes to the others' right-hand
      // sides): the element's own slots are out of it.
      int32_t nr = 0;
      for (int32_t t = 0; t < ne; ++t) {
        if (F.code[el[t].v] == 1) continue;
        double* r = &rows[ld * t];
        double* f = &facs[ld * nr];
        if (nr != t) std::copy(r + 1, r + 1 + W, &rows[ld * nr] + 1);
        double* rn = &rows[ld * nr];
        for (int32_t u = 0; u < ne; ++u) rn[el[u].s] = 0.0;
        for (int32_t j = 1; j <= W; ++j) f[j] = std::fabs(rn[j]) < kTiny ? 0.0 : rn[j] / piv[t];
        ++nr;
      }
      for (int32_t j = 1; j <= W && nr > 0; ++j) {
        double* col = front.data() + static_cast<size_t>(j) * (j - 1) / 2;
        // Four rows at a time: each column of the front read and written
        // once per four rows.
        int32_t t = 0;
        for (; t + 3 < nr; t += 4) {
          const double f0 = facs[ld * t + j], f1 = facs[ld * (t + 1) + j],
                       f2 = facs[ld * (t + 2) + j], f3 = facs[ld * (t + 3) + j];
          if (f0 == 0.0 && f1 == 0.0 && f2 == 0.0 && f3 == 0.0) continue;
          const double* r0 = &rows[ld * t] + 1;
          const double* r1 = r0 + ld;
          const double* r2 = r1 + ld;
          const double* r3 = r2 + ld;
          for (int32_t l = 0; l < j; ++l) col[l] -= (f0 * r0[l] + f1 * r1[l]) + (f2 * r2[l] + f3 * r3[l]);
        }
        for (; t < nr; ++t) {
          const double f = facs[ld * t + j];
          if (f == 0.0) continue;
          const double* r = &rows[ld * t] + 1;
          for (int32_t l = 0; l < j; ++l) col[l] -= f * r[l];
        }
      }
    }
    F.enter_at[NELEM] = nenter;
    F.elim_at[NELEM] = neq;
    if (!num) {
      try {
        F.store.reserve(static_cast<size_t>(total));
        F.eqs.reserve(static_cast<size_t>(neq));
        F.enter.reserve(static_cast<size_t>(2 * nenter));
        F.y.assign(static_cast<size_t>(neq), 0.0);
      } catch (const std::bad_alloc&) {
        plate_error(ISTAT, "CANNOT ALLOCATE THE STORE OF THE ELIMINATED PLATE EQUATIONS");
        return;
      }
    }
  }
  F.ready = true;
}

// sum of x[j] y[j] over j < n, in four running sums (the loop the
// back-substitution spends its time in).
double dot(const double* x, const double* y, int32_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  int32_t j = 0;
  for (; j + 3 < n; j += 4) {
    s0 += x[j] * y[j];
    s1 += x[j + 1] * y[j + 1];
    s2 += x[j + 2] * y[j + 2];
    s3 += x[j + 3] * y[j + 3];
  }
  for (; j < n; ++j) s0 += x[j] * y[j];
  return (s0 + s1) + (s2 + s3);
}

void solve_field(Factor& F, const double* B, double* U, double* REACT, bool FIXED) {
  std::fill(F.rhs.begin(), F.rhs.end(), 0.0);
  std::fill(F.value.begin(), F.value.end(), 0.0);
  // Forward reduction, replaying the front.
  for (int32_t e = 1; e <= NELEM; ++e) {
    for (int64_t k = F.enter_at[e - 1]; k < F.enter_at[e]; ++k) {
      const int32_t v = F.enter[2 * k], s = F.enter[2 * k + 1];
      F.rhs[s] = B[v - 1];
    }
    for (int32_t q = F.elim_at[e - 1]; q < F.elim_at[e]; ++q) {
      const Equation& eq = F.eqs[q];
      const double* row = F.store.data() + eq.at;
      const int32_t s = eq.slot;
      const double r = F.rhs[s];
      F.rhs[s] = 0.0;
      F.y[q] = r;
      // The slot's own entry is cleared after the sweep (one loop without
      // a test in it).
      double* rh = F.rhs.data() + 1;
      if (F.code[eq.var] == 1) {
        const double c = FIXED ? F.fixed[eq.var] : 0.0;
        if (c != 0.0)
          for (int32_t j = 0; j < eq.width; ++j) rh[j] -= c * row[j];
      } else if (r != 0.0) {
        const double f = r / row[s - 1];
        for (int32_t j = 0; j < eq.width; ++j) rh[j] -= f * row[j];
      }
      F.rhs[s] = 0.0;
    }
  }
  // Back-substitution, last equation first.
  for (int32_t q = static_cast<int32_t>(F.eqs.size()) - 1; q >= 0; --q) {
    const Equation& eq = F.eqs[q];
    const double* a = F.store.data() + eq.at;
    const int32_t s = eq.slot, v = eq.var;
    double t = F.y[q];
    const double* val = F.value.data() + 1;
    if (F.code[v] == 1) {
      F.value[s] = FIXED ? F.fixed[v] : 0.0;
      t -= dot(val, a, eq.width);
      if (REACT != nullptr) REACT[v - 1] = -t;
    } else {
      F.value[s] = 0.0;  // the slot's earlier variable takes no part
      t -= dot(val, a, eq.width);
      F.value[s] = t / a[s - 1];
      if (REACT != nullptr) REACT[v - 1] = F.code[v] == 2 ? F.fixed[v] * F.value[s] : F.fixed[v];
    }
    U[v - 1] = F.value[s];
  }
}

// The right-hand sides of the front's slots 1..WIDTH (N per slot, the
// first K of them live) reduced by an eliminated row ROW with the
// multipliers F (each side's entry over the pivot).
void reduce_front(const double* row, int32_t width, const double* f, size_t k, size_t n, double* rhs) {
  for (int32_t j = 0; j < width; ++j) {
    const double a = row[j];
    double* rj = rhs + (j + 1) * n;
    for (size_t c = 0; c < k; ++c) rj[c] -= f[c] * a;
  }
}

// N right-hand sides at once (prescribed values 0, no reactions): the
// kept rows are read once for all of them, and the inner loops run over
// the right-hand sides, contiguous for each front slot.
void solve_field_n(Factor& F, const double* B, double* U, int32_t N, int64_t LD) {
  const size_t n = static_cast<size_t>(N);
  std::vector<double> rhs((static_cast<size_t>(F.nf) + 1) * n, 0.0);
  std::vector<double> value((static_cast<size_t>(F.nf) + 1) * n, 0.0);
  std::vector<double> y(F.eqs.size() * n, 0.0), f(n), t(n);
  for (int32_t e = 1; e <= NELEM; ++e) {
    for (int64_t k = F.enter_at[e - 1]; k < F.enter_at[e]; ++k) {
      const int32_t v = F.enter[2 * k], s = F.enter[2 * k + 1];
      for (size_t c = 0; c < n; ++c) rhs[s * n + c] = B[c * LD + v - 1];
    }
    for (int32_t q = F.elim_at[e - 1]; q < F.elim_at[e]; ++q) {
      const Equation& eq = F.eqs[q];
      const double* row = F.store.data() + eq.at;
      const int32_t s = eq.slot;
      double* r = rhs.data() + s * n;
      bool any = false;
      for (size_t c = 0; c < n; ++c) {
        y[q * n + c] = r[c];
        any = any || r[c] != 0.0;
      }
      // A prescribed variable is 0 and changes no other equation.
      if (F.code[eq.var] != 1 && any) {
        const double piv = row[s - 1];
        for (size_t c = 0; c < n; ++c) f[c] = r[c] / piv;
        reduce_front(row, eq.width, f.data(), n, n, rhs.data());
      }
      for (size_t c = 0; c < n; ++c) r[c] = 0.0;
    }
  }
  for (int32_t q = static_cast<int32_t>(F.eqs.size()) - 1; q >= 0; --q) {
    const Equation& eq = F.eqs[q];
    const double* a = F.store.data() + eq.at;
    const int32_t s = eq.slot, v = eq.var;
    double* vs = value.data() + s * n;
    for (size_t c = 0; c < n; ++c) vs[c] = 0.0;
    if (F.code[v] != 1) {
      for (size_t c = 0; c < n; ++c) t[c] = y[q * n + c];
      for (int32_t j = 0; j < eq.width; ++j) {
        const double aj = a[j];
        const double* vj = value.data() + (j + 1) * n;
        for (size_t c = 0; c < n; ++c) t[c] -= aj * vj[c];
      }
      for (size_t c = 0; c < n; ++c) vs[c] = t[c] / a[s - 1];
    }
    for (size_t c = 0; c < n; ++c) U[c * LD + v - 1] = vs[c];
  }
}

// G += V^T K0^-1 V of the field's freedoms, G full N x N (column c at
// N c). With the kept rows K0 = U^T D^-1 U (U the eliminated rows, D
// their pivots), the forward reduction gives y = D U^-T v, and
// v^T K0^-1 w = sum over the equations of y_q(v) y_q(w) / d_q: no
// back-substitution. The columns are taken in the order in which their
// first entry comes into the front: before it a column's y is zero, so
// only the first k columns (those already entered) are carried.
void gram_field(Factor& F, const int64_t* start, const int32_t* col, const double* val, int32_t N,
                double* G) {
  const size_t n = static_cast<size_t>(N);
  // Entry index of each column's first variable in the front; order.
  const int64_t never = static_cast<int64_t>(F.enter.size());
  std::vector<int64_t> first(n, never);
  for (int64_t k = 0; 2 * k < never; ++k) {
    const int32_t v = F.enter[2 * k];
    for (int64_t i = start[v - 1]; i < start[v]; ++i) first[col[i]] = std::min(first[col[i]], k);
  }
  std::vector<int32_t> order(n), pos(n);
  for (size_t c = 0; c < n; ++c) order[c] = static_cast<int32_t>(c);
  std::stable_sort(order.begin(), order.end(), [&first](int32_t a, int32_t b) { return first[a] < first[b]; });
  for (size_t c = 0; c < n; ++c) pos[order[c]] = static_cast<int32_t>(c);

  // A batch of reduced rows y_q (Rt, column-major: column a at kBatch a)
  // and y_q / d_q (Wt), added to the Gram matrix Gp (permuted, lower
  // triangle, row a at n a) a batch at a time.
  constexpr size_t kBatch = 32;
  std::vector<double> rhs((static_cast<size_t>(F.nf) + 1) * n, 0.0), f(n);
  std::vector<double> Rt(n * kBatch, 0.0), Wt(n * kBatch, 0.0), Gp(n * n, 0.0);
  size_t m = 0, kb = 0;
  auto flush = [&]() {
    for (size_t a = 0; a < kb; ++a) {
      const double* ra = &Rt[kBatch * a];
      double* ga = &Gp[n * a];
      for (size_t b = 0; b <= a; ++b) {
        const double* wb = &Wt[kBatch * b];
        double s0 = 0.0, s1 = 0.0;
        size_t i = 0;
        for (; i + 1 < m; i += 2) {
          s0 += ra[i] * wb[i];
          s1 += ra[i + 1] * wb[i + 1];
        }
        if (i < m) s0 += ra[i] * wb[i];
        ga[b] += s0 + s1;
      }
    }
    std::fill(Rt.begin(), Rt.begin() + static_cast<std::ptrdiff_t>(kBatch * kb), 0.0);
    std::fill(Wt.begin(), Wt.begin() + static_cast<std::ptrdiff_t>(kBatch * kb), 0.0);
    m = kb = 0;
  };
  size_t k = 0;  // columns entered so far
  for (int32_t e = 1; e <= NELEM; ++e) {
    for (int64_t j = F.enter_at[e - 1]; j < F.enter_at[e]; ++j) {
      while (k < n && first[order[k]] <= j) ++k;
      const int32_t v = F.enter[2 * j], s = F.enter[2 * j + 1];
      for (int64_t i = start[v - 1]; i < start[v]; ++i) rhs[s * n + pos[col[i]]] = val[i];
    }
    for (int32_t q = F.elim_at[e - 1]; q < F.elim_at[e]; ++q) {
      const Equation& eq = F.eqs[q];
      const double* row = F.store.data() + eq.at;
      const int32_t s = eq.slot;
      double* r = rhs.data() + s * n;
      // A prescribed variable is 0: it takes no part and changes no other
      // equation.
      bool any = false;
      for (size_t c = 0; c < k && !any; ++c) any = r[c] != 0.0;
      if (F.code[eq.var] != 1 && any) {
        const double piv = row[s - 1];
        for (size_t c = 0; c < k; ++c) {
          f[c] = r[c] / piv;
          Rt[kBatch * c + m] = r[c];
          Wt[kBatch * c + m] = f[c];
        }
        kb = std::max(kb, k);
        if (++m == kBatch) flush();
        reduce_front(row, eq.width, f.data(), k, n, rhs.data());
      }
      for (size_t c = 0; c < k; ++c) r[c] = 0.0;
    }
  }
  if (m > 0) flush();
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b <= a; ++b) {
      const double g = Gp[n * a + b];
      const size_t ca = static_cast<size_t>(order[a]), cb = static_cast<size_t>(order[b]);
      G[ca + n * cb] += g;
      if (a != b) G[cb + n * ca] += g;
    }
}

}  // namespace

int64_t PLFKEPT = 0;

void PLFGRM(const int64_t* start, const int32_t* col, const double* val, int32_t N, double* G) {
  const size_t n = static_cast<size_t>(std::max(N, 0));
  std::fill(G, G + n * n, 0.0);
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready && N > 0) gram_field(g_f[k], start, col, val, N, G);
}

void PLFSOL(const double* B, double* U, double* REACT, bool FIXED) {
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready) solve_field(g_f[k], B, U, REACT, FIXED);
}

void PLFSLN(const double* B, double* U, int32_t N, int64_t LD) {
  for (int32_t k = 0; k < g_nfield; ++k)
    if (g_f[k].ready && N > 0) solve_field_n(g_f[k], B, U, N, LD);
}

}  // namespace torva
