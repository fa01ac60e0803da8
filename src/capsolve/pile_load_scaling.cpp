// Step scaling of the loads along the piles: the solution keeps a copy of the
// full nodal tables and rewrites the working tables as a fraction of it; a
// pushover point scales the freshly built tables once in place.
#include <atomic>
#include <cmath>
#include <cstdint>

#include "capsolve/pile_load_scaling.h"
#include "input/node_layout.h"
#include "pile/teams.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

// Every pile's own points, one per node: the tables hold nothing beyond.
template <class Op>
void each_point(Op op) {
  each_pile_on_team(NPILES, [&op](int32_t ip) {
    const int32_t n = pile_nodes(ip);
    for (int32_t j = 1; j <= n; ++j) op(ip, j);
  });
}

}  // namespace

void DLSAVE() {
  each_point([](int32_t ip, int32_t j) {
    DLBAK2(ip, j) = DLVALY(ip, j);
    DLBAK1(ip, j) = DLVALZ(ip, j);
  });
}

void DSSAVE(int32_t& flag) {
  std::atomic<bool> moves = false;
  each_point([&moves](int32_t ip, int32_t j) {
    SMBAK2(ip, j) = SMVALY(ip, j);
    SMBAK1(ip, j) = SMVALZ(ip, j);
    if (std::fabs(SMBAK2(ip, j)) > 0.0 || std::fabs(SMBAK1(ip, j)) > 0.0)
      moves.store(true, std::memory_order_relaxed);
  });
  flag = moves.load() ? 1 : 0;
}

void DLSCAL(const double& f) {
  each_point([f](int32_t ip, int32_t j) {
    DLVALY(ip, j) = DLBAK2(ip, j) * f;
    DLVALZ(ip, j) = DLBAK1(ip, j) * f;
  });
}

void DSSCAL(const double& f) {
  each_point([f](int32_t ip, int32_t j) {
    SMVALY(ip, j) = SMBAK2(ip, j) * f;
    SMVALZ(ip, j) = SMBAK1(ip, j) * f;
  });
}

void SCLTB1(const double& f) {
  each_point([f](int32_t ip, int32_t j) {
    DLVALY(ip, j) *= f;
    DLVALZ(ip, j) *= f;
  });
}

void SCLTB2(const double& f) {
  each_point([f](int32_t ip, int32_t j) {
    SMVALY(ip, j) *= f;
    SMVALZ(ip, j) *= f;
  });
}

bool PLSTEP(int32_t ksoil) {
  if (ksoil != 0 || NSMPT > 0) return true;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t n = pile_nodes(ip);
    for (int32_t j = 1; j <= n; ++j)
      if (DLBAK2(ip, j) != 0.0 || DLBAK1(ip, j) != 0.0) return true;
  }
  return false;
}

}  // namespace torva
