// Steps of the input echo that build the derived tables of one part of the
// input and write its tables to the echo file, in the order ECHOIN calls them.
#pragma once

#include <cstdint>

namespace torva {

// Pile groups: unpacks the input rows, appends the cap member, writes Table D
// and converts the angles to radians. Sets no status.
void echo_pile_groups(int32_t& ISTAT);
// Table E: the pile properties and their sections.
void echo_table_e();
// Cross sections and their properties (within Table E).
void echo_cross_sections(int32_t& ISTAT);
// Moment-curvature sets (Table J), then Tables J1 and J2 (reduction factors
// along depth, soil-movement profile).
void echo_mphi_sets(int32_t& ISTAT);
// Step after Table J: Tables J1 (reduction factors along depth) and J2
// (soil-movement profile). Sets no status.
void echo_depth_tables(int32_t& ISTAT);

}  // namespace torva
