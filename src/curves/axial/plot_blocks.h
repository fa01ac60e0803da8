// Axial (t-z and q-w) and torsion (T-q) blocks of the graphics data file.
#pragma once

#include <cstdint>

namespace torva {

// WRTZQW: the axial curve block of pile ip (in); WRTTQ: its torsion block
// (three-dimensional runs). ISTAT (in/out) is the run's status word.
// Stand-ins until the axial curves exist: they write nothing.
void WRTZQW(const int32_t& ip, int32_t& ISTAT);
void WRTTQ(const int32_t& ip, int32_t& ISTAT);

}  // namespace torva
