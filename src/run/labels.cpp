// Unit labels and result-column heading cells.
#include <algorithm>
#include "run/labels.h"

#include <cstdlib>

namespace torva {

// Starts as 52 blanks; each SETUNITS call rebuilds it, and unit_label reads its pieces by
// position.
std::string UNITLB(kUnitLabelWidth, ' ');
ColumnLabels COLLAB;

namespace {

// Every heading cell is ten characters wide, and each unit_cell case pads its pieces to exactly
// this width.
constexpr int32_t kCellWidth = 10;
constexpr int32_t kLeadWidth = 6;

// Puts text where piece p stands. For kLabPower {15,16}, at = 14 and n = 2, so the first 14
// characters are kept, "**" follows, and the copy resumes at index 16.
void put_piece(LabelPiece p, std::string_view text) {
  // Rebuilt by appends: an in-place replace by a literal draws a false
  // overlap warning from GCC 12.
  const size_t at = static_cast<size_t>(p.first - 1), n = static_cast<size_t>(p.last - p.first + 1);
  std::string label;
  label.reserve(UNITLB.size() + text.size());
  // std::min keeps the tail's start within the string, so a piece that ends the block
  // (kLabReportForceC, 50..52) appends an empty tail instead of throwing out_of_range.
  label.append(UNITLB, 0, at).append(text).append(UNITLB, std::min(at + n, UNITLB.size()));
  UNITLB.swap(label);
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Unit kinds of the result columns.
enum class Kind { kNone, kLength, kMoment, kForce, kForcePerLength, kStress, kStiffness, kRotation };

// Unit cell (row 3) of a kind, composed from the UNITLB pieces: F the report
// force inside compound units, L the length inside compound units.
std::string unit_cell(Kind k) {
  // Each piece is copied into its own string, so the result does not depend on UNITLB after this
  // call.
  const std::string F(unit_label(kLabReportForceC));
  const std::string L(unit_label(kLabLength));
  const std::string div(unit_label(kLabDivide));
  const std::string dash(unit_label(kLabProduct));
  const std::string sq = std::string(unit_label(kLabPower)) + std::string(unit_label(kLabExp2));
  // Each case adds up to ten characters. For example, US customary with kkips 1 gives kMoment as 2
  // blanks, "KIP", "-", "IN" and 2 blanks: "  KIP-IN  ".
  switch (k) {
    case Kind::kLength: return blanks(4) + L + blanks(4);
    case Kind::kMoment: return blanks(2) + F + dash + L + blanks(2);
    case Kind::kForce: return blanks(4) + F + blanks(3);
    case Kind::kForcePerLength: return blanks(2) + F + div + L + blanks(2);
    case Kind::kStress: return blanks(1) + F + div + L + sq;
    case Kind::kStiffness: return blanks(1) + F + dash + L + sq;
    case Kind::kRotation: return blanks(3) + std::string(unit_label(kLabRadian)) + blanks(4);
    case Kind::kNone: break;
  }
  // A column without a unit (demand/capacity ratios, hinges) gets ten blanks in the unit row.
  return blanks(kCellWidth);
}

struct ColumnText {
  int32_t col;
  const char* row1;
  const char* row2;
  Kind unit;
};

// Lists all 29 columns, 1 to 29, so the three-dimensional heading leaves no column blank.
constexpr ColumnText k3D[] = {
    {1, "  DISPL.  ", "   x-DIR  ", Kind::kLength},
    {2, "  DISPL.  ", "   y-DIR  ", Kind::kLength},
    {3, "  DISPL.  ", "   z-DIR  ", Kind::kLength},
    {4, "  DISPL.  ", "  y-z-DIR ", Kind::kLength},
    {5, "  DISPL.  ", "   X-DIR  ", Kind::kLength},
    {6, "  DISPL.  ", "   Y-DIR  ", Kind::kLength},
    {7, "  DISPL.  ", "   Z-DIR  ", Kind::kLength},
    {8, "  DISPL.  ", "  Y-Z-DIR ", Kind::kLength},
    {9, "  MOMENT  ", "   z-DIR  ", Kind::kMoment},
    {10, "  MOMENT  ", "   y-DIR  ", Kind::kMoment},
    {11, "  MOMENT  ", "  y-z-DIR ", Kind::kMoment},
    {12, "   SHEAR  ", "   y-DIR  ", Kind::kForce},
    {13, "   SHEAR  ", "   z-DIR  ", Kind::kForce},
    {14, "   SHEAR  ", "  y-z-DIR ", Kind::kForce},
    {15, "SOIL REACT", "   y-DIR  ", Kind::kForcePerLength},
    {16, "SOIL REACT", "   z-DIR  ", Kind::kForcePerLength},
    {17, "SOIL REACT", "  y-z-DIR ", Kind::kForcePerLength},
    {18, " AXIAL F. ", "   x-DIR  ", Kind::kForce},
    {19, "   TOTAL  ", "  STRESS  ", Kind::kStress},
    {20, "FLEX. RIG.", "   z-DIR  ", Kind::kStiffness},
    {21, "FLEX. RIG.", "   y-DIR  ", Kind::kStiffness},
    {22, "DIST. LOAD", "   y-DIR  ", Kind::kForcePerLength},
    {23, "DIST. LOAD", "   z-DIR  ", Kind::kForcePerLength},
    {24, " DEM./CAP.", "  MOMENT  ", Kind::kNone},
    {25, " DEM./CAP.", "   SHEAR  ", Kind::kNone},
    {26, " ROTATION ", "   z-DIR  ", Kind::kRotation},
    {27, " ROTATION ", "   y-DIR  ", Kind::kRotation},
    {28, "  HINGE   ", "   z-DIR  ", Kind::kNone},
    {29, "  HINGE   ", "   y-DIR  ", Kind::kNone},
};

// Two dimensions: only the in-plane columns; the others stay blank.
constexpr ColumnText k2D[] = {
    {1, "  DISPL.  ", "   x-DIR  ", Kind::kLength},
    {2, "  DISPL.  ", "   y-DIR  ", Kind::kLength},
    {5, "  DISPL.  ", "   X-DIR  ", Kind::kLength},
    {6, "  DISPL.  ", "   Y-DIR  ", Kind::kLength},
    {9, "  BENDING ", "  MOMENT  ", Kind::kMoment},
    {12, "   SHEAR  ", "   FORCE  ", Kind::kForce},
    {15, "   SOIL   ", " REACTION ", Kind::kForcePerLength},
    {18, "   AXIAL  ", "   FORCE  ", Kind::kForce},
    {19, "   TOTAL  ", "  STRESS  ", Kind::kStress},
    {20, " FLEXURAL ", " RIGIDITY ", Kind::kStiffness},
    {22, "DISTRIBUT.", "   LOAD   ", Kind::kForcePerLength},
    {24, " DEM./CAP.", "  MOMENT  ", Kind::kNone},
    {25, " DEM./CAP.", "   SHEAR  ", Kind::kNone},
    {26, " ROTATION ", "   z-DIR  ", Kind::kRotation},
    {28, "  HINGE   ", "   z-DIR  ", Kind::kNone},
};

// Writes the three heading rows of each listed column. A column the table does not list keeps the
// ten blanks SETLAB put there first.
template <size_t N>
void fill_columns(const ColumnText (&table)[N]) {
  for (const ColumnText& t : table) {
    COLLAB(1, t.col) = t.row1;
    COLLAB(2, t.col) = t.row2;
    COLLAB(3, t.col) = unit_cell(t.unit);
  }
}

}  // namespace

// The view points into UNITLB, so it holds only until UNITLB is next rebuilt; SETUNITS swaps in a
// new string.
std::string_view unit_label(LabelPiece p) {
  return std::string_view(UNITLB).substr(static_cast<size_t>(p.first - 1),
                                         static_cast<size_t>(p.last - p.first + 1));
}

const std::string& ColumnLabels::operator()(int32_t r, int32_t c) const {
  // Indices are 1-based; any row or column out of range ends the program rather than reading past
  // the arrays.
  if (r < 1 || r > kHeadingRows || c < 1 || c > kResultColumns) std::abort();
  return cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
}
std::string& ColumnLabels::operator()(int32_t r, int32_t c) {
  if (r < 1 || r > kHeadingRows || c < 1 || c > kResultColumns) std::abort();
  return cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
}

void SETUNITS(const int32_t& code, const int32_t& kkips) {
  // Pieces a unit system leaves unset stay blank (never a former run's label).
  UNITLB.assign(kUnitLabelWidth, ' ');
  put_piece(kLabDivide, "/");
  put_piece(kLabProduct, "-");
  put_piece(kLabPower, "**");
  put_piece(kLabExp2, "2");
  put_piece(kLabExp3, "3");
  put_piece(kLabExp4, "4");
  put_piece(kLabRadian, "RAD");
  put_piece(kLabDegree, "DEG");
  put_piece(kLabCaret, "^");
  put_piece(kLabStar, "*");
  // Only the sign of code matters: negative selects SI, positive US customary, and 0 the generic
  // labels.
  if (code < 0) {  // SI
    put_piece(kLabDeflection, "  M");
    put_piece(kLabForce, "  KN");
    put_piece(kLabLength, " M");
    put_piece(kLabForceC, " KN");
    put_piece(kLabStress, " KPA");
    put_piece(kLabLayout, "  M");
    put_piece(kLabSection, " MM");
    put_piece(kLabLayoutShort, " M");
    put_piece(kLabSectionShort, "MM");
    put_piece(kLabReportForce, "  KN");
    put_piece(kLabReportForceC, " KN");
  } else if (code > 0) {  // US customary
    put_piece(kLabDeflection, " IN");
    put_piece(kLabForce, " LBS");
    put_piece(kLabLength, "IN");
    put_piece(kLabForceC, "LBS");
    put_piece(kLabStress, " PSI");
    put_piece(kLabLayout, " FT");
    put_piece(kLabSection, " IN");
    put_piece(kLabLayoutShort, "FT");
    put_piece(kLabSectionShort, "IN");
    // The kips switch changes only the report-force pieces: 1 gives KIPS/KIP, and any other value
    // keeps LBS.
    put_piece(kLabReportForce, kkips == 1 ? "KIPS" : " LBS");
    put_piece(kLabReportForceC, kkips == 1 ? "KIP" : "LBS");
  } else {  // generic: the units are named by their dimension only
    put_piece(kLabDeflection, "  L");
    put_piece(kLabForce, "   F");
    put_piece(kLabLength, " L");
    put_piece(kLabForceC, "F/L");
    put_piece(kLabLayout, "  L");
    put_piece(kLabSection, "  L");
  }
}

void SETLAB(const int32_t& ndimen, const int32_t& code, const int32_t& kkips) {
  // Every cell is reset first, so a two-dimensional run leaves the out-of-plane columns blank, not
  // filled with an earlier run's text.
  for (auto& row : COLLAB.cells) row.fill(blanks(kCellWidth));

  const std::string len(unit_label(kLabLength));
  const std::string layout(unit_label(kLabLayoutShort));
  // The third piece centres the two-character layout label. With US units, "FT" gives "    FT
  // ".
  COLLAB.lead10 = {blanks(5) + "x" + blanks(4), blanks(kCellWidth),
                   blanks(4) + layout + blanks(4), std::string(kCellWidth, '*')};
  // The unit piece is the two-character length label, which keeps this piece six wide: "IN" gives
  // " x(IN)", and SI " M" gives " x( M)".
  COLLAB.lead6 = {" PILE ", blanks(kLeadWidth), " x(" + len + ")", std::string(kLeadWidth, '*')};

  // Only ndimen 3 selects the three-dimensional table; every other value takes the two-dimensional
  // one.
  if (ndimen == 3)
    fill_columns(k3D);
  else
    fill_columns(k2D);
}

}  // namespace torva
