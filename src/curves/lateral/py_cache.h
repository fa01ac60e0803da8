// The deflection-independent part of a pile's p-y springs, kept between the
// evaluations of one pile solve: for every node the criterion visits, the
// node's geometry, its soil values and curve constants, the criterion's
// running values after the node, and what the node adds to the layer value.
// A pile solve evaluates the springs a dozen times on the same layout and
// loading; only the first evaluation forms these, the others read them.
//
// A cache belongs to one thread's pile work area: PYGEN uses it only when
// its caller hands it one, so the report and plot modes never see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace torva {
namespace py {

// What the frame knows of the node being evaluated.
struct Node {
  int32_t n = 0;        // node number (0 or below: a virtual node above the head)
  int32_t n_first = 0;  // first node of the layer
  int32_t n_last = 0;   // last node of the layer
  int32_t pass = 2;     // 1 the pile-cap pass, 2 the ordinary pass
  double x = 0;         // vertical coordinate
  double xn = 0;        // coordinate along the pile axis
  double d = 0;         // depth below the ground line
  double z = 0;         // curve depth: d in layer 1, from the equivalent depth below
  double b = 0;         // width of the pile face
  double pf = 1, yf = 1;  // reduction factors along depth
  double h = 0;         // node spacing
};

struct CacheEntry;
// The bare curve of an entry at deflection y: p and the modulus ES before
// the pile's multipliers (p / y, or the criterion's small-deflection rule).
// Its address also tells which criterion formed the entry.
using CurveFn = void (*)(const CacheEntry& e, double y, double& p, double& es);

// One node visit of one criterion. No member has an initial value: a work
// area's entries are not touched before a solve forms them. The node, the
// criterion's Soil and its running values live in place (built by the
// frame with placement new), so the later evaluations read them where they
// are instead of copying them out.
struct CacheEntry {
  static constexpr size_t kStateBytes = 384;  // the criterion's Soil and running values
  CurveFn kind;
  int32_t L, n, pass;
  bool shallow;  // above the ground line: no curve
  bool reform;   // its lookups warned: formed afresh each time, warning again
  double inc;    // what the node adds to the layer value
  alignas(8) std::array<unsigned char, sizeof(Node)> node;  // the frame's Node
  alignas(8) std::array<unsigned char, kStateBytes> state;
};

// The visits of one layer's criterion call, as the solve's call that formed
// (or last read) them made them: entries FIRST .. FIRST+COUNT-1 in order. A
// later call of the same layer with the same node range starting at the same
// visit reads the entries in one tight loop. Valid while STAMP is the
// cache's: any entry formed over an older one moves the cache's stamp on.
struct LayerRun {
  CurveFn kind;
  uint64_t stamp;
  int32_t first, count;
  int32_t nf, nl;  // the layer's node range
  bool cap;        // the pile-cap pass ran
  double pulay;    // the layer value the call left
};

}  // namespace py

// The node visits of one pile's springs, in the order PYGEN makes them.
// BEGIN at the start of each pile solve; PYGEN restarts the visit count at
// each call. Entries past FILLED are formed by the call that reaches them.
struct PyNodeCache {
  static constexpr int32_t kVisits = 640;  // nodes, virtual nodes and cap-pass repeats
  static constexpr int32_t kLayers = 40;   // room of the soil-layer table
  int32_t ip = 0;      // pile of the entries (0: none)
  int32_t filled = 0;  // entries formed
  int32_t next = 0;    // visit count of the current PYGEN call
  uint64_t stamp = 1;  // moves on at BEGIN and whenever formed entries are replaced
  // Nodes 1..ABOVE stand above the ground line and no other does (-1: not
  // known yet, or the nodes above it are not the leading ones).
  int32_t above = -1;
  std::array<py::LayerRun, kLayers + 1> layer{};  // by layer number; stamp 0: none
  std::array<py::CacheEntry, kVisits> entry;
  static_assert(std::is_trivially_default_constructible_v<py::CacheEntry>);
  void begin(int32_t pile) {
    ip = pile;
    filled = 0;
    next = 0;
    above = -1;
    ++stamp;
  }
};

}  // namespace torva
