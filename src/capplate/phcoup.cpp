// The pile heads on the plate: the axes between plate and pile group, and
// the operators that take the plate's displacement to a head, at its point
// or as the mean over its footprint.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/kernels.h"
#include "capplate/plate_state.h"

namespace torva {

namespace {

// Plate component p is SIGN[p] times group component FROM[p]. The plate
// lies in the group's y-z plane with its normal against the group's x
// (downward): UX = z, UY = y, UZ = -x. The plate rotation ROTX is the slope
// dw/dX, a rotation about the plate's Y (the group's y) with w going down
// for a positive one: ROTX = -(rotation about y); likewise ROTY = dw/dY =
// +(rotation about z), and ROTZ = -(rotation about x).
constexpr int32_t kFrom[6] = {2, 1, 0, 4, 5, 3};
constexpr double kSign[6] = {1.0, 1.0, -1.0, -1.0, 1.0, -1.0};

}  // namespace

void PLTOGR(const double* plate, double* group) {
  for (int32_t p = 0; p < 6; ++p) group[kFrom[p]] = kSign[p] * plate[p];
}
void GRTOPL(const double* group, double* plate) {
  for (int32_t p = 0; p < 6; ++p) plate[p] = kSign[p] * group[kFrom[p]];
}

void HEADOP(int32_t e, double XI, double ETA, double A[6][54]) {
  SHAPEQ(XI, ETA, NNODE);
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int32_t k = 1; k <= NNODE; ++k) {
    const double x = XYNOD(1, ELNOD(k, e)), y = XYNOD(2, ELNOD(k, e));
    j11 += SHPDRV(1, k) * x;
    j12 += SHPDRV(1, k) * y;
    j21 += SHPDRV(2, k) * x;
    j22 += SHPDRV(2, k) * y;
  }
  const double det = j11 * j22 - j12 * j21;
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 6 * NNODE; ++c) A[r][c] = 0.0;
  for (int32_t k = 1; k <= NNODE; ++k) {
    const int32_t b = 6 * (k - 1);
    for (int32_t d = 0; d < 5; ++d) A[d][b + d] = SHPVAL(1, k);
    // The head turns with the plate about its normal: the in-plane
    // rotation (dv/dX - du/dY)/2 of the membrane, not the drilling
    // freedom, which only a spring to ground holds.
    if (det > 0.0) {
      const double dx = (j22 * SHPDRV(1, k) - j12 * SHPDRV(2, k)) / det;
      const double dy = (-j21 * SHPDRV(1, k) + j11 * SHPDRV(2, k)) / det;
      A[5][b + 1] = 0.5 * dx;
      A[5][b] = -0.5 * dy;
    }
  }
}

bool PHFOOT(int32_t i, double D, std::vector<int32_t>& NODES, std::vector<double>& OP) {
  NODES.clear();
  OP.clear();
  std::vector<int32_t> slot(static_cast<size_t>(NPOIN) + 1, -1);
  double A[6][54];
  // OP += w A, A the point operator of element e at (xi, eta).
  auto add = [&](int32_t e, double xi, double eta, double w) {
    HEADOP(e, xi, eta, A);
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t n = ELNOD(k, e);
      if (slot[n] < 0) {
        slot[n] = static_cast<int32_t>(NODES.size());
        NODES.push_back(n);
        OP.resize(OP.size() + 36, 0.0);
      }
      double* blk = &OP[36 * static_cast<size_t>(slot[n])];
      for (int32_t r = 0; r < 6; ++r)
        for (int32_t q = 0; q < 6; ++q) blk[6 * r + q] += w * A[r][6 * (k - 1) + q];
    }
  };
  const int32_t eh = PHELM(i);
  const double xh = PHPLAN[2 * static_cast<size_t>(i - 1)], yh = PHPLAN[2 * static_cast<size_t>(i - 1) + 1];
  auto point = [&]() {
    NODES.clear();
    OP.clear();
    std::fill(slot.begin(), slot.end(), -1);
    add(eh, PHXY(1, i), PHXY(2, i), 1.0);
    return false;
  };
  const double R = 0.5 * D;
  if (!(R > 0.0) || eh <= 0) return point();

  // Plan boxes of the elements; those that reach the footprint's box may
  // hold a point of it.
  auto box = [](int32_t e, double* b) {
    b[0] = b[2] = HUGE_VAL;
    b[1] = b[3] = -HUGE_VAL;
    for (int32_t k = 1; k <= NNODE; ++k) {
      const double X = XYNOD(1, ELNOD(k, e)), Y = XYNOD(2, ELNOD(k, e));
      b[0] = std::min(b[0], X);
      b[1] = std::max(b[1], X);
      b[2] = std::min(b[2], Y);
      b[3] = std::max(b[3], Y);
    }
  };
  double bh[4];
  box(eh, bh);
  std::vector<int32_t> cand;
  std::vector<double> cbox;
  const double tol = 1e-9 * std::max(bh[1] - bh[0], bh[3] - bh[2]);
  double h = HUGE_VAL;
  for (int32_t e = 1; e <= NELEM; ++e) {
    double b[4];
    box(e, b);
    if (b[1] < xh - R - tol || b[0] > xh + R + tol || b[3] < yh - R - tol || b[2] > yh + R + tol) continue;
    cand.push_back(e);
    cbox.insert(cbox.end(), b, b + 4);
    h = std::min({h, b[1] - b[0], b[3] - b[2]});
  }
  // The footprint is sampled in rings and sectors of equal angle, no
  // coarser than a quarter of the smallest element it reaches, so that the
  // mean follows the plate's field within the elements; a sample is the
  // centre of its cell, weighted by the cell's area (the weights add up to
  // the disc's area, their centroid is its centre).
  const double s = 0.25 * h;
  const int32_t nr = std::clamp(static_cast<int32_t>(std::ceil(R / s)), 2, 64);
  // Sectors in fours: the samples are symmetric about the head's axes and
  // diagonals, as a symmetric group on a symmetric mesh is.
  const int32_t nt = 4 * std::clamp(static_cast<int32_t>(std::ceil(0.5 * std::numbers::pi * R / s)), 2, 128);
  const double dr = R / nr, dt = 2.0 * std::numbers::pi / nt;
  struct Sample {
    int32_t e;
    double xi, eta, w, x, y;
  };
  std::vector<Sample> smp;
  int32_t iters = 0;  // iterations of the last location (not used here)
  bool inside = true;  // every sample in the head's own element
  for (int32_t a = 0; a < nr; ++a) {
    const double r = (a + 0.5) * dr;
    for (int32_t b = 0; b < nt; ++b) {
      const double t = (b + 0.5) * dt;
      const double x = xh + r * std::cos(t), y = yh + r * std::sin(t);
      Sample q{0, 0.0, 0.0, r * dr * dt, x, y};
      // The head's element first: a footprint within it falls back to the
      // head's point.
      if (NATPNT(eh, x, y, q.xi, q.eta, iters)) {
        q.e = eh;
      } else {
        inside = false;
        for (size_t c = 0; c < cand.size() && q.e == 0; ++c) {
          const double* bb = &cbox[4 * c];
          if (x < bb[0] - tol || x > bb[1] + tol || y < bb[2] - tol || y > bb[3] + tol) continue;
          if (cand[c] != eh && NATPNT(cand[c], x, y, q.xi, q.eta, iters)) q.e = cand[c];
        }
      }
      // A sample beyond the plate's edge is left out: the footprint is the
      // part of the pile's section under the plate.
      if (q.e != 0) smp.push_back(q);
    }
  }
  if (inside || smp.empty()) return point();

  // The mean of the plate's displacement over the footprint, then carried
  // from the samples' centroid to the head's point as a rigid motion (the
  // centroid is the head's point unless an edge cuts the footprint), so
  // that any rigid motion of the plate reaches the head exactly.
  double W = 0.0, xc = 0.0, yc = 0.0;
  for (const Sample& q : smp) {
    W += q.w;
    xc += q.w * q.x;
    yc += q.w * q.y;
  }
  xc /= W;
  yc /= W;
  for (const Sample& q : smp) add(q.e, q.xi, q.eta, q.w / W);
  const double ox = xh - xc, oy = yh - yc;
  for (size_t k = 0; k < NODES.size(); ++k) {
    double* blk = &OP[36 * k];
    for (int32_t q = 0; q < 6; ++q) {
      blk[q] -= oy * blk[30 + q];                           // UX - theta oy
      blk[6 + q] += ox * blk[30 + q];                       // UY + theta ox
      blk[12 + q] += ox * blk[18 + q] + oy * blk[24 + q];  // UZ + slopes times the offset
    }
  }
  return true;
}

}  // namespace torva
