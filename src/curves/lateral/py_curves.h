// Lateral soil springs (p-y curves) of one pile: the dispatcher PYGEN, the
// criterion routines it calls by soil code, the equivalent depth in layered
// soil and the reduction factors along depth, with the mode words of the
// print and plot modes.
//
// Adding a criterion: write its curve as a criterion type in its own file
// (see py_frame.h for what a criterion supplies, soft_clay.cpp for an
// example), declare its routine below and put it into the soil-code table
// of py_curves.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/array.h"
#include "base/fixed_vec.h"

namespace torva {

struct PyNodeCache;

// A caller's node array: element n holds node n (n = 1..NINCP+1); element 0
// is never read or written. Every caller gives room for at least 208 nodes.
using NodeArray = std::span<double>;
using ConstNodeArray = std::span<const double>;
// Room of a node array that a caller of PYGEN holds privately.
inline constexpr size_t kNodeRoom = 209;

// Mode words of the generated-curve report (print mode) and the graphics
// writer (plot mode); 0 during every analysis. KPRTPY and KPLTMD are set on
// the serial thread and hold for a whole pass; the rest describe the request
// or node a thread is sampling, so each thread has its own (the graphics
// blocks of the piles are written on a team).
extern int32_t KPRTPY;  // 1 while curves are sampled for the report or the plot
extern int32_t KPLTMD;  // 0 the report, 1 the plotted curves
extern thread_local int32_t NPRQY;  // deflections to sample (0: the criterion's 17 standard ones)
extern thread_local int32_t IPRQ;   // current print request (row of PYCPRT)
inline constexpr int32_t kPlotPoints = 25;
// Plot mode: deflection and reaction of point k.
extern thread_local FixedVec<double, kPlotPoints> PLTY, PLTP;
extern thread_local int32_t KPLFAM;  // plot mode: curve family of the node just evaluated
extern thread_local int32_t KPYWR;   // plot mode: 1 when that node lies at least 1.0E-6 below the ground line
extern thread_local double PLDEP;    // plot mode: depth of that node below the ground line

// PYYSTR: how the y-multiplier YFAC reaches the springs of pile ip (in),
// nodes 1..nodes (in): STR (out, by node) 1 where it stretches the
// deflection the curve is read at, ES = PFAC p(y / YFAC) / y (liquefied sand
// without soil movement; MOVEMENT (in): the pile has one), so that at a
// fixed deflection ES changes with YFAC by -(ES + y dES/dy) / YFAC; 0 where
// it divides the modulus, ES = PFAC p(y) / (y YFAC), a change of -ES / YFAC
// (every other criterion and the user curves). The layers are taken as
// PYGEN takes them.
void PYYSTR(const int32_t& ip, const int32_t& nodes, bool movement, NodeArray STR);

// PYREST: the rest step of the embedded cap's passive force (1.0E-11 in,
// or that length in m: the cap's translation step of its first iterations):
// at rest the force jumps from 0 to its full value and is differenced over
// this lateral movement, so the cap pass of each pile also reads its
// resistance this far past its head deflection (PUGR). No status.
double PYREST();

// PYGEN: springs of pile ip (in) of property prop (in) at every node:
// ES (out) secant modulus, PR (out) signed soil reaction, PSM (out) modulus
// times the soil movement, from the deflections Y and movements SMA, SMB
// (in); multipliers of pile ipf (in). ISTAT (in/out): codes of the soil
// lookups (22, 23, ...) and of the criteria; springs above the ground line
// are cleared only when it stays 0. CACHE (in-out, optional): the node
// cache of a pile solve (py_cache.h); an analysis call then forms each
// node's soil values and curve constants only once per solve.
void PYGEN(const int32_t& prop, int32_t& ISTAT, const int32_t& ip, const int32_t& ipf,
           ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB, NodeArray PSM,
           NodeArray PR, PyNodeCache* cache = nullptr);
// PYFORM: the bare curve of every node the cache holds, at the deflection
// Y(n) of its node: p and p / y with the parameters ready, nothing of the
// frame; ES(n) (out) of the last entry of node n. For measuring the frame
// against its formulas.
void PYFORM(const PyNodeCache& cache, ConstNodeArray Y, NodeArray ES);

// PYPRNT: the generated p-y curves report (echo file) of the print
// requests, with their numeric copy on the plot output file; a request that
// cannot be generated is reported with its reason. Leaves KPRTPY at 1 and
// node 1 and the layer marks of each requested pile at its last request.
// ISTAT (in/out): passed to PYGEN; not tested between requests.
void PYPRNT(int32_t& ISTAT);
// WRPROF: the profile block of pile ip (in) on the graphics data file.
void WRPROF(const int32_t& ip);
// WRPY: the p-y block of pile ip (in) on the graphics data file: at every
// station the half-segment curves of the segments beside it, summed.
// ISTAT (in/out): passed to PYGEN; not tested. Sets the plot mode's run
// words (every layer, KPRTPY = 1) when they are not set yet: a caller
// that runs the piles on a team sets them before (WRPYMD).
void WRPY(const int32_t& ip, int32_t& ISTAT);
// WRPYMD: the run words WRPY samples under (NLAYER of every layer,
// KPRTPY = 1). Serial code only.
void WRPYMD();

// Criterion routines: the nodes of pile ip in layer L; arguments as PYGEN.
using PyCriterionFn = void (*)(const int32_t& prop, const int32_t& L, int32_t& ISTAT,
                               const int32_t& ip, const int32_t& ipf, ConstNodeArray Y,
                               NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB,
                               NodeArray PSM, NodeArray PR);
// Soft clay (codes 1, and any code outside 1..14), with user J (13), and
// modified with an initial k (14).
void PYSCLY(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYSCJ(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
           const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
           ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYMSCK(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
// Stiff clay with free water (2); without free water (3), and with an
// initial k (10).
void PYSCFW(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYSCNW(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYSCWK(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
// Sand (4); the offshore sand curve (8), ISTAT 30 for a zero friction angle
// below a layer's first node; silt (7), ISTAT 28 for a zero friction angle
// below a layer's first node, 29 for one below about 1.0E-5 at any node.
void PYSAND(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYAPIS(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYSILT(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
// Elastic subgrade (12), weak rock (9, status 21 for a zero strength below
// a layer's first node), vuggy limestone (6), liquefied sand (11).
void PYELAS(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYWROK(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYVLIM(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
void PYLIQS(const int32_t& prop, const int32_t& L, int32_t& ISTAT, const int32_t& ip,
            const int32_t& ipf, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
            ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
// User p-y curves of set |KPYSET(ip)| (tables PYGNC, PYGNP, PYGY, PYGP).
// PYUSER: springs of every node n of pile ip (in) instead of PYGEN, for a
// group with a user set; Y (in) and ES (out) at element n + 3, SMA, SMB
// (in), PSM, PR (out) at element n; XGS(ip) is left below node 1. Only
// nodes at or below the ground line XHEAD + XGOFF have springs (ES = 0
// above it); the curves are read at XHEAD + the distance along the pile.
// PYUINT: the nodes of pile ip in layer L of soil code 5, arguments as a
// criterion's without the status word. Both return the code of their own
// call: 5 when the set ends above a node (the later nodes untouched), else
// 0; neither writes a file nor sets the failure word, so that a pile's
// solution never depends on another pile's failure. The caller hands a
// non-zero code to PYUWRN.
int32_t PYUSER(const int32_t& ip, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA,
               ConstNodeArray SMB, NodeArray PSM, NodeArray PR);
int32_t PYUINT(const int32_t& prop, const int32_t& L, const int32_t& ip, const int32_t& ipf,
               ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB,
               NodeArray PSM, NodeArray PR);
// PYUSLK: for pile ip (in) on user curves, read as PYUSER reads them at
// the deflections Y (in, element n + 3) and soil movements SMA, SMB (in,
// element n): ES (out, element n + 3) at each node in its curves' slack (no
// resistance at its deflection y, some further out) the chord of each
// curve from (y, 0) to its first point with resistance, taken between the
// two curves and scaled as PYUSER takes ES; 0 at a node that resists or
// has no soil. Returns 5 as PYUSER does.
int32_t PYUSLK(const int32_t& ip, ConstNodeArray Y, NodeArray ES, ConstNodeArray SMA, ConstNodeArray SMB);
// PYUWRN: what a PYUSER or PYUINT call of pile ip that returned CODE (not
// 0) leaves: the message on the results and runtime files among the pile's
// own lines (in pile order after a pass) and the code through PILFL.
void PYUWRN(const int32_t& ip, const int32_t& code);
// The criterion routine of soil code (the soft clay one outside 1..14).
PyCriterionFn py_criterion(int32_t code);

// PYFCHK: refuses a y-multiplier of 0 or less that the analysis would use
// (a Table D Y-FACTOR when KPMULT is not 1 or 3; a reduction-factor
// Y-FACTOR when KRFDEP = 1). ISTAT (out): 37 naming the group, or the set
// and point.
void PYFCHK(int32_t& ISTAT);

// EQDEPT: equivalent depth below the ground line of the top of layer L of
// pile ip in the layer's own soil, from the integrated resistance PULAY of
// the layers above; stored into EQDLAY(ip, L, loading). All in: ip, L, prop,
// the width b, cohesions c and ca, unit weight gam, angles phi, alpha, beta
// (radians), k0, ka, t2 = tan^2 beta, node depth xn, J factor cj and the
// depth ratios aux of the coefficient table. Sets no status: a layer whose
// strength gives no finite depth gets the true depth of its top.
void EQDEPT(const int32_t& ip, const int32_t& L, const int32_t& prop, const double& b,
            const double& c, const double& ca, const double& gam, const double& phi,
            const double& alpha, const double& beta, const double& k0, const double& ka,
            const double& t2, const double& xn, const double& cj,
            const std::array<double, 10>& aux);

// Slot of EQDLAY for the loading KSTATC: an equivalent depth depends on it.
int32_t eqd_slot();

// RFDEPT: P-FACTOR pf and Y-FACTOR yf (out) of pile ip (in) at the vertical
// coordinate x (in) from its reduction-factor set iset (out, KRFSET(ip));
// 1.0 and 1.0 without a set, outside the set's depths, or for a set of no points.
void RFDEPT(const int32_t& ip, int32_t& iset, const double& x, double& pf, double& yf);

}  // namespace torva
