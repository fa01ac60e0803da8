// Section readers of the input data file, in file order. Each reads its
// header record and its records into the input tables and returns with
// ISTAT = 37 (message set) when the file is bad.
#pragma once

#include <cstdint>

namespace torva {

// Title, options and pile cap.
void read_title(int32_t& ISTAT);
void read_options(int32_t& ISTAT);
void read_pile_cap(int32_t& ISTAT);
// Load cases, combinations, distributed-load and soil-movement sets.
void read_load_cases(int32_t& ISTAT);
void read_load_combinations(int32_t& ISTAT);
void read_distributed_load_sets(int32_t& ISTAT);
void read_soil_movement_sets(int32_t& ISTAT);
// Pile groups, pile properties, cross sections, soil layers.
void read_pile_groups(int32_t& ISTAT);
void read_pile_properties(int32_t& ISTAT);
void read_cross_sections(int32_t& ISTAT);
void read_soil_layers(int32_t& ISTAT);
// Curve, profile and plot sections.
void read_py_print_list(int32_t& ISTAT);
void read_user_py_sets(int32_t& ISTAT);
void read_axial_curve_groups(int32_t& ISTAT);
void read_torsion_curve_groups(int32_t& ISTAT);
void read_user_axial_curves(int32_t& ISTAT);
void read_user_torque_curves(int32_t& ISTAT);
void read_user_mphi_sets(int32_t& ISTAT);
void read_mphi_families(int32_t& ISTAT);
void read_reduction_factors(int32_t& ISTAT);
void read_soil_movement_profile(int32_t& ISTAT);
void read_plot_selection(int32_t& ISTAT);

// Cross-checks of the references in the pile and curve sections that point
// forward in the file (a pile group's property, p-y set, reduction-factor
// set and axial and torque curves; a property section's cross section; the
// moment-curvature sets of the cross sections), made once every section has
// been read. Sets ISTAT = 37 with its message at the first dangling reference.
void check_pile_references(int32_t& ISTAT);

// Values no analysis can use, refused with ISTAT = 37 naming the section,
// the record and the value: a real beyond a million times the plausible
// magnitude of its kind (layout lengths, concentrated loads, soil values;
// non-finite values too), a pile length of 0 or less, and soil layers that
// overlap, leave a gap between them or whose bottom lies above their top.
void check_input_values(int32_t& ISTAT);
// Inputs that read well but that the analysis cannot represent, refused
// with ISTAT = 37 naming the section, the item and the value: option codes
// outside their listed values, a cap that takes part without a thickness or
// with a negative size, a plate the plate model file cannot hold (modulus
// not above 0, Poisson's ratio outside -1 to 0.5, a mesh too large, too far
// out or too fine for its fields, more cap iterations than its field holds),
// a row of fewer than one pile, a connection code other than 1 to 3, a pile
// inclined more than 60 degrees from the vertical, a closure tolerance
// above 1, section values outside their physical range (a Young's modulus
// below any pile material among them), a soil code outside 1 to 14, a
// layer of no thickness, and a clay or rock layer without the strength its
// criterion needs (or an elastic subgrade's stress transfer below it).
void check_input_limits(int32_t& ISTAT);
// Warnings in the runtime and echo files for a pile inclined more than 30
// degrees from the vertical and for a two-dimensional row of several piles
// at spacing 0 (the run goes on).
void warn_steep_batters_and_rows();
// Warnings in the runtime and echo files for inputs that are read but do
// not act as typed: a gap or an overlap between the sections of a pile
// property, a rotational-spring head whose spring is 0 (it acts pinned),
// pushover factors of a case whose pushover switch is off (the run goes on).
void warn_doubtful_inputs();
// A warning in the runtime and echo files for each two pile groups whose
// heads and axes coincide (the run goes on).
void warn_coincident_piles();

// Clear the input tables of a group of sections (every run starts from the
// documented defaults, never from the previous run's values).
void clear_option_tables();
void clear_load_tables();
void clear_pile_tables();
void clear_curve_tables();

}  // namespace torva
