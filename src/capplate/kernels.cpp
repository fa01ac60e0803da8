// Element kernels of the plate module.
#include "capplate/kernels.h"

#include <cmath>
#include <string>

#include "base/sp.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "run/run.h"

namespace torva {

PlateMat<3, 9> ELXY;
PlateMat<1, 9> SHPVAL;
PlateMat<2, 9> SHPDRV;
PlateMat<2, 9> SHPXY;
PlateMat<2, 9> GPXY;
PlateMat<1, 3> GPPOS, GPWGT;
PlateMat<3, 3> DMEM;
PlateMat<5, 5> DPLT;
PlateMat<3, 18> BMEM, DBMEM;
PlateMat<5, 27> BPLT, DBPLT;

namespace {

// Natural coordinates of the local nodes: corners counterclockwise from
// (-1, -1), the mid-sides of sides 1 to 4, the centre.
constexpr double kXi[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
constexpr double kEta[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};

}  // namespace

// Each node k takes its natural coordinates from kXi and kEta, and s = xk XI, t = ek ETA put the
// point into that node's own frame. For example, corner 1 under the 8-node rule at the centre (0,
// 0) gives s = t = 0 and v = 1 x 1 x (-1) / 4 = -0.25, while at its own corner s = t = 1 gives v =
// 1.
void SHAPEQ(double XI, double ETA, int32_t N) {
  if (N != 4 && N != 8 && N != 9) return;
  for (int32_t k = 1; k <= N; ++k) {
    const double xk = kXi[k - 1], ek = kEta[k - 1];
    const double s = xk * XI, t = ek * ETA;
    double v = 0.0, dx = 0.0, de = 0.0;
    if (N == 4) {
      v = (1 + s) * (1 + t) / 4;
      dx = xk * (1 + t) / 4;
      de = ek * (1 + s) / 4;
    } else if (N == 8) {
      if (k <= 4) {
        v = (1 + s) * (1 + t) * (s + t - 1) / 4;
        dx = xk * (1 + t) * (2 * s + t) / 4;
        de = ek * (1 + s) * (s + 2 * t) / 4;
      } else if (k == 5 || k == 7) {
        // Nodes 5 and 7 have xk = 0, so their quadratic runs along XI itself. Node 5 at (0, -1)
        // has t = 1, which gives v = 1.
        v = (1 - XI * XI) * (1 + t) / 2;
        dx = -XI * (1 + t);
        de = ek * (1 - XI * XI) / 2;
      } else {
        v = (1 + s) * (1 - ETA * ETA) / 2;
        dx = xk * (1 - ETA * ETA) / 2;
        de = -ETA * (1 + s);
      }
    } else {
      // Lagrange products: along each direction the quadratic of the node.
      auto lag = [](double c, double z, double& f, double& df) {
        // A middle node (c = 0) takes 1 - z^2. An end node takes c z (1 + c z)/2, which is 1 at z
        // = c and 0 at z = 0 and z = -c. For example, c = 1 gives 1 at z = 1 and 0 at z = -1.
        if (c == 0.0) {
          f = 1 - z * z;
          df = -2 * z;
        } else {
          f = c * z * (1 + c * z) / 2;
          df = c * (1 + 2 * c * z) / 2;
        }
      };
      double fx = 0, dfx = 0, fe = 0, dfe = 0;
      lag(xk, XI, fx, dfx);
      lag(ek, ETA, fe, dfe);
      v = fx * fe;
      dx = dfx * fe;
      de = fx * dfe;
    }
    SHPVAL(1, k) = v;
    SHPDRV(1, k) = dx;
    SHPDRV(2, k) = de;
  }
}

bool JACOB2(int32_t IELEM, double& DET, int32_t IGAUS, int32_t& ISTAT) {
  for (int32_t i = 1; i <= 2; ++i) {
    double s = 0.0;
    // This reads SHPVAL and SHPDRV from the last SHAPEQ call, so SHAPEQ must come first, at the
    // same point and with N equal to NNODE.
    for (int32_t k = 1; k <= NNODE; ++k) s += SHPVAL(1, k) * ELXY(i, k);
    GPXY(i, IGAUS) = s;
  }
  double J[2][2];
  for (int32_t i = 1; i <= 2; ++i)
    for (int32_t j = 1; j <= 2; ++j) {
      double s = 0.0;
      for (int32_t k = 1; k <= NNODE; ++k) s += SHPDRV(i, k) * ELXY(j, k);
      J[i - 1][j - 1] = s;
    }
  // Row i of J holds the xi or eta derivative of x and y, so DET is the scale from the natural
  // square's area to the element's area at this point.
  DET = J[0][0] * J[1][1] - J[0][1] * J[1][0];
  if (!(DET > 0.0)) {
    // A folded, clockwise or degenerate element: nothing can be integrated.
    fio::write_fmt(kUnitPlateListing,
                   "(/,/,' PROGRAM HALTED IN SUBROUTINE JACOB2',/,11X,' ZERO OR NEGATIVE AREA',/,"
                   "10X,' ELEMENT NUMBER ',I5)",
                   {IELEM});
    plate_error(ISTAT, "ZERO OR NEGATIVE AREA OF PLATE ELEMENT " + std::to_string(IELEM));
    return false;
  }
  // Dividing the adjugate by DET inverts J. Then dN/dx and dN/dy come from J^-1 applied to
  // (dN/dxi, dN/deta).
  const double inv[2][2] = {{J[1][1] / DET, -J[0][1] / DET}, {-J[1][0] / DET, J[0][0] / DET}};
  for (int32_t i = 1; i <= 2; ++i)
    for (int32_t k = 1; k <= NNODE; ++k)
      SHPXY(i, k) = inv[i - 1][0] * SHPDRV(1, k) + inv[i - 1][1] * SHPDRV(2, k);
  return true;
}

void DMEMB(int32_t IMAT, const Array<double, 2>& MAT) {
  const double e = MAT(1, IMAT), nu = MAT(2, IMAT);
  const double c = e / (1 - nu * nu);
  DMEM.zero();
  DMEM(1, 1) = DMEM(2, 2) = c;
  DMEM(1, 2) = DMEM(2, 1) = nu * c;
  // (1 - nu)/2 times E/(1 - nu^2) is E/(2(1 + nu)), the shear modulus.
  DMEM(3, 3) = (1 - nu) * 0.5 * c;
}

void DPLATE(int32_t IMAT, const Array<double, 2>& MAT) {
  const double e = MAT(1, IMAT), nu = MAT(2, IMAT), t = MAT(3, IMAT);
  DPLT.zero();
  const double db = e * t * t * t / (12 * (1 - nu * nu));
  DPLT(1, 1) = DPLT(2, 2) = db;
  DPLT(1, 2) = DPLT(2, 1) = nu * db;
  DPLT(3, 3) = 0.5 * db * (1 - nu);
  // Shear modulus times the thickness over the shear correction 1.2.
  const double s = e * t / (sp(2.4f) * (1 + nu));
  DPLT(4, 4) = DPLT(5, 5) = s;
}

void BMEMB() {
  BMEM.zero();
  for (int32_t k = 1; k <= NNODE; ++k) {
    const double a = SHPXY(1, k), b = SHPXY(2, k);
    // Columns 2k-1 and 2k are the in-plane u and v of node k. The rows are the strains du/dx,
    // dv/dy and the shear du/dy + dv/dx.
    BMEM(1, 2 * k - 1) = a;
    BMEM(2, 2 * k) = b;
    BMEM(3, 2 * k - 1) = b;
    BMEM(3, 2 * k) = a;
  }
}

void BPLATE() {
  BPLT.zero();
  for (int32_t k = 1; k <= NNODE; ++k) {
    const double a = SHPXY(1, k), b = SHPXY(2, k), n = SHPVAL(1, k);
    // Columns 3k-2, 3k-1 and 3k are w and the two rotations of node k. Rows 1 to 3 are curvatures
    // from the rotations. Rows 4 and 5 are transverse shears, each dw/dx or dw/dy less the node's
    // rotation times N_k.
    BPLT(1, 3 * k - 1) = -a;
    BPLT(2, 3 * k) = -b;
    BPLT(3, 3 * k - 1) = -b;
    BPLT(3, 3 * k) = -a;
    BPLT(4, 3 * k - 2) = a;
    BPLT(4, 3 * k - 1) = -n;
    BPLT(5, 3 * k - 2) = b;
    BPLT(5, 3 * k) = -n;
  }
}

void DBMEMB() {
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= NEVAM; ++j) {
      double s = 0.0;
      for (int32_t l = 1; l <= 3; ++l) s += DMEM(i, l) * BMEM(l, j);
      DBMEM(i, j) = s;
    }
}

void DBPLAT() {
  for (int32_t i = 1; i <= 5; ++i)
    for (int32_t j = 1; j <= NEVAP; ++j) {
      double s = 0.0;
      for (int32_t l = 1; l <= 5; ++l) s += DPLT(i, l) * BPLT(l, j);
      DBPLT(i, j) = s;
    }
}

void VFILL(double* A, int32_t N, double S) {
  for (int32_t i = 0; i < N; ++i) A[i] = S;
}
void VADDN(double* A, const double* B, int32_t N) {
  for (int32_t i = 0; i < N; ++i) A[i] += B[i];
}
// V is taken as N/6 blocks of six freedoms, three translations then three rotations. T is the norm
// of the translations and RT the norm of the rotations. For N = 12, T uses V[0..2] and V[6..8].
void VNORMN(const double* V, double& T, double& RT, int32_t N) {
  double t = 0.0, rt = 0.0;
  for (int32_t n = 0; n < N / 6; ++n)
    for (int32_t d = 0; d < 3; ++d) {
      t += V[6 * n + d] * V[6 * n + d];
      rt += V[6 * n + 3 + d] * V[6 * n + 3 + d];
    }
  T = std::sqrt(t);
  RT = std::sqrt(rt);
}

}  // namespace torva
