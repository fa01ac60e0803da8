// Curve step of the input echo (it also generates the pile-head curves the
// groups ask for) and the checks of its curves after the echo.
#pragma once

#include <cstdint>

namespace torva {

// Generated p-y curves to print, Tables G, H and I with the generated pile-head curves.
void echo_curve_tables(int32_t& ISTAT);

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

}  // namespace torva
