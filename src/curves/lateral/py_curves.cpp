// PYGEN: the lateral springs of one pile, layer by layer through the
// criterion of each layer's soil code; the mode words of the print and plot
// modes; the echo check of the y-multipliers.
#include "curves/lateral/py_curves.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "curves/lateral/py_frame.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/node_layout.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"

namespace torva {

int32_t KPRTPY = 0, KPLTMD = 0;
thread_local int32_t NPRQY = 0, IPRQ = 0, KPLFAM = 0, KPYWR = 0;
thread_local FixedVec<double, kPlotPoints> PLTY, PLTP;
thread_local double PLDEP = 0.0;

namespace {

// The user-curve interpolation of a code-5 layer sets no status: a set too
// short for the pile is the pile's failure code, not the criterion's.
void PYUIN5(const int32_t& prop, const int32_t& L, int32_t&, const int32_t& ip, const int32_t& ipf,
            ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB, NodeArray PSM,
            NodeArray PR) {
  PYUWRN(ip, PYUINT(prop, L, ip, ipf, Y, ES, SMA, SMB, PSM, PR));
}

// The criterion of each soil code 1..14.
const PyCriterionFn kCriteria[15] = {
    nullptr,
    PYSCLY,  // 1 soft clay
    PYSCFW,  // 2 stiff clay with free water
    PYSCNW,  // 3 stiff clay without free water
    PYSAND,  // 4 sand
    PYUIN5,  // 5 user-defined curves
    PYVLIM,  // 6 vuggy limestone
    PYSILT,  // 7 silt
    PYAPIS,  // 8 API sand
    PYWROK,  // 9 weak rock
    PYSCWK,  // 10 stiff clay without free water, with initial k
    PYLIQS,  // 11 liquefied sand
    PYELAS,  // 12 elastic subgrade
    PYSCJ,   // 13 soft clay with user J
    PYMSCK,  // 14 modified soft clay with initial k
};

}  // namespace

PyCriterionFn py_criterion(int32_t code) {
  return code >= 1 && code <= 14 ? kCriteria[code] : PYSCLY;
}

void PYGEN(const int32_t& prop, int32_t& ISTAT, const int32_t& ip, const int32_t& ipf,
           ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB, NodeArray PSM,
           NodeArray PR, PyNodeCache* cache) {
  // The criteria of this call see the cache; a call without one leaves
  // the thread's criteria without it.
  struct Scope {
    PyNodeCache* prev;
    explicit Scope(PyNodeCache* c) : prev(py::t_cache) {
      py::t_cache = c;
      if (c != nullptr) c->next = 0;
    }
    ~Scope() { py::t_cache = prev; }
  } scope(cache);
  const int32_t nodes = NINCP(prop) + 1;
  if (IPAR44 == 0 || IPAR44 == 1) XGS(ip) = XHEAD(ip) + XGOFF(ip);
  for (int32_t L = 1; L <= NLAYER; ++L) {
    const bool take = IPAR44 == 1 ? KLAYPL(ip, L) != 0 : (KLAYPL(ip, L) != 0 || KLAYP2(ip, L) != 0);
    if (!take) continue;
    const int32_t p = prop;  // the criterion's own copy
    py_criterion(KSOIL(L))(p, L, ISTAT, ip, ipf, Y, ES, SMA, SMB, PSM, PR);
  }
  if (ISTAT != 0) return;
  // Springs above the ground line are cleared; a node on it keeps its own.
  // Which nodes those are depends on the pile's layout only: a pile solve's
  // later calls clear the leading nodes its first call found.
  const double xgs = XGS(ip);
  const bool cached = cache != nullptr && cache->ip == ip && KPRTPY == 0 && IPAR44 == 0;
  if (cached && cache->above >= 0) {
    for (int32_t n = 1; n <= cache->above; ++n) ES[static_cast<size_t>(n)] = 0.0;
  } else {
    int32_t above = 0;
    bool leading = true;
    for (int32_t n = 1; n <= nodes; ++n) {
      if (xgs > XDEPTH(ip, n)) {
        ES[static_cast<size_t>(n)] = 0.0;
        if (above == n - 1)
          above = n;
        else
          leading = false;
      }
    }
    if (cached) cache->above = leading ? above : -1;
  }
  XGS(ip) = XGS(ip) - XDEPTH(ip, 1);
}

void PYYSTR(const int32_t& ip, const int32_t& nodes, bool movement, NodeArray STR) {
  for (int32_t n = 1; n <= nodes; ++n) STR[static_cast<size_t>(n)] = 0.0;
  if (movement || user_curves(ip)) return;
  // A node on a layer boundary keeps the spring of the later layer.
  for (int32_t L = 1; L <= NLAYER; ++L) {
    const bool take = IPAR44 == 1 ? KLAYPL(ip, L) != 0 : (KLAYPL(ip, L) != 0 || KLAYP2(ip, L) != 0);
    if (!take) continue;
    const double v = py_criterion(KSOIL(L)) == &PYLIQS ? 1.0 : 0.0;
    for (int32_t n = std::max(KLAYPL(ip, L), 1); n <= std::min(KLAYP2(ip, L), nodes); ++n)
      STR[static_cast<size_t>(n)] = v;
  }
}

void PYFORM(const PyNodeCache& cache, ConstNodeArray Y, NodeArray ES) {
  for (int32_t i = 0; i < cache.filled; ++i) {
    const py::CacheEntry& e = cache.entry[static_cast<size_t>(i)];
    if (e.shallow || e.n < 1) continue;
    const size_t n = static_cast<size_t>(e.n);
    double p = 0.0;
    e.kind(e, std::fabs(Y[n]), p, ES[n]);
  }
}

void PYFCHK(int32_t& ISTAT) {
  if (KPMULT != 1 && KPMULT != 3) {
    for (int32_t i = 1; i <= NPILES; ++i) {
      const std::string group = "PILE GROUP " + std::to_string(i);
      if (!(YFAC(i) > 0.0)) {
        input_error(ISTAT, group + ": Y-FACTOR" + (NDIMEN != 2 ? " ALONG Y" : "") +
                               " MUST BE GREATER THAN 0");
        return;
      }
      if (NDIMEN != 2 && !(YFACZ(i) > 0.0)) {
        input_error(ISTAT, group + ": Y-FACTOR ALONG Z MUST BE GREATER THAN 0");
        return;
      }
    }
  }
  if (KRFDEP != 1) return;
  for (int32_t s = 1; s <= NRFLS; ++s)
    for (int32_t k = 1; k <= RFLNP(s); ++k)
      if (!(RFLYF(s, k) > 0.0)) {
        input_error(ISTAT, "REDUCTION-FACTOR SET " + std::to_string(s) + " POINT " +
                               std::to_string(k) + ": Y-FACTOR MUST BE GREATER THAN 0");
        return;
      }
}

}  // namespace torva
