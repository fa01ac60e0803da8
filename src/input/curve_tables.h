// Curve tables that the echo builds from the curve sections of the input and
// that the analysis reads: the user p-y sets (read by the user p-y curves),
// the user axial load-displacement and torque-rotation curves (read by the
// axial and torsional pile response). The generated pile-head curves go into
// the run tables NPLSC/LSLOAD/LSDISP and NPTRC/TRMOM/TRROT (run/tables.h).
// All values in internal units. Rebuilt by every run's echo.
#pragma once

#include <cstdint>

#include "run/tables_echo_curves.h"

namespace torva {

// ECHOIN step after Table J: Tables J1 (reduction factors along depth) and
// J2 (soil-movement profile). Sets no status.
void echo_depth_tables(int32_t& ISTAT);

// After the echo: every pile group must have an axial curve the pile
// response can read: a user curve of the input or a generated curve of the
// list, of two points or more with increasing displacements. ISTAT := 37,
// naming the group and the curve, for the first that has none.
void check_axial_curves(int32_t& ISTAT);
// The same for the torque-rotation curves of a three-dimensional run
// (rotations in place of displacements); nothing in two dimensions.
void check_torque_curves(int32_t& ISTAT);
// When plot data are asked for, every pile's property must allow the plot
// curves: a driven pile or a drilled shaft with positive diameters at head
// and tip (and at the top of its last section). ISTAT := 37 naming the
// group and the property for the first that does not.
void check_plot_piles(int32_t& ISTAT);

// Empties the tables above (the start of every build).
void clear_user_curve_tables();

}  // namespace torva
