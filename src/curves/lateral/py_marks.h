// Node and layer marks of the generated-curve report and the graphics
// writer: one node of a pile put at a chosen depth, evaluated alone.
#pragma once

#include <cstdint>

namespace torva::py {

// Node 1 of pile ip moved to the vertical coordinate d, node 2 with it (the
// axial coordinates too when with_axis), and the layer holding d marked as
// the one layer to evaluate, at node 1 (KLAYP2 marks it and every layer below).
void place_node(int32_t ip, double d, bool with_axis);
void mark_layer(int32_t ip, double d);

}  // namespace torva::py
