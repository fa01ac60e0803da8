// Element pass of the plate: tangent matrix and internal forces of every
// flat-shell element (plane-stress membrane, Mindlin plate, drilling
// stiffness), the springs of the model and the pile heads, and the
// stress matrices of every Gauss point for the stress output.
#include <cmath>
#include <cstdlib>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"

namespace torva {

PlateMat<54, 54> ELMTX;
double DRLWGT[10] = {};

namespace {

// K(p, q) += w * sum_l B(l, p) DB(l, q), l = l0..l1, over the upper
// triangle: one Gauss point's share of an element matrix (membrane, or the
// plate's bending rows 1 to 3 and shear rows 4 and 5; its elasticity
// matrix couples neither block with the other).
template <class M, class A, class D>
void add_btdb(M& K, const A& B, const D& DB, int32_t nev, int32_t l0, int32_t l1, double w) {
  for (int32_t p = 1; p <= nev; ++p)
    for (int32_t q = p; q <= nev; ++q) {
      double s = 0.0;
      for (int32_t l = l0; l <= l1; ++l) s += B(l, p) * DB(l, q);
      K(p, q) += s * w;
    }
}

// The stress matrix D B of one Gauss point (nstr rows, ncol columns) kept in
// element e's record from offset base, column by column: the internal
// forces and the stresses are formed from it.
template <class D>
void keep_db(int32_t e, int32_t base, const D& DB, int32_t ncol, int32_t nstr) {
  for (int32_t q = 1; q <= ncol; ++q)
    for (int32_t l = 1; l <= nstr; ++l) STRREC(base + nstr * (q - 1) + l, e) = DB(l, q);
}

PlateMat<18, 18> memb;
PlateMat<27, 27> plate;
// Element displacement (ASDIS + TSDIS) at the element's variables.
double uel[55];

// Offsets of the three blocks of an element's stress-matrix record.
constexpr int32_t kRecPlate = 0, kRecMemb = 9 * 5 * 27, kRecXY = kRecMemb + 9 * 3 * 18;

}  // namespace

namespace {

// One element; false when its Jacobian fails (ISTAT set).
bool element(int32_t e, int32_t& ISTAT) {
  const double tiny = sp(1.0e-30f);
  {
    const int32_t m = ELMAT(e);
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t i = 1; i <= 2; ++i) ELXY(i, k) = XYNOD(i, ELNOD(k, e));
    SHAPEQ(0.0, 0.0, NNODE);
    double xc = 0.0, yc = 0.0;
    for (int32_t k = 1; k <= NNODE; ++k) {
      xc += SHPVAL(1, k) * ELXY(1, k);
      yc += SHPVAL(1, k) * ELXY(2, k);
    }
    ELMTX.zero();
    memb.zero();
    plate.zero();
    // The reader refuses a material without thickness.
    const double t = MATPR(3, m);
    DPLATE(m, MATPR);
    DMEMB(m, MATPR);

    // Drilling weights: integral of N_k^2 per node, made relative below;
    // positive for every node, so the drilling springs never make the
    // system indefinite.
    double n2[10] = {};
    double jp = 0.0;
    // The transverse shear is integrated at 2 x 2 points whatever the rule
    // of the rest: the full rule ties the shear strains to the bending ones
    // and stiffens a coarse plate (an 80 ft strip 3 ft thick meshed 4 x 1
    // moved 4.6 % less than 4 x 2). The bending and the membrane take the
    // element's rule. With both at 2 x 2 an element keeps a deformation of
    // its rotations that strains neither at the 2 x 2 points; in a mesh one
    // element across no neighbour holds it, and there the 3 x 3 rule of the
    // bending alone does: the strip's softest mode is then the plate's own,
    // as a mesh of several elements across gives it.
    const int32_t nsh = NGAUS < 2 ? NGAUS : 2;
    const bool split = nsh != NGAUS;
    int32_t g = 0;
    for (int32_t i = 1; i <= NGAUS; ++i)
      for (int32_t j = 1; j <= NGAUS; ++j) {
        ++g;
        SHAPEQ(GPPOS(1, i), GPPOS(1, j), NNODE);
        double det = 0.0;
        if (!JACOB2(e, det, g, ISTAT)) return false;
        const double da = det * GPWGT(1, i) * GPWGT(1, j);
        BPLATE();
        DBPLAT();
        add_btdb(plate, BPLT, DBPLT, NEVAP, 1, split ? 3 : NSTRP, da);
        keep_db(e, kRecPlate + 5 * 27 * (g - 1), DBPLT, 27, 5);
        const double dam = t * da;
        BMEMB();
        DBMEMB();
        add_btdb(memb, BMEM, DBMEM, NEVAM, 1, NSTRM, dam);
        keep_db(e, kRecMemb + 3 * 18 * (g - 1), DBMEM, 18, 3);
        STRREC(kRecXY + 2 * (g - 1) + 1, e) = GPXY(1, g);
        STRREC(kRecXY + 2 * (g - 1) + 2, e) = GPXY(2, g);
        const double dx = GPXY(1, g) - xc, dy = GPXY(2, g) - yc;
        jp += da * (dx * dx + dy * dy);
        for (int32_t k = 1; k <= NNODE; ++k) n2[k] += SHPVAL(1, k) * SHPVAL(1, k) * da;
      }
    if (split) {
      double pos[3], wgt[3];
      GAUSRL(nsh, pos, wgt);
      for (int32_t i = 0; i < nsh; ++i)
        for (int32_t j = 0; j < nsh; ++j) {
          SHAPEQ(pos[i], pos[j], NNODE);
          double det = 0.0;
          if (!JACOB2(e, det, 1, ISTAT)) return false;
          BPLATE();
          DBPLAT();
          add_btdb(plate, BPLT, DBPLT, NEVAP, 4, NSTRP, det * wgt[i] * wgt[j]);
        }
    }
    for (int32_t p = 2; p <= NEVAP; ++p)
      for (int32_t q = 1; q < p; ++q) plate(p, q) = plate(q, p);
    for (int32_t p = 2; p <= NEVAM; ++p)
      for (int32_t q = 1; q < p; ++q) memb(p, q) = memb(q, p);

    const double gmod = 0.5 * MATPR(1, m) / (1.0 + MATPR(2, m));
    const double gj = gmod * jp / t;
    double n2sum = 0.0;
    for (int32_t k = 1; k <= NNODE; ++k) n2sum += n2[k];
    for (int32_t k = 1; k <= NNODE; ++k) DRLWGT[k] = n2[k] / n2sum;
    for (int32_t k = 1; k <= NNODE; ++k)
      for (int32_t l = 1; l <= NNODE; ++l) {
        for (int32_t a = 1; a <= 2; ++a)
          for (int32_t b = 1; b <= 2; ++b)
            ELMTX(6 * (k - 1) + a, 6 * (l - 1) + b) = memb(2 * (k - 1) + a, 2 * (l - 1) + b);
        for (int32_t a = 1; a <= 3; ++a)
          for (int32_t b = 1; b <= 3; ++b)
            ELMTX(6 * (k - 1) + 2 + a, 6 * (l - 1) + 2 + b) =
                plate(3 * (k - 1) + a, 3 * (l - 1) + b);
      }
    for (int32_t k = 1; k <= NNODE; ++k) ELMTX(6 * k, 6 * k) = DRLWGT[k] * gj;

    // Internal forces of the shell itself.
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t n = ELNOD(k, e);
      for (int32_t d = 1; d <= 6; ++d) {
        const int32_t v = 6 * (n - 1) + d;
        uel[6 * (k - 1) + d] = ASDIS(v) + TSDIS(v);
      }
    }
    for (int32_t r = 1; r <= NEVAB; ++r) {
      double s = 0.0;
      for (int32_t c = 1; c <= NEVAB; ++c) s += ELMTX(r, c) * uel[c];
      ELVEC(r, e) -= s;
    }
    auto spring = [&](int32_t c, double w) {
      ELMTX(c, c) += w;
      ELVEC(c, e) -= w * uel[c];
    };

    // Nodal stiffnesses act once, in the first element holding the node.
    for (int32_t k = 1; k <= NNODE && NNSTI > 0; ++k) {
      const int32_t n = ELNOD(k, e);
      for (int32_t r = 1; r <= NNSTI; ++r) {
        if (NSTNOD(r) < 0 || NSTNOD(r) != n) continue;
        for (int32_t d = 1; d <= 6; ++d) spring(6 * (k - 1) + d, NSTVAL(d, r));
        NSTNOD(r) = -NSTNOD(r);
      }
    }
    // Distributed stiffnesses per unit area.
    for (int32_t r = 1; r <= NDSTI; ++r) {
      if (DSTELM(r) != e) continue;
      g = 0;
      for (int32_t i = 1; i <= NGAUS; ++i)
        for (int32_t j = 1; j <= NGAUS; ++j) {
          ++g;
          SHAPEQ(GPPOS(1, i), GPPOS(1, j), NNODE);
          double det = 0.0;
          if (!JACOB2(e, det, g, ISTAT)) return false;
          const double da = det * GPWGT(1, i) * GPWGT(1, j);
          for (int32_t k = 1; k <= NNODE; ++k)
            for (int32_t d = 1; d <= 6; ++d) {
              const double s = DSTVAL(d, r);
              if (std::fabs(s) >= tiny) spring(6 * (k - 1) + d, SHPVAL(1, k) * da * s);
            }
        }
    }
    // Concentrated stiffnesses at their natural coordinates.
    for (int32_t r = 1; r <= NCSTI; ++r) {
      if (CSTELM(r) != e) continue;
      SHAPEQ(CSTXY(1, r), CSTXY(2, r), NNODE);
      for (int32_t k = 1; k <= NNODE; ++k)
        for (int32_t d = 1; d <= 6; ++d) {
          const double s = CSTVAL(d, r);
          if (std::fabs(s) >= tiny) spring(6 * (k - 1) + d, SHPVAL(1, k) * s);
        }
    }
    // Edge stiffnesses per unit length, as the edge loads: the length per
    // unit xi from the side's own shape functions.
    const bool mid = NNODE > 4;
    for (int32_t r = 1; r <= NESTI; ++r) {
      if (ESTID(1, r) != e) continue;
      const int32_t s = ESTID(2, r), d = ESTID(3, r);
      const int32_t side[3] = {s, s == 4 ? 1 : s + 1, s + 4};
      const int32_t np = mid ? 3 : 2;
      for (int32_t gg = 1; gg <= NGAUS; ++gg) {
        SHAPEQ(GPPOS(1, gg), -1.0, mid ? 8 : 4);
        const double n[3] = {SHPVAL(1, 1), SHPVAL(1, 2), mid ? SHPVAL(1, 5) : 0.0};
        const double dn[3] = {SHPDRV(1, 1), SHPDRV(1, 2), mid ? SHPDRV(1, 5) : 0.0};
        double dx = 0.0, dy = 0.0, ks = 0.0;
        for (int32_t p = 0; p < np; ++p) {
          dx += dn[p] * XYNOD(1, ELNOD(side[p], e));
          dy += dn[p] * XYNOD(2, ELNOD(side[p], e));
          ks += n[p] * ESTVAL(p + 1, r);
        }
        const double v = ks * GPWGT(1, gg) * std::hypot(dx, dy);
        for (int32_t p = 0; p < np; ++p) spring(6 * (side[p] - 1) + d, n[p] * v);
      }
    }
    for (int32_t c = 1; c <= NEVAB; ++c)
      for (int32_t r = 1; r <= NEVAB; ++r) ELSTM(r, c, e) = ELMTX(r, c);
  }
  return true;
}

}  // namespace

void ELSTIF(int32_t& ISTAT) {
  for (int32_t e = 1; e <= NELEM; ++e)
    if (!element(e, ISTAT)) break;
  for (int32_t r = 1; r <= NNSTI; ++r) NSTNOD(r) = std::abs(NSTNOD(r));
}

void GATHEL(const Array<double, 2>& ELV, Array<double, 1>& NODAL, const Array<int32_t, 2>& NODES) {
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t n = NODES(k, e);
      for (int32_t d = 1; d <= NDOFN; ++d) NODAL(NDOFN * (n - 1) + d) += ELV(6 * (k - 1) + d, e);
    }
}

}  // namespace torva
