// Generated pile-head curves: stand-ins until the t-z, q-w and T-q
// generation from the soil profile is built (see generated_curves.h).
#include "curves/axial/generated_curves.h"

namespace torva {

int32_t NLSTPT = 0;

int32_t g_echotz_fail_countdown = 0, g_echotz_fail_status = 0;
int32_t g_echotq_fail_countdown = 0, g_echotq_fail_status = 0;

namespace {

constexpr int32_t kInternalStatus = 250;  // arrays too small for a branch: a fault of the caller

// The fixed artificial branch; a countdown hook that runs out fails the call.
void stand_in_branch(int32_t& countdown, int32_t status, int32_t& ISTAT, int32_t& n,
                     Array<double, 1>& v, Array<double, 1>& d) {
  n = 0;
  if (countdown > 0 && --countdown == 0) {
    ISTAT = status;
    return;
  }
  // The room is checked before anything is written.
  if (kStandInPoints > v.ubound(1) || kStandInPoints > d.ubound(1)) {
    ISTAT = kInternalStatus;
    return;
  }
  n = kStandInPoints;
  for (int32_t k = 1; k <= n; ++k) {
    v(k) = k * 1000.0;
    d(k) = k * 0.01;
  }
}

}  // namespace

void ECHOTZ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& P, Array<double, 1>& W) {
  (void)prop, (void)pass, (void)c, (void)g;
  stand_in_branch(g_echotz_fail_countdown, g_echotz_fail_status, ISTAT, n, P, W);
}

void ECHOTQ(int32_t& prop, int32_t& pass, int32_t& c, int32_t& g, int32_t& ISTAT, int32_t& n,
            Array<double, 1>& T, Array<double, 1>& R) {
  (void)prop, (void)pass, (void)c, (void)g;
  stand_in_branch(g_echotq_fail_countdown, g_echotq_fail_status, ISTAT, n, T, R);
}

}  // namespace torva
