// Layout of one pile: the coordinates and vertical depths of its nodes and
// the first and last node of every soil layer, which the p-y criteria read.
// Runs inside the parallel pile passes: it writes only the rows of its own
// pile; the values shared by many piles (HINCP, the sentinel layer top) are
// set once by NODSET (input/node_layout.h) before the first pass.
#pragma once

#include <cstdint>

namespace torva {

// NODE: lays out pile ip (in): XNODE, XDEPTH of nodes 1..NINCP+1 and, unless
// the pile is on user p-y curves or there are no layers, KLAYPL/KLAYP2 of
// layers 1..NLAYER. ISTAT (out): 0, or 3 when a node after the head lies
// below the deepest layer (message on the results and runtime files).
void NODE(const int32_t& ip, int32_t& ISTAT);

// NODLAY: the layout of NODE, shared by the layouts in space and in the
// plane; false when a node after the head lies below the deepest layer
// (message written, the later nodes and the last-node marks not set). Each
// caller turns that into its own status.
bool NODLAY(const int32_t& ip);

}  // namespace torva
