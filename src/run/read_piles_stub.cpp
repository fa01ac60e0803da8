// TEMPORARY stand-in for the pile, soil and curve section readers (owned by
// another input engineer): they read nothing. Removed at merge.
#include "run/read_sections.h"
#include "run/tables_piles.h"

namespace torva {

int32_t NCROSS = 0;

void read_pile_groups(int32_t& ISTAT) {}
void read_pile_properties(int32_t& ISTAT) {}
void read_cross_sections(int32_t& ISTAT) {}
void read_soil_layers(int32_t& ISTAT) {}
void read_py_print_list(int32_t& ISTAT) {}
void read_user_py_sets(int32_t& ISTAT) {}
void read_axial_curve_groups(int32_t& ISTAT) {}
void read_torsion_curve_groups(int32_t& ISTAT) {}
void read_user_axial_curves(int32_t& ISTAT) {}
void read_user_torque_curves(int32_t& ISTAT) {}
void read_user_mphi_sets(int32_t& ISTAT) {}
void read_mphi_families(int32_t& ISTAT) {}
void read_reduction_factors(int32_t& ISTAT) {}
void read_soil_movement_profile(int32_t& ISTAT) {}
void read_plot_selection(int32_t& ISTAT) {}
void clear_pile_tables() { NCROSS = 0; }
void clear_curve_tables() {}

}  // namespace torva
