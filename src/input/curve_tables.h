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

// Empties the tables above (the start of every build).
void clear_user_curve_tables();

}  // namespace torva
