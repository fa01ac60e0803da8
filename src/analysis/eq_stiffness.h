// Equivalent-stiffness file of the target-deflection points: the per-pile
// blocks written after the cap matrix, and the read-back of the blocks.
#pragma once

namespace torva {

// EQKOUT: the per-pile equivalent-stiffness blocks, on the open unit 23.
void EQKOUT();

}  // namespace torva
