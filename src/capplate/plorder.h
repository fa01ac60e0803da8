// Elimination order and column structure of the kept plate factor (inside
// the plate module only; the tests reach them here).
#pragma once

#include <cstdint>
#include <vector>

namespace torva {

// Nested-dissection order of a node graph (nodes 0..M-1 at X, Y; the
// neighbours of node i at ADJ[START[i]..START[i+1]-1], itself excluded).
// A set of more than LEAF nodes is cut at a coordinate along X or along Y:
// along each direction the candidates are the distinct coordinates of its
// middle half of nodes (any below the highest when that half has none),
// and the cut kept is the one whose separator (the nodes at or below the
// cut that touch a node above it) is smallest, then the more even, then
// the one across the longer extent. So a strip of elements across a square
// cap is cut across its narrow direction, and its separators stay one
// element wide. The two sides are ordered first, the separator last; a
// leaf, a separator or a set no cut parts is taken by (x, y, number).
// Returns the nodes in elimination order.
std::vector<int32_t> PLNDIS(const std::vector<double>& X, const std::vector<double>& Y,
                            const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
                            int32_t LEAF);

// Number of values of the factor L (diagonal included) of a node graph
// eliminated in the order ORDER, every node carrying NV variables with a
// dense block among them: the symbolic factorisation the kept factor uses.
int64_t PLFILL(const std::vector<int64_t>& START, const std::vector<int32_t>& ADJ,
               const std::vector<int32_t>& ORDER, int32_t NV);

// Column structure of the node graph eliminated in ORDER: S[k] the later
// nodes (by position in the order, ascending) below node k's block of L,
// parent[k] the first of them (-1: none), nkids[k] the nodes whose parent
// k is.
struct NodeSymbolic {
  std::vector<std::vector<int32_t>> S;
  std::vector<int32_t> parent, nkids;
};
NodeSymbolic node_symbolic(const std::vector<int64_t>& start, const std::vector<int32_t>& adj,
                           const std::vector<int32_t>& order);

}  // namespace torva
