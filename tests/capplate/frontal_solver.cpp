// The frontal solution of the plate's linear system, the reference the
// kept factorisation is checked against: the element matrices are
// assembled and eliminated element by element, so that only the active
// front is held; the eliminated equations are kept in a store of the
// module's own (the active part of each row only) and taken back in reverse
// order for the back-substitution.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "capplate/frontal_solver.h"

#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "run/run.h"

namespace torva {

int64_t FRSTOR = 0;
int32_t FRWMAX = 0;

namespace {

// Largest number of variables of one element (nine nodes of six).
constexpr int32_t kMaxEvab = 54;
// Row values below this magnitude leave their column of the front alone.
constexpr double kTiny = static_cast<double>(1.0E-30F);

// One eliminated equation: its active row (front slots 1..width) in the
// store from `at`, its right-hand side, its front slot and its variable.
struct Equation {
  int64_t at;
  int32_t width;
  double rhs;
  int32_t slot;
  int32_t var;
};

}  // namespace

void FRSOLV(const Array<double, 2>& fixval, Array<double, 1>& dsdis, const Array<double, 2>& elvec,
            const Array<int32_t, 1>& nodf, Array<double, 1>& gforce, const Array<double, 3>& elstm,
            const Array<int32_t, 2>& codf, Array<int32_t, 2>& elnod, int32_t& ISTAT) {
  const int32_t nvar = NPOIN * NDOFN;
  const int32_t nf = NFRMAX;
  FRSTOR = 0;
  FRWMAX = 0;

  std::vector<double> front, rhs, row, value;
  std::vector<int32_t> slot, code;
  std::vector<double> store;
  std::vector<Equation> eqs;
  try {
    front.assign(static_cast<size_t>(nf) * (nf + 1) / 2, 0.0);
    rhs.assign(nf + 1, 0.0);
    row.assign(nf + 1, 0.0);
    value.assign(nf + 1, 0.0);
    slot.assign(nf + 1, 0);
    code.assign(nvar + 1, 0);
    eqs.reserve(nvar);
  } catch (const std::bad_alloc&) {
    plate_error(ISTAT, "CANNOT ALLOCATE THE FRONTAL SOLVER'S WORKING STORAGE");
    return;
  }
  // Packed upper triangle by columns, slots 1-based.
  auto at = [](int32_t i, int32_t j) -> size_t {
    if (i > j) std::swap(i, j);
    return static_cast<size_t>(j) * (j - 1) / 2 + (i - 1);
  };

  // Codes and fixed values of the restrained variables.
  for (int32_t v = 1; v <= nvar; ++v) gforce(v) = 0.0;
  for (int32_t k = 1; k <= NVFIX; ++k) {
    const int32_t n = nodf(k);
    if (n < 1 || n > NPOIN) continue;  // refused by the mesh check
    for (int32_t d = 1; d <= NDOFN; ++d) {
      const int32_t v = (n - 1) * NDOFN + d;
      code[v] = codf(d, k);
      gforce(v) = fixval(d, k);
    }
  }

  // Last appearance of every node: the highest element, then position.
  {
    std::vector<int64_t> last(NPOIN + 1, -1);
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t i = 1; i <= NNODE; ++i) {
        const int32_t n = elnod(i, e);
        if (n >= 1 && n <= NPOIN) last[n] = static_cast<int64_t>(e - 1) * NNODE + (i - 1);
      }
    for (int32_t n = 1; n <= NPOIN; ++n)
      if (last[n] >= 0) {
        const int32_t e = static_cast<int32_t>(last[n] / NNODE) + 1;
        const int32_t i = static_cast<int32_t>(last[n] % NNODE) + 1;
        elnod(i, e) = -n;
      }
  }
  auto restore = [&]() {
    for (int32_t e = 1; e <= NELEM; ++e)
      for (int32_t i = 1; i <= NNODE; ++i) elnod(i, e) = std::abs(elnod(i, e));
  };

  int32_t w = 0, active = 0;
  int32_t list[kMaxEvab + 1] = {};
  int32_t dest[kMaxEvab + 1] = {};
  for (int32_t e = 1; e <= NELEM; ++e) {
    for (int32_t i = 1; i <= NNODE; ++i) {
      const int32_t c = elnod(i, e);
      if (c == 0) continue;
      for (int32_t d = 1; d <= NDOFN; ++d) {
        const int32_t v = (std::abs(c) - 1) * NDOFN + d;
        list[(i - 1) * NDOFN + d] = c > 0 ? v : -v;
      }
    }
    for (int32_t p = 1; p <= NEVAB; ++p) {
      const int32_t v = std::abs(list[p]);
      bool entered = false;
      const int32_t s = FRSLOT(slot, w, nf, v, entered);
      if (s == 0) {
        restore();
        plate_error(ISTAT, "THE FRONT OF THE PLATE EQUATIONS EXCEEDS ITS CAPACITY AT ELEMENT " +
                               std::to_string(e));
        return;
      }
      if (entered) {
        slot[s] = v;
        ++active;
        w = std::max(w, s);
      }
      dest[p] = s;
    }
    FRWMAX = std::max(FRWMAX, active);
    for (int32_t p = 1; p <= NEVAB; ++p) {
      rhs[dest[p]] += elvec(p, e);
      for (int32_t q = 1; q <= p; ++q) front[at(dest[q], dest[p])] += elstm(q, p, e);
    }

    for (int32_t p = 1; p <= NEVAB; ++p) {
      if (list[p] >= 0) continue;
      const int32_t v = -list[p];
      int32_t s = 0;
      for (int32_t j = 1; j <= w && s == 0; ++j)
        if (slot[j] == v) s = j;
      if (s == 0) continue;
      // Slots above the width are free, and a free slot's row and column
      // are zero: the active row is the whole row.
      for (int32_t j = 1; j <= w; ++j) {
        row[j] = front[at(s, j)];
        front[at(s, j)] = 0.0;
      }
      const double r = rhs[s];
      rhs[s] = 0.0;
      const double pivot = row[s];
      try {
        eqs.push_back({static_cast<int64_t>(store.size()), w, r, s, v});
        store.insert(store.end(), row.begin() + 1, row.begin() + 1 + w);
      } catch (const std::bad_alloc&) {
        restore();
        plate_error(ISTAT, "CANNOT ALLOCATE THE STORE OF THE ELIMINATED PLATE EQUATIONS");
        return;
      }
      if (!(pivot > 0.0 || pivot < 0.0)) {
        restore();
        PLPIVE(v, pivot, ISTAT);
        return;
      }
      row[s] = 0.0;
      if (code[v] == 1) {
        const double fixed = gforce(v);
        for (int32_t j = 1; j <= w; ++j) rhs[j] -= fixed * row[j];
      } else {
        for (int32_t j = 1; j <= w; ++j) {
          rhs[j] -= r * row[j] / pivot;
          if (std::fabs(row[j]) < kTiny) continue;
          const double f = row[j] / pivot;
          for (int32_t l = 1; l <= j; ++l) front[at(l, j)] -= f * row[l];
        }
      }
      slot[s] = 0;
      --active;
      while (w > 0 && slot[w] == 0) --w;
    }
  }
  FRSTOR = static_cast<int64_t>(store.size());

  // Back-substitution, last equation first.
  for (auto it = eqs.rbegin(); it != eqs.rend(); ++it) {
    const double* a = store.data() + it->at;  // a[j - 1] = row value at slot j
    const int32_t s = it->slot, v = it->var;
    const double pivot = a[s - 1];
    double t = it->rhs;
    if (code[v] == 1) {
      value[s] = gforce(v);
      for (int32_t j = 1; j <= it->width; ++j) t -= value[j] * a[j - 1];
      gforce(v) = -t;
      dsdis(v) = value[s];
    } else {
      for (int32_t j = 1; j <= it->width; ++j)
        if (j != s) t -= value[j] * a[j - 1];
      value[s] = t / pivot;
      dsdis(v) = value[s];
      if (code[v] == 2) gforce(v) *= value[s];
    }
  }
  restore();
}

}  // namespace torva
