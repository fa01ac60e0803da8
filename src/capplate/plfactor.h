// The kept factor of the plate, as the factor (plfact.cpp) leaves it for
// the solves and for the flexibility at the pile heads (plflex.cpp):
// inside the plate module only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/array.h"

namespace torva {
namespace plfactor {

// A supernode: columns c0..c0+nc-1 of the factor, its m rows (its own
// columns, then the rows below them) at rows[r0..r0+m-1], its block of L
// at store[at..] (column k holds its rows k..m-1, one after the other: the
// rows above the diagonal are not kept), its parent supernode (-1: root).
struct Super {
  int32_t c0, nc, r0, m, parent;
  int64_t at;
};

struct Unmap {
  size_t bytes = 0;
  void operator()(double* p) const { table_unmap(p, bytes); }
};
using Block = std::unique_ptr<double[], Unmap>;

struct Factor {
  bool ready = false;
  int32_t n = 0;                 // free variables factored
  std::vector<int32_t> var;      // factor column -> variable
  std::vector<int32_t> fidx;     // variable -> factor column (-1: not factored)
  std::vector<int32_t> own;      // the field's variables of nodes in elements
  std::vector<Super> sn;
  std::vector<int32_t> kid_at, kid;  // children of supernode J at kid[kid_at[J]..kid_at[J+1]-1]
  std::vector<int32_t> rows;
  // The block columns of L (nstore values).
  Block store;
  int64_t nstore = 0;
  std::vector<double> d;
  std::vector<int32_t> code;    // restraint code of each variable
  std::vector<double> fixed;    // its fixed value
  // Assembled rows of the prescribed variables over the field's variables.
  std::vector<int32_t> pvar, pcol;
  std::vector<int64_t> pstart;
  std::vector<double> pval;
  std::vector<double> x, t;  // work vectors of the solves (t: rows below a supernode)
  // The supernodes that hold a variable of the nodes PLFSUB marked or lie
  // above one (ascending), and the marked nodes' variables of the field.
  bool marked = false;
  std::vector<int32_t> sub, subv;
};
// Offset in the store of the diagonal entry of column k of supernode s,
// the values a supernode of m rows and nc columns keeps, and its column k
// indexed by row (entry i, k <= i < m, at [i]).
inline int64_t ldiag(const Super& s, int64_t k) { return s.at + k * s.m - k * (k - 1) / 2; }
inline int64_t lsize(int64_t m, int64_t nc) { return nc * m - nc * (nc - 1) / 2; }
inline const double* lcol(const Factor& F, const Super& s, int64_t k) { return F.store.get() + ldiag(s, k) - k; }

// The flat shell's membrane (UX, UY), plate (UZ, ROTX, ROTY) and drilling
// (ROTZ) freedoms meet in no element matrix: each set is factored on its
// own, which costs a fraction of one factor of all six. A model whose
// matrices couple them is factored whole: g_nfield factors in g_f.
constexpr int32_t kFields = 3;
extern Factor g_f[kFields];
extern int32_t g_nfield;

}  // namespace plfactor
}  // namespace torva
