// Unit labels of the reports (UNITLB) and the heading cells of the result
// columns along a pile (COLLAB). Both are set once per run, right after the
// options record is read, and only read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "run/tables.h"

namespace torva {

// UNITLB: one 52-character block of fixed pieces; a piece is named by its
// first and last position (1-based, inclusive).
inline constexpr int32_t kUnitLabelWidth = 52;
extern std::string UNITLB;

struct LabelPiece {
  int32_t first;
  int32_t last;
};
inline constexpr LabelPiece kLabDeflection{1, 3};      // small length (deflection)
inline constexpr LabelPiece kLabForce{4, 7};           // force
inline constexpr LabelPiece kLabLength{8, 9};          // length inside compound units
inline constexpr LabelPiece kLabForceC{10, 12};        // force inside compound units
inline constexpr LabelPiece kLabDivide{13, 13};        // "/"
inline constexpr LabelPiece kLabProduct{14, 14};       // "-"
inline constexpr LabelPiece kLabPower{15, 16};         // "**"
inline constexpr LabelPiece kLabExp2{17, 17};          // "2"
inline constexpr LabelPiece kLabExp3{18, 18};          // "3"
inline constexpr LabelPiece kLabExp4{21, 21};          // "4"
inline constexpr LabelPiece kLabRadian{22, 24};        // "RAD"
inline constexpr LabelPiece kLabDegree{25, 27};        // "DEG"
inline constexpr LabelPiece kLabCaret{28, 28};         // "^"
inline constexpr LabelPiece kLabStress{29, 32};        // stress
inline constexpr LabelPiece kLabStar{35, 35};          // "*"
inline constexpr LabelPiece kLabLayout{36, 38};        // pile-layout length
inline constexpr LabelPiece kLabSection{39, 41};       // section dimension
inline constexpr LabelPiece kLabLayoutShort{42, 43};   // pile-layout length, 2 characters
inline constexpr LabelPiece kLabSectionShort{44, 45};  // section dimension, 2 characters
inline constexpr LabelPiece kLabReportForce{46, 49};   // report force (kips option)
inline constexpr LabelPiece kLabReportForceC{50, 52};  // report force inside compound units

// The piece of UNITLB at p.
std::string_view unit_label(LabelPiece p);

// COLLAB: three heading rows (quantity, direction, unit) of 29 ten-character
// cells, one per result column, and the lead pieces of the first table column.
inline constexpr int32_t kHeadingRows = 3;
struct ColumnLabels {
  std::array<std::array<std::string, kResultColumns>, kHeadingRows> cells;
  // Depth column: "     x    ", ten blanks, the short layout length label
  // centred ("    FT    "), ten "*".
  std::array<std::string, 4> lead10;
  // Pile column: " PILE ", six blanks, " x(" length label ")", six "*".
  std::array<std::string, 4> lead6;

  // Cell of heading row r (1..3) and column c (1..29).
  const std::string& operator()(int32_t r, int32_t c) const;
  std::string& operator()(int32_t r, int32_t c);
};
extern ColumnLabels COLLAB;

// SETUNITS: fills UNITLB for the unit code (negative SI, positive US
// customary, 0 generic) and the kips switch (1: report forces in kips, US only).
void SETUNITS(const int32_t& code, const int32_t& kkips);

// SETLAB: builds COLLAB from UNITLB (call SETUNITS first). ndimen 3 gives
// the three-dimensional labels, any other value the two-dimensional ones;
// code and kkips are not used (the units come from UNITLB).
void SETLAB(const int32_t& ndimen, const int32_t& code, const int32_t& kkips);

}  // namespace torva
