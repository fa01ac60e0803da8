// READIN: the input data file reader. Sections are read in file order; the
// optional ones only when the options (or the cross-section count) ask for
// them. Every count is checked against its table where it is read, and the
// references between the load sections once the whole file is read.
#include "base/sp.h"
#include "run/banner.h"
#include "run/input.h"
#include "run/input_section.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {

// READIN: reads the input data file (unit 15, open) into the input tables,
// writes the title block and one "READING" line per section to the runtime
// file and opens the graphics data file.
// ISTAT (in-out): 0 on entry; 0 on return, or 37 with its message when a
// record cannot be read, a count exceeds its table, a
// reference names nothing that the file defines, or NDIMEN is not 2 or 3.
void READIN(int32_t& ISTAT) {
  // Each run starts from the documented defaults, not from the last run's
  // values: a slash or an empty item keeps the default.
  clear_option_tables();
  clear_load_tables();
  clear_pile_tables();
  clear_curve_tables();

  write_banners();
  InputSection::start_file();

  CEND = "END ";
  // Held in single precision until the pile-group step of the echo sets pi.
  PI = sp(3.14159f);
  EPS5 = 1.0E-5;
  TOLTHN = 1.0E-6;
  EPSZ = 1.0E-14;
  // Closely-spaced-pile factors: no reduction unless the echo estimates one.
  for (Array<double, 1>* f : {&PFAC, &YFAC, &PFACZ, &YFACZ, &PFACY0, &YFACY0}) f->fill(1.0);
  PMOVY = PMOVZ = 1.0;

  read_title(ISTAT);
  if (ISTAT == 0) read_options(ISTAT);
  if (ISTAT == 0) read_pile_cap(ISTAT);
  if (ISTAT == 0) read_load_cases(ISTAT);
  if (ISTAT == 0) read_load_combinations(ISTAT);
  if (ISTAT == 0) read_distributed_load_sets(ISTAT);
  if (ISTAT == 0) read_soil_movement_sets(ISTAT);
  if (ISTAT == 0) read_pile_groups(ISTAT);
  if (ISTAT == 0) read_pile_properties(ISTAT);
  if (ISTAT == 0) read_cross_sections(ISTAT);
  // Every later section's presence is known now: the file ends with the
  // last of those below that is read.
  InputSection::set_last_section(KPLOT == 1    ? "PLOT SELECTION"
                                 : KOPT22 == 1 ? "SOIL-MOVEMENT PROFILE"
                                 : KRFDEP == 1 ? "REDUCTION FACTORS"
                                 : NCROSS > 0  ? "MOMENT-CURVATURE FAMILY 2"
                                               : "USER MOMENT-CURVATURE SETS");
  if (ISTAT == 0) read_soil_layers(ISTAT);
  if (ISTAT == 0 && IPAR44 == 1) read_py_print_list(ISTAT);
  if (ISTAT == 0 && KOPT5 == 1) read_user_py_sets(ISTAT);
  if (ISTAT == 0) read_axial_curve_groups(ISTAT);
  if (ISTAT == 0 && NDIMEN == 3) read_torsion_curve_groups(ISTAT);
  if (ISTAT == 0 && KALDUS == 1) read_user_axial_curves(ISTAT);
  if (ISTAT == 0 && KOPT7 == 1) read_user_torque_curves(ISTAT);
  if (ISTAT == 0) read_user_mphi_sets(ISTAT);
  // The moment-curvature families belong to the nonlinear cross sections.
  if (ISTAT == 0 && NCROSS > 0) read_mphi_families(ISTAT);
  if (ISTAT == 0 && KRFDEP == 1) read_reduction_factors(ISTAT);
  NSMPT = 0;
  if (ISTAT == 0 && KOPT22 == 1) read_soil_movement_profile(ISTAT);
  if (ISTAT == 0 && KPLOT == 1) read_plot_selection(ISTAT);
  // References into sections read later than the record that makes them.
  if (ISTAT == 0) check_load_references(ISTAT);
  if (ISTAT == 0) check_pile_references(ISTAT);
  if (ISTAT == 0) check_load_line_piles(ISTAT);
  if (ISTAT == 0) check_input_values(ISTAT);
  if (ISTAT == 0) check_input_limits(ISTAT);
  if (ISTAT == 0) warn_coincident_piles();
  if (ISTAT == 0) warn_steep_batters_and_rows();
  if (ISTAT == 0) warn_doubtful_inputs();
  // Records after the last section read are never read.
}

}  // namespace torva
