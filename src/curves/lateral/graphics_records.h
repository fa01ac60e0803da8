// Records of the graphics data file, one writer for its text form and its
// unformatted form (KBINPL non-zero): every block writer of the file, the
// p-y, profile, axial and torsion blocks alike, writes through these. Text
// records are fixed-column lines; unformatted records hold the same items
// in the same order, integers as 32-bit and reals as 64-bit values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace torva::gdf {

// H: file or block header, three integers (3I10).
void header(int32_t a, int32_t b, int32_t c);
// C: station k at coordinate x (I10, F10.4).
void station(int32_t k, double x);
// K: curve header, three integers (3I10).
void curve(int32_t a, int32_t b, int32_t c);
// The same with two integers (the axial and torsion blocks): two fields of
// the 3I10 line, two integers in the unformatted record.
void curve(int32_t a, int32_t b);
// P: point k of a curve, deflection and force (I10, then 1X,G15.8 per value
// under a scale factor of 1).
void point(int32_t k, double y, double f);
// R: row of one to six reals (10X, then 1X,G15.8 per value).
void row(std::initializer_list<double> v);
void row(std::span<const double> v);

}  // namespace torva::gdf
