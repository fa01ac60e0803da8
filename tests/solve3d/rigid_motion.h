// The motion of a point of a rigid cap.
#pragma once

namespace torva::test {

// c = a x b.
inline void cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Displacement at P of the cap displacement u at the origin.
inline void rigid(const double* u, const double* P, double* w) {
  double c[3];
  cross(u + 3, P, c);
  for (int i = 0; i < 3; ++i) w[i] = u[i] + c[i], w[i + 3] = u[i + 3];
}

}  // namespace torva::test
