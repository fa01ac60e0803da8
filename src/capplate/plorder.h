// Elimination order and column structure of the kept plate factor (inside
// the plate module only; the tests reach them here).
#pragma once

#include <cstdint>
#include <vector>

namespace torva {

// Nested-dissection order of a node graph (nodes 0..M-1 at X, Y; the
// neighbours of node i at ADJ[START[i]..START[i+1]-1], itself excluded).
// A set of more than LEAF nodes is cut across its longer extent, at the
// coordinate near its middle whose separator (the nodes on the low side
// that touch the high side) is smallest; the two sides are ordered first,
// the separator last. A leaf or separator is taken by (x, y, number).
// Returns the nodes in elimination order.
std::vector<int32_t> PLNDIS(const std::vector<double>& X, const std::vector<double>& Y,
                            const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
                            int32_t LEAF);

// Number of values of the factor L (diagonal included) of a node graph
// eliminated in the order ORDER, every node carrying NV variables with a
// dense block among them: the symbolic factorisation the kept factor uses.
int64_t PLFILL(const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
               const std::vector<int32_t>& ORDER, int32_t NV);

}  // namespace torva
