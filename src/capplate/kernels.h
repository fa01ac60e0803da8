// Element kernels of the plate module: shape functions of the 4-, 8- and
// 9-node quadrilaterals, the Jacobian, the membrane and plate elasticity
// and strain matrices. They work on fixed module arrays for one element
// and one point at a time, and allocate nothing.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

// Fixed R x C matrix of reals, 1-based, first index fastest.
template <int32_t R, int32_t C>
class PlateMat {
 public:
  double& operator()(int32_t i, int32_t j) { return v_[at(i, j)]; }
  double operator()(int32_t i, int32_t j) const { return v_[at(i, j)]; }
  void zero() {
    for (double& x : v_) x = 0.0;
  }

 private:
  static int32_t at(int32_t i, int32_t j) {
#ifdef TORVA_BOUNDS_CHECK
    if (i < 1 || i > R) array_bounds_fault("(plate matrix)", "subscript out of range", 1, i, 1, R);
    if (j < 1 || j > C) array_bounds_fault("(plate matrix)", "subscript out of range", 2, j, 1, C);
#endif
    return (i - 1) + R * (j - 1);
  }
  double v_[R * C] = {};
};

// Module arrays of the current element and point.
extern PlateMat<3, 9> ELXY;     // x, y of the element's nodes (row 3 unused)
extern PlateMat<1, 9> SHPVAL;   // N_k at the last point (row 1)
extern PlateMat<2, 9> SHPDRV;   // dN_k/dxi, dN_k/deta
extern PlateMat<2, 9> SHPXY;    // dN_k/dx, dN_k/dy
extern PlateMat<2, 9> GPXY;     // x, y of each Gauss point of the element
extern PlateMat<1, 3> GPPOS, GPWGT;  // Gauss rule of NGAUS points
extern PlateMat<3, 3> DMEM;
extern PlateMat<5, 5> DPLT;
extern PlateMat<3, 18> BMEM, DBMEM;
extern PlateMat<5, 27> BPLT, DBPLT;
// Element matrix of the element pass, and the drilling weights of its
// nodes (integral of N_k^2 over the element, relative to their sum).
extern PlateMat<54, 54> ELMTX;
extern double DRLWGT[10];

// SHAPEQ: shape values and their xi, eta derivatives at (XI, ETA) for N =
// 4, 8 or 9 nodes (any other N leaves the arrays unchanged).
void SHAPEQ(double XI, double ETA, int32_t N);
// JACOB2: at the point last given to SHAPEQ, the coordinates of Gauss point
// IGAUS (in), the Jacobian determinant DET (out) and the cartesian
// derivatives. Returns false, with the failure written to the plate listing
// and ISTAT := 39 naming element IELEM, when DET is not above 0.
bool JACOB2(int32_t IELEM, double& DET, int32_t IGAUS, int32_t& ISTAT);
// DMEMB, DPLATE: membrane and plate elasticity of material IMAT.
void DMEMB(int32_t IMAT, const Array<double, 2>& MAT);
void DPLATE(int32_t IMAT, const Array<double, 2>& MAT);
// Strain matrices from the shape functions, and their products with the
// elasticity matrices.
void BMEMB();
void BPLATE();
void DBMEMB();
void DBPLAT();

}  // namespace torva
