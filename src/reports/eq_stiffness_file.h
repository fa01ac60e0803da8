// Equivalent-stiffness file of the target-deflection points: the per-pile
// blocks the solution writes, and their read-back.
#pragma once

#include <cstdint>

namespace torva {

// EQKOUT: the per-pile equivalent-stiffness blocks, on the open unit 23.
void EQKOUT();
// EQVST2: the same blocks of a pile row: axial force and axial secant
// stiffness EQKTOP(i, 1..2), the node spacing EQKTOP(i, 3), and per node
// its depth and secant soil modulus EQKNOD(i, k, 1..2), internal units.
void EQVST2();
// RDEQKS: opens the equivalent-stiffness file (unit 23), reads its
// per-pile blocks back into EKTOP1, EKAXIA, EKTORS (in space) and EKNODE
// (the larger directional modulus times the node's tributary length), and
// closes it. ISTAT (out) 38, FILERR naming the file and the record, when a
// record is missing or not what the solution writes (a file holding only
// its heading included); the tables are then not to be used.
void RDEQKS(int32_t& ISTAT);

}  // namespace torva
