// Node layout of the run: equal increments along the axis of every
// property, the spans of the per-pile tables, and the checks that every pile
// can be laid out on the profile (the layout of one pile: pile/pile_layout.h).
#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/sp.h"

namespace torva {

// HINCP(prop): increment length along the axis of a pile of property prop,
// PLEN(prop) / NINCP(prop); the cap member's property included. Set once per
// run by NODSET, before any pile pass; only read afterwards.

// Most virtual nodes (the node numbers 0, -1, -2, ... that continue a pile
// upward from a head below the top of the soil) that one pile may need: a
// pile whose head lies more than this many vertical increments below the
// top of the soil is refused on input.
inline constexpr int32_t kMaxVirtualNodes = 10000;

// A node this close to a layer top or a section boundary, in parts of the
// vertical (or axial) increment, lies on it. The accumulated depths carry a
// round-off of a few units of the last place: a node on a round layer top
// in feet (15 ft, 180 in) lies on it exactly in inches but a hair off in
// metres (4.572 m), and the layer of the node and its soil values at the
// interface would depend on the unit system.
inline constexpr double kOnBoundary = 1.0E-9;
// A tip this far below the deepest layer is still inside it (round-off of
// the accumulated node depths).
inline constexpr double kTipMargin = sp(1.0E-8f);

// pile_nodes: the nodes of pile ip (in) as laid out, NINCP of its property
// plus 1; 0 for a row that is no pile of the run or has no usable property.
// Node n is entry n of the tables by node and by table point, and slot n + 3
// of the result tables (the head at slot 4).
int32_t pile_nodes(int64_t ip);

// The rows' own spans of the per-pile tables (RowSpan, base/array.h):
// node points 1..pile_nodes(ip), and result slots 4..pile_nodes(ip) + 3.
// A row that is no laid-out pile owns the whole extent.
bool pile_node_span(int64_t ip, int32_t& first, int32_t& last);
bool pile_slot_span(int64_t ip, int32_t& first, int32_t& last);

// NODSET: sets HINCP of every property (1..NPPROP+1) and ZLAYER(NLAYER+1),
// gives the tables by pile node and result slot their rows' spans, and
// refuses a pile that cannot be laid out: one whose vertical increment is 0
// or less (length 0, or a batter of 90 degrees or more with KBATTR = 1),
// or, with layer marks, whose head lies more than kMaxVirtualNodes vertical
// increments below the top of the soil. ISTAT (out): 0, or 37 naming the group.
void NODSET(int32_t& ISTAT);

// user_curves: true when pile ip (in) takes its p-y curves from a user set
// along its whole length (the layer marks are then not formed).
bool user_curves(int32_t ip);

// vertical_increment: the vertical increment of pile ip (in) for the axial
// increment h (in): h, projected when the depths are adjusted for batter.
double vertical_increment(int32_t ip, double h);
// tip_depth: the depth of the tip of pile ip (in), accumulated node by node
// as the layout accumulates it.
double tip_depth(int32_t ip);
// check_pile_tips: before any curve is generated, refuses the first pile
// that meets the soil layers (p-y springs from the layers, or a generated
// axial or torque-rotation curve) and whose tip lies below the bottom of the
// deepest layer. ISTAT (out): unchanged, or 3 with the message of
// deepest_layer_error naming the pile group, its tip depth and that bottom.
void check_pile_tips(int32_t& ISTAT);

// deepest_layer_error: the fatal message of a member of length (in, internal
// units) whose node at depth (in) lies below the bottom of the deepest layer,
// on the results file and then the runtime file, as one unit on each; who
// (in) is the pile group, or 0 for the pile cap. The first member met is the
// one the closing lines name (DEPERR); inside a pass over the piles (on
// any thread count) it writes no shared word: the pass's caller names the
// pass's lowest failing pile after its loop (deepest_layer_name), so that
// the name does not depend on the thread timing.
void deepest_layer_error(const double& length, const int32_t& who, const double& depth);
// deepest_layer_name: after a pass over the piles, on the serial thread,
// with the code (in) of its lowest failing pile ip (in): when that code is
// a pile below the deepest layer, DEPERR := that pile at its tip depth,
// unless a member is named already.
void deepest_layer_name(int32_t ip, int32_t code);

}  // namespace torva
