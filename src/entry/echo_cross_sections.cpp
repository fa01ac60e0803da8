// Table E of the input echo: the pile properties and their sections, then the
// cross sections: "* PILE CROSS SECTIONS *"
// (the input of every section by kind and shape) and "* PILE CROSS SECTIONS
// PROPERTIES *" (the property rows of the elastic and the nonlinear
// sections). The section properties arrive in the input; nothing is built here.
#include <string>
#include <string_view>

#include "entry/echo_steps.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

using namespace echo;
// Every writer in this namespace writes to the echo unit E. echo_table_e instead writes to
// echo::kU.
constexpr int32_t E = kUnitEcho;
// The width (13) and decimals (5) of WRREAL on value, taper and point lines. The property rows
// pass their own widths.
constexpr int32_t kW = 13, kD = 5;  // values of the section lines

using Convert = double (*)(const double&);
// Identity converter with the same signature as the CVO* functions, so that a stored ratio fits
// the Convert slot of a Quantity.
double as_stored(const double& x) { return x; }

// The quantity of a value line: its output conversion and unit text.
struct Quantity {
  // Applied to the value just before WRREAL. unit is called at each print and its text follows the
  // value after one blank.
  Convert conv;
  std::string (*unit)();
};
// value_line takes this empty text as the sign to close the line with no unit field.
std::string no_unit() { return {}; }
// Dimensions, areas, stresses, forces and moments each pair an output converter with its label
// function. Areas go through CVOM6, while the property rows use CVOM12 for inertias.
const Quantity kDim{CVOM3, lab_sdim};
const Quantity kArea{CVOM6, lab_area};
const Quantity kStress{CVOKIP, lab_stress};
const Quantity kForce{CVOKIP, lab_force};
const Quantity kMoment{CVOKIP, lab_moment};
// Strains, ratios and fractions are printed as stored, without a unit.
const Quantity kRatio{as_stored, no_unit};

// The empty format closes a line that earlier writes left open with the $ descriptor.
void end_line() { fio::write_fmt(E, "()"); }

// 5 blanks, the 23-character label, the value, then " " and its unit.
void value_line(std::string_view label, double x, const Quantity& q) {
  // The $ leaves the record open, so WRREAL appends the value after the 23-character label.
  fio::write_fmt(E, "(5X,A,$)", {label});
  WRREAL(E, kW, kD, q.conv(x));
  const std::string u = q.unit();
  // With a unit the line ends after " unit". Without one it ends right after the value, with no
  // trailing blank.
  if (u.empty())
    end_line();
  else
    fio::write_fmt(E, "(1X,A)", {u});
}

// A tapered line: the top value and its unit, 7 blanks, the bottom value and its unit.
void taper_line(std::string_view label, double top, double bot, const Quantity& q) {
  fio::write_fmt(E, "(5X,A,$)", {label});
  WRREAL(E, kW, kD, q.conv(top));
  // The unit is fetched once for each value. The 7 blanks set the bottom value under the BOTTOM
  // heading that elastic_section writes before the tapered lines.
  fio::write_fmt(E, "(1X,A,7X,$)", {q.unit()});
  WRREAL(E, kW, kD, q.conv(bot));
  fio::write_fmt(E, "(1X,A)", {q.unit()});
}

void count_line(std::string_view label, int32_t n) {
  fio::write_fmt(E, "(5X,A,$)", {label});
  // The count is right-justified in 13 columns, the same width as kW, so counts line up with the
  // values.
  WRINT(E, 13, n);
  end_line();
}

void text_line(std::string_view text) { fio::write_fmt(E, "(5X,A)", {text}); }
void type_line(std::string_view text) { fio::write_fmt(E, "(5X,' CROSS SECTION TYPE  :',A)", {text}); }

// Labels of the section lines.
constexpr const char* kEqDiam = " EQUIVALENT DIAMETER : ";
constexpr const char* kExtDiam = " EXTERNAL DIAMETER   : ";
constexpr const char* kIntDiam = " INTERNAL DIAMETER   : ";
constexpr const char* kExtWidth = " EXTERNAL WIDTH      : ";
constexpr const char* kExtDepth = " EXTERNAL DEPTH      : ";
constexpr const char* kIntWidth = " INTERNAL WIDTH      : ";
constexpr const char* kIntDepth = " INTERNAL DEPTH      : ";
constexpr const char* kFlange = " FLANGE THICKNESS    : ";
constexpr const char* kWeb = " WEB THICKNESS       : ";
constexpr const char* kVoid = " VOID DIAMETER       : ";
constexpr const char* kYoung = " YOUNG MODULUS       : ";
constexpr const char* kEqYoung = " EQ. YOUNG MODULUS   : ";
constexpr const char* kShear = " SHEAR MODULUS       : ";
constexpr const char* kCover = " COVER               : ";

// Slot 1 holds the section's own name, slot 2 the AISC name of an elastic section and slot 3 that
// of a nonlinear one. The view is cut to the 32 characters of the A32 field; a shorter name is
// kept whole.
std::string_view name32(int32_t k, int32_t n) { return XSNAME(k, n).view().substr(0, 32); }

// ---------------------------------------------------------------- nonlinear

// Steel lines of a pipe, of an I or H section and of an AISC section.
void pipe_lines(int32_t k) {
  value_line(" DIAMETER STEEL      : ", XSNL(k, kXsnlSteelDiam), kDim);
  value_line(" THICKNESS STEEL     : ", XSNL(k, kXsnlSteelThick), kDim);
}
void ih_lines(int32_t k) {
  value_line(kExtWidth, XSNL(k, kXsnlWidth), kDim);
  value_line(kExtDepth, XSNL(k, kXsnlDepth), kDim);
  value_line(kFlange, XSNL(k, kXsnlFlange), kDim);
  value_line(kWeb, XSNL(k, kXsnlWeb), kDim);
}
void aisc_lines(int32_t k, bool pile) {
  fio::write_fmt(E, "(5X,' AISC SECTION NAME   : ',A32)", {name32(k, 3)});
  // Only an AISC pile (type 9) can show the equivalent diameter, and only while kXsintNoEqDiam is
  // 0. An AISC section embedded in a casing passes pile false and never shows it.
  if (pile && XSINT(k, kXsintNoEqDiam) == 0) value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
  // Families above 11 print a pipe's diameter and thickness. Every other family prints width,
  // depth, flange and web.
  if (XSINT(k, kXsintFamily) > 11)
    pipe_lines(k);
  else
    ih_lines(k);
}
void steel_strength_lines(int32_t k) {
  value_line(" ES STEEL            : ", XSNL(k, kXsnlSteelE), kStress);
  value_line(" FY STEEL            : ", XSNL(k, kXsnlSteelFy), kStress);
}

// Type 3: the casing and the embedded steel section.
void casing_lines(int32_t k) {
  // Both the diameter and the thickness must be positive for the casing block. A zero in either
  // prints NO CASING and skips the casing's ES and FY.
  if (XSNL(k, kXsnlCasingDiam) > 0.0 && XSNL(k, kXsnlCasingThick) > 0.0) {
    value_line(" DIAMETER CASING     : ", XSNL(k, kXsnlCasingDiam), kDim);
    value_line(" THICKNESS CASING    : ", XSNL(k, kXsnlCasingThick), kDim);
    value_line(" ES CASING           : ", XSNL(k, kXsnlCasingE), kStress);
    value_line(" FY CASING           : ", XSNL(k, kXsnlCasingFy), kStress);
  } else {
    text_line(" DIAMETER CASING     : NO CASING");
  }
  // The first switch only names the embedded section; a value outside 0 to 3 prints no name line.
  switch (XSINT(k, kXsintEmbedded)) {
    case 0: text_line(" EMBEDDED STEEL SECT : NONE"); break;
    case 1: text_line(" EMBEDDED STEEL SECT : PIPE"); break;
    // Only the value 1 of kXsintHSection gives H here; any other value gives I.
    case 2: text_line(XSINT(k, kXsintHSection) == 1 ? " EMBEDDED STEEL SECT : H   " : " EMBEDDED STEEL SECT : I   "); break;
    case 3: text_line(" EMBEDDED STEEL SECT : AISC"); break;
    default: break;
  }
  // Dimensions follow the name. With no embedded section, or an unknown kind, the function returns
  // before the steel ES and FY lines.
  switch (XSINT(k, kXsintEmbedded)) {
    case 1: pipe_lines(k); break;
    case 2: ih_lines(k); break;
    case 3: aisc_lines(k, false); break;
    default: return;
  }
  steel_strength_lines(k);
}

const char* layout_text(int32_t layout, const char* second) {
  // Layout 0 is circular and 1 takes the caller's text (RECTANGULAR for bars, SQUARE for strands).
  // Any other value is manual.
  return layout == 0 ? " CIRCULAR    " : layout == 1 ? second : " MANUAL      ";
}

// The bar or strand list: lab_area, diameter, Y, Z for the manual layout, else Y, Z.
void point_list(int32_t k, int32_t n, bool manual, bool strands) {
  // The three arrays are chosen together, so a bar list never mixes in strand data. Coordinates
  // are indexed (section, point, axis), with axis 1 printed as Y and 2 as Z.
  const Array<double, 2>& a = strands ? STRA : REBA;
  const Array<double, 2>& d = strands ? STRD : REBD;
  const Array<double, 3>& yz = strands ? STRYZ : REBYZ;
  // The manual header carries four unit labels (area, then diameter, Y and Z dimensions) for the
  // four columns printed below. Other layouts print only the label, because only coordinates
  // follow.
  if (manual)
    fio::write_fmt(E, "(5X,A,A13,3X,A13,3X,A13,3X,A13)",
                   {strands ? " STRAND A , D, COORDS: " : " REINF. A , D, COORDS: ", lab_area(), lab_sdim(), lab_sdim(), lab_sdim()});
  else
    text_line(strands ? " STRAND COORDS       : " : " REINF. COORDS       : ");
  // One line per bar or strand, numbered from 1. Callers reach this only with a positive count.
  for (int32_t b = 1; b <= n; ++b) {
    if (strands)
      fio::write_fmt(E, "(5X,' - STRAND ',I4,6X,' : ',$)", {b});
    else
      fio::write_fmt(E, "(5X,' - REBAR ',I4,7X,' : ',$)", {b});
    // Only a manual layout gives each point its own area and diameter. Circular and rectangular or
    // square layouts printed one shared diameter and area above the list.
    if (manual) {
      WRREAL(E, kW, kD, CVOM6(a(k, b)));
      WRBLK(E, 3);
      WRREAL(E, kW, kD, CVOM3(d(k, b)));
      WRBLK(E, 3);
    }
    WRREAL(E, kW, kD, CVOM3(yz(k, b, 1)));
    WRBLK(E, 3);
    WRREAL(E, kW, kD, CVOM3(yz(k, b, 2)));
    end_line();
  }
}

// Types 1 to 3: the reinforcing bars and the equivalent modulus.
void bar_lines(int32_t k) {
  const int32_t layout = XSINT(k, kXsintBarLayout);
  // A section without bars prints only the equivalent modulus line after the bar block.
  if (XSINT(k, kXsintBars) > 0) {
    count_line(" NUMBER REBARS       : ", XSINT(k, kXsintBars));
    // Layouts 0 and 1 share a single diameter, area and cover for all bars; layout 2 prints them
    // per bar in the point list.
    if (layout < 2) {
      value_line(" DIAMETER REINF.     : ", XSNL(k, kXsnlBarDiameter), kDim);
      value_line(" AREA REINFORCEMENT  : ", XSNL(k, kXsnlBarArea), kArea);
    }
    value_line(" ES REINFORCEMENT    : ", XSNL(k, kXsnlBarE), kStress);
    value_line(" FY REINFORCEMENT    : ", XSNL(k, kXsnlBarFy), kStress);
    fio::write_fmt(E, "(5X,' REINF. LAYOUT       : ',5X,A)", {layout_text(layout, " RECTANGULAR ")});
    if (layout < 2) value_line(kCover, XSNL(k, kXsnlBarCover), kDim);
    point_list(k, XSINT(k, kXsintBars), layout == 2, false);
  }
  value_line(kEqYoung, XSPROP(k, kXspropYoung), kStress);
}

// Types 1 and 2: confinement and the strain-hardening model of the bars.
void confinement_lines(int32_t k, int32_t type) {
  // Any confinement value of 1 or more prints the transverse block. The round shaft (type 2) gives
  // its transverse type and bar count, the rectangular pile (type 1) its legs along Y and Z.
  if (XSINT(k, kXsintConfinement) >= 1) {
    text_line(" CONFINED SECTION      ");
    if (type == 2) {
      // The spiral follows the label; the hoop line goes by the layout of the bars.
      fio::write_fmt(E, "(5X,' TRANSV. REINF. TYPE : ',$)");
      // Type 0 writes SPIRAL onto the open line. Any other value only closes the line, leaving the
      // type blank. The separate HOOP line depends on the bar layout being 1, not on this type.
      if (XSINT(k, kXsintTransType) == 0)
        fio::write_fmt(E, "(5X,' SPIRAL      ')");
      else
        end_line();
      if (XSINT(k, kXsintBarLayout) == 1) text_line(" HOOP        ");
      count_line(" NUMBER TR. REBARS   : ", XSINT(k, kXsintTransBars));
    } else {
      count_line(" NUMBER LEGS Y       : ", XSINT(k, kXsintLegsY));
      count_line(" NUMBER LEGS Z       : ", XSINT(k, kXsintLegsZ));
    }
    value_line(" DIAMETER TR. REINF. : ", XSNL(k, kXsnlTransDiam), kDim);
    value_line(" AREA TRANSV. REINF. : ", XSNL(k, kXsnlTransArea), kArea);
    value_line(" SPACING TR. REINF.  : ", XSNL(k, kXsnlTransSpacing), kDim);
    value_line(" FY TRANSV. REINF.   : ", XSNL(k, kXsnlTransFy), kStress);
  }
  // Strain hardening is printed independently of confinement, so it can appear without a
  // transverse block.
  if (XSINT(k, kXsintHardening) > 0) {
    text_line(" USE STRAIN HARDENING MODEL ");
    // Two strains and a stress ratio: no unit, so nothing to convert.
    value_line(" ESH                 : ", XSNL(k, kXsnlEsh), kRatio);
    value_line(" ESU                 : ", XSNL(k, kXsnlEsu), kRatio);
    value_line(" FU/FY               : ", XSNL(k, kXsnlFuFyOrPrestress), kRatio);
  }
}

const char* strand_type_text(int32_t t) {
  static const char* const kText[] = {
      " USER-DEFINED          ", " GRADE 250 LO-LAX      ", " GRADE 270 LO-LAX      ",
      " GRADE 300 LO-LAX      ", " SMOOTH 145            ", " SMOOTH 160            ",
      " DEFORMED 150          ", " DEFORMED 157          ", " DEFORMED 160          ",
      " CARBON FIBER COMPOSITE CABLE(CFCC)"};
  // Types 1 to 9 pick their own text, and 0 or any other value falls back to slot 0. For example,
  // type 2 gives GRADE 270 LO-LAX and type 12 gives USER-DEFINED.
  return t >= 1 && t <= 9 ? kText[t] : kText[0];
}

// Types 4 to 6: the strands and the equivalent modulus.
void strand_lines(int32_t k) {
  const int32_t layout = XSINT(k, kXsintStrandLayout);
  if (XSINT(k, kXsintStrands) > 0) {
    count_line(" NUMBER STRANDS      : ", XSINT(k, kXsintStrands));
    if (layout < 2) {
      value_line(" DIAMETER STRAND     : ", XSNL(k, kXsnlStrandDiam), kDim);
      value_line(" AREA STRAND         : ", XSNL(k, kXsnlStrandArea), kArea);
    }
    fio::write_fmt(E, "(5X,' STRAND TYPE         : ',5X,A)", {strand_type_text(XSINT(k, kXsintStrandType))});
    value_line(" FU STRAND           : ", XSNL(k, kXsnlStrandFu), kStress);
    value_line(" ES STRAND           : ", XSNL(k, kXsnlStrandE), kStress);
    // This column is shared. For strand types it holds the initial prestress force, printed as a
    // force. For bar types 1 and 2, the hardening block prints it as the unitless FU/FY ratio.
    value_line(" INITIAL PRESS. FORCE: ", XSNL(k, kXsnlFuFyOrPrestress), kForce);
    // A fraction of the initial force has no unit: printed as stored.
    value_line(" FRACT. PRESS. LOSSES: ", XSNL(k, kXsnlLosses), kRatio);
    value_line(" FORCE AFTER LOSSES  : ", XSNL(k, kXsnlStrandForce), kForce);
    fio::write_fmt(E, "(5X,' STRAND LAYOUT       : ',5X,A)", {layout_text(layout, " SQUARE      ")});
    if (layout < 2) value_line(kCover, XSNL(k, kXsnlStrandCover), kDim);
    point_list(k, XSINT(k, kXsintStrands), layout == 2, true);
  }
  value_line(kEqYoung, XSPROP(k, kXspropYoung), kStress);
}

// The steel types (7 to 9) and the user-EI type (10) return after their own lines. Only concrete
// types 1 to 6 reach the concrete strength and reinforcement below. An unknown type prints just
// the TYPE line.
void nonlinear_section(int32_t k) {
  fio::write_fmt(E, "(5X,' TYPE                : ',' NONLINEAR')");
  const int32_t type = XSINT(k, kXsintType);
  switch (type) {
    case 1:
      type_line(" RECTANGULAR CONCRETE PILE  ");
      value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
      value_line(kExtWidth, XSNL(k, kXsnlWidth), kDim);
      value_line(kExtDepth, XSNL(k, kXsnlDepth), kDim);
      break;
    case 2:
      type_line(" ROUND CONCRETE SHAFT       ");
      value_line(kExtDiam, XSNL(k, kXsnlDiameter), kDim);
      break;
    case 3:
      type_line(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)");
      value_line(" CONCRETE DIAMETER   : ", XSNL(k, kXsnlDiameter), kDim);
      break;
    case 4:
      type_line(" ROUND PRESTRESSED PILE     ");
      value_line(kExtDiam, XSNL(k, kXsnlDiameter), kDim);
      value_line(kVoid, XSNL(k, kXsnlVoid), kDim);
      break;
    case 5:
      type_line(" SQUARE PRESTRESSED PILE    ");
      value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
      value_line(kExtWidth, XSNL(k, kXsnlWidth), kDim);
      value_line(" CORNER CHAMFER      : ", XSNL(k, kXsnlChamfer), kDim);
      value_line(kVoid, XSNL(k, kXsnlVoid), kDim);
      break;
    case 6:
      type_line(" OCTOGONAL PRESTRESSED PILE ");
      value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
      value_line(kExtWidth, XSNL(k, kXsnlWidth), kDim);
      value_line(kVoid, XSNL(k, kXsnlVoid), kDim);
      break;
    case 7:
      type_line(" STEEL PIPE PILE            ");
      pipe_lines(k);
      steel_strength_lines(k);
      return;
    case 8:
      // Here any nonzero H flag gives H, whereas casing_lines asks for exactly 1.
      type_line(XSINT(k, kXsintHSection) != 0 ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ");
      value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
      ih_lines(k);
      steel_strength_lines(k);
      return;
    case 9:
      type_line(" STEEL AISC SECTION PILE    ");
      aisc_lines(k, true);
      steel_strength_lines(k);
      return;
    case 10:
      type_line(" USER DEFINED EI            ");
      value_line(kEqDiam, XSPROP(k, kXspropDiameter), kDim);
      // The modulus matters while some bending axis of the run has no
      // moment-curvature set: z in two dimensions, z or y in three.
      if (XSINT(k, kXsintMphiZ) == 0 || (NDIMEN == 3 && XSINT(k, kXsintMphiY) == 0)) value_line(kYoung, XSPROP(k, kXspropYoung), kStress);
      return;
    default:
      return;
  }
  value_line(" CONCRETE FC         : ", XSNL(k, kXsnlFc), kStress);
  if (type == 3) casing_lines(k);
  // Types 1 to 3 are reinforced with bars, with the casing printed first for type 3. Types 4 to 6
  // are prestressed with strands. Confinement and hardening are printed only for types 1 and 2.
  if (type <= 3) {
    bar_lines(k);
    if (type <= 2) confinement_lines(k, type);
  } else {
    strand_lines(k);
  }
}

// ------------------------------------------------------------------ elastic

// Shape lines: one line per quantity (column of the top value), tapered or not.
struct ShapeLine {
  const char* label;
  // Column of XSPROP that holds the top value; shape_values reads the bottom value 18 columns
  // further on.
  int32_t col;
};

// n must not exceed the table's length. For example, a tapered external diameter reads its top
// from column 1 and its bottom from column 19.
void shape_values(int32_t k, const ShapeLine* lines, int n, bool tapered) {
  for (int i = 0; i < n; ++i) {
    if (tapered)
      taper_line(lines[i].label, XSPROP(k, lines[i].col), XSPROP(k, lines[i].col + 18), kDim);
    else
      value_line(lines[i].label, XSPROP(k, lines[i].col), kDim);
  }
}

// Columns: 1 is the equivalent or external diameter, 2 the internal diameter, 3 to 6 the external
// and internal width and depth, 7 the flange and 8 the web. kAiscIH omits the diameter because the
// AISC branch prints it with its own label.
constexpr ShapeLine kGeneral[] = {{kEqDiam, 1}};
constexpr ShapeLine kCircular[] = {{kExtDiam, 1}, {kIntDiam, 2}};
constexpr ShapeLine kRectangular[] = {{kEqDiam, 1},   {kExtWidth, 3}, {kExtDepth, 4},
                                      {kIntWidth, 5}, {kIntDepth, 6}};
constexpr ShapeLine kIH[] = {{kEqDiam, 1}, {kExtWidth, 3}, {kExtDepth, 4}, {kFlange, 7}, {kWeb, 8}};
constexpr ShapeLine kAiscIH[] = {{kExtWidth, 3}, {kExtDepth, 4}, {kFlange, 7}, {kWeb, 8}};

// Codes 0 to 3, 11 and 12 have their own text; any other family prints the bare AISC label.
const char* aisc_type_text(int32_t family) {
  switch (family) {
    case 0: return " AISC SECTION (W) ";
    case 1: return " AISC SECTION (M) ";
    case 2: return " AISC SECTION (S) ";
    case 3: return " AISC SECTION (HP)";
    case 11: return " AISC SECTION (HSS) ";
    case 12: return " AISC SECTION (PIPE)";
    default: return " AISC SECTION       ";
  }
}

// The moduli and plastic moments, top only or top and bottom.
void elastic_property_lines(int32_t k, bool tapered) {
  // The bottom column is passed explicitly because not every pair is 18 apart: the YY plastic
  // moment reads 40 and 41.
  auto line = [&](const char* label, int32_t top, int32_t bot, const Quantity& q) {
    if (tapered)
      taper_line(label, XSPROP(k, top), XSPROP(k, bot), q);
    else
      value_line(label, XSPROP(k, top), q);
  };
  // Young's modulus is printed for every elastic section. The shear modulus is printed only in
  // three dimensions and only for shapes other than the general one (0).
  line(kYoung, 17, 35, kStress);
  if (NDIMEN == 3 && XSTYP(k, kXstypShape) != 0) line(kShear, 9, 27, kStress);
  // Plastic moments need kXstypMomentCap equal to 1, while the "WITH SPEC. MOMENT CAPACITY"
  // heading is printed for any nonzero value.
  if (XSTYP(k, kXstypMomentCap) == 1) {
    line(NDIMEN == 3 ? " PLASTIC MOMENT ZZ   : " : " PLASTIC MOMENT      : ", 15, 33, kMoment);
    if (NDIMEN == 3) line(" PLASTIC MOMENT YY   : ", 40, 41, kMoment);
  }
}

void elastic_section(int32_t k) {
  if (XSTYP(k, kXstypMomentCap) != 0)
    fio::write_fmt(E, "(5X,' TYPE',16X,': ',' ELASTIC WITH',/,5X,5X,16X,2X,' SPEC. MOMENT CAPACITY')");
  else
    fio::write_fmt(E, "(5X,' TYPE                : ',' ELASTIC')");
  const int32_t shape = XSTYP(k, kXstypShape);
  const bool tapered = XSTYP(k, kXstypTapered) != 0;
  // Tapered shapes above 3 are all labelled H section and use the kIH lines. This includes shape
  // 5, which in this branch prints no AISC name.
  if (tapered) {
    switch (shape) {
      case 0: type_line(" GENERAL SECTION  "); break;
      case 1: type_line(" CIRCULAR PIPE    "); break;
      case 2: type_line(" RECTANGULAR PIPE "); break;
      case 3: type_line(" I SECTION        "); break;
      default: type_line(" H SECTION        "); break;
    }
    fio::write_fmt(E, "(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')");
    switch (shape) {
      case 0: shape_values(k, kGeneral, 1, true); break;
      case 1: shape_values(k, kCircular, 2, true); break;
      case 2: shape_values(k, kRectangular, 5, true); break;
      default: shape_values(k, kIH, 5, true); break;
    }
  } else {
    // For shape 5, a nonzero kXstypDiamLabel labels the diameter as external, otherwise as
    // equivalent. An unknown shape prints only the TYPE line and the moduli.
    switch (shape) {
      case 0:
        type_line(" GENERAL SECTION  ");
        shape_values(k, kGeneral, 1, false);
        break;
      case 1:
        type_line(" CIRCULAR PIPE    ");
        shape_values(k, kCircular, 2, false);
        break;
      case 2:
        type_line(" RECTANGULAR PIPE ");
        shape_values(k, kRectangular, 5, false);
        break;
      case 3:
      case 4:
        type_line(shape == 3 ? " I SECTION        " : " H SECTION        ");
        shape_values(k, kIH, 5, false);
        break;
      case 5:
        type_line(aisc_type_text(XSTYP(k, kXstypFamily)));
        fio::write_fmt(E, "(5X,' AISC SECTION NAME   : ',A32)", {name32(k, 2)});
        value_line(XSTYP(k, kXstypDiamLabel) != 0 ? kExtDiam : kEqDiam, XSPROP(k, kXspropDiameter), kDim);
        if (XSTYP(k, kXstypFamily) > 11) {
          value_line(kIntDiam, XSPROP(k, kXspropInnerDiam), kDim);
          value_line(" THICKNESS           : ", XSPROP(k, kXspropWall), kDim);
        } else {
          shape_values(k, kAiscIH, 4, false);
        }
        break;
      default:
        break;
    }
  }
  elastic_property_lines(k, tapered);
}

// ------------------------------------------------------------ property rows

void elastic_rows_2d(int32_t k) {
  // The 2D row holds the section number, then TOP or blanks of the same width, then six values:
  // diameter, perimeter, area, inertia, Mn and Vn.
  fio::write_fmt(E, "(5X,$)");
  WRINT(E, 5, k);
  const bool tapered = XSTYP(k, kXstypTapered) != 0;
  fio::write_fmt(E, tapered ? "(1X,1X,'TOP',1X,$)" : "(1X,5X,$)");
  // Each bottom column is its top column plus 18, except the perimeter, which goes from 38 to 39.
  const int32_t top[] = {1, 38, 10, 11, 15, 16};
  const int32_t bot[] = {19, 39, 28, 29, 33, 34};
  const Convert conv[] = {CVOM3, CVOM3, CVOM6, CVOM12, CVOKIP, CVOKIP};
  for (int i = 0; i < 6; ++i) WRREAL(E, 14, kD, conv[i](XSPROP(k, top[i])));
  end_line();
  if (!tapered) return;
  fio::write_fmt(E, "(12X,'BOT',1X,$)");
  for (int i = 0; i < 6; ++i) WRREAL(E, 14, kD, conv[i](XSPROP(k, bot[i])));
  end_line();
}

// The 3D row adds Iy (column 12, bottom 30) and GJ (column 14, bottom 32) to the 2D columns.
// Widths shrink to 12 with 4 decimals, except the perimeter.
void elastic_rows_3d(int32_t k) {
  fio::write_fmt(E, "(2X,$)");
  WRINT(E, 5, k);
  const bool tapered = XSTYP(k, kXstypTapered) != 0;
  fio::write_fmt(E, tapered ? "(1X,1X,'TOP',$)" : "(1X,4X,$)");
  // Columns: diameter, perimeter, lab_area, Iz, Iy, GJ, Mn, Vn.
  auto row = [&](const int32_t* c) {
    WRREAL(E, 12, 4, CVOM3(XSPROP(k, c[0])));
    WRREAL(E, 14, kD, CVOM3(XSPROP(k, c[1])));
    WRREAL(E, 12, 4, CVOM6(XSPROP(k, c[2])));
    WRREAL(E, 12, 4, CVOM12(XSPROP(k, c[3])));
    WRREAL(E, 12, 4, CVOM12(XSPROP(k, c[4])));
    WRBLK(E, 1);
    // GJ, Mn and Vn all go through CVOKIP, after one blank that separates them from the inertias.
    for (int i = 5; i < 8; ++i) WRREAL(E, 12, 4, CVOKIP(XSPROP(k, c[i])));
    end_line();
  };
  const int32_t top[] = {1, 38, 10, 11, 12, 14, 15, 16};
  const int32_t bot[] = {19, 39, 28, 29, 30, 32, 33, 34};
  row(top);
  if (!tapered) return;
  fio::write_fmt(E, "(8X,1X,'BOT',$)");
  row(bot);
}

// The stiffness of a user-defined-EI section applies on an axis without a
// moment-curvature set; elsewhere the set (its index printed) governs.
bool user_ei(int32_t k) { return XSINT(k, kXsintType) == 10; }
// An inertia shows only for type 10 on an axis whose moment-curvature index is 0. Otherwise 0 is
// printed. For example, type 10 with set 3 in column 28 prints inertia 0 and index 3.
double inertia_shown(int32_t k, int32_t col, int32_t set_col) {
  return user_ei(k) && XSINT(k, set_col) == 0 ? XSPROP(k, col) : 0.0;
}
// Only type 10 prints its set index; every other nonlinear type prints 0.
int32_t set_shown(int32_t k, int32_t set_col) { return user_ei(k) ? XSINT(k, set_col) : 0; }

// The 2D row covers only the z axis: inertia column 11 with set column 28.
void nonlinear_row_2d(int32_t k) {
  fio::write_fmt(E, "(5X,$)");
  WRINT(E, 5, k);
  WRBLK(E, 6);
  WRREAL(E, 14, kD, CVOM3(XSPROP(k, kXspropDiameter)));
  WRREAL(E, 14, kD, CVOM3(XSPROP(k, kXspropPerimeter)));
  WRREAL(E, 14, kD, CVOM6(XSPROP(k, kXspropArea)));
  WRREAL(E, 14, kD, CVOM12(inertia_shown(k, 11, 28)));
  WRBLK(E, 5);
  WRINT(E, 5, set_shown(k, 28));
  WRREAL(E, 14, kD, CVOKIP(XSPROP(k, kXspropMnz)));
  WRREAL(E, 14, kD, CVOKIP(XSPROP(k, kXspropVnz)));
  end_line();
}

// The 3D row adds the y axis (inertia 12, set 29) and GJ. The two set indices sit in the EIz IND
// and EIy IND columns.
void nonlinear_row_3d(int32_t k) {
  fio::write_fmt(E, "(2X,$)");
  WRINT(E, 5, k);
  WRBLK(E, 1);
  WRREAL(E, 11, 4, CVOM3(XSPROP(k, kXspropDiameter)));
  WRREAL(E, 11, 4, CVOM3(XSPROP(k, kXspropPerimeter)));
  WRREAL(E, 11, 4, CVOM6(XSPROP(k, kXspropArea)));
  WRREAL(E, 11, 4, CVOM12(inertia_shown(k, 11, 28)));
  WRREAL(E, 11, 4, CVOM12(inertia_shown(k, 12, 29)));
  WRBLK(E, 2);
  WRREAL(E, 11, 4, CVOKIP(XSPROP(k, kXspropGj)));
  WRBLK(E, 2);
  WRINT(E, 5, set_shown(k, 28));
  WRBLK(E, 4);
  WRINT(E, 5, set_shown(k, 29));
  WRBLK(E, 4);
  WRREAL(E, 11, 4, CVOKIP(XSPROP(k, kXspropMnz)));
  WRREAL(E, 11, 4, CVOKIP(XSPROP(k, kXspropVnz)));
  end_line();
}

// Elastic sections (kind 0) are counted first. The elastic block is printed only if there is one,
// and the nonlinear block only if some section is not elastic. Each block lists its sections in
// index order.
void property_tables() {
  fio::write_fmt(E, "()");
  fio::write_fmt(E, "(5X,'* PILE CROSS SECTIONS PROPERTIES *')");
  int32_t nelastic = 0;
  for (int32_t k = 1; k <= NCROSS; ++k)
    if (XSTYP(k, kXstypKind) == 0) ++nelastic;
  const bool d3 = NDIMEN == 3;
  // The labels are fetched once. Their order in each argument list must match the A descriptors of
  // the header it feeds.
  const std::string sd = lab_sdim(), pw = lab(kLabPower), e2 = lab(kLabExp2), e4 = lab(kLabExp4);
  const std::string F = lab_force(), dash = lab(kLabProduct), L = lab_mlen();
  if (nelastic > 0) {
    fio::write_fmt(E, "()");
    fio::write_fmt(E, "(5X,'         ELASTIC SECTIONS         ')");
    if (d3)
      fio::write_fmt(E,
                     "(2X,'  SECT',9X,'DIAM,',A2,3X,2X,'PERIM,',A2,1X,2X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,3X,"
                     "' Iy,',A2,A2,A1,2X,' GJ,',A3,A1,A2,A2,A1,2X,' Mn,',A3,A1,A2,3X,' Vn,',A3)",
                     {sd, sd, sd, pw, e2, sd, pw, e4, sd, pw, e4, F, dash, L, pw, e2, F, dash, L, F});
    else
      fio::write_fmt(E,
                     "(/,5X,'  SECT',11X,'DIAM,',A2,5X,3X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,"
                     "4X,' Mn,',A3,A1,A2,5X,' Vn,',A3)",
                     {sd, sd, sd, pw, e2, sd, pw, e4, F, dash, L, F});
    for (int32_t k = 1; k <= NCROSS; ++k)
      if (XSTYP(k, kXstypKind) == 0) d3 ? elastic_rows_3d(k) : elastic_rows_2d(k);
  }
  if (nelastic < NCROSS) {
    fio::write_fmt(E, "()");
    fio::write_fmt(E, "(5X,'         NONLINEAR SECTIONS       ')");
    if (d3)
      fio::write_fmt(E,
                     "(2X,'  SECT',4X,'DIAM,',A2,3X,'PERIM,',A2,1X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,2X,"
                     "' Iy,',A2,A2,A1,1X,' GJ,',A3,A1,A2,A2,A1,2X,' EIz IND ',' EIy IND ',1X,' Mn,',A3,A1,A2,3X,"
                     "' Vn,',A3)",
                     {sd, sd, sd, pw, e2, sd, pw, e4, sd, pw, e4, F, dash, L, pw, e2, F, dash, L, F});
    else
      fio::write_fmt(E,
                     "(5X,'  SECT',11X,'DIAM,',A2,5X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,"
                     "' EI INDEX ',4X,' Mn,',A3,A1,A2,5X,' Vn,',A3)",
                     {sd, sd, sd, pw, e2, sd, pw, e4, F, dash, L, F});
    for (int32_t k = 1; k <= NCROSS; ++k)
      if (XSTYP(k, kXstypKind) != 0) d3 ? nonlinear_row_3d(k) : nonlinear_row_2d(k);
  }
}

}  // namespace

// Writes to echo::kU, not E: the pile properties first, then every section of every property.
void echo_table_e() {
  using echo::kU;
  fio::write_fmt(kU,
                 "(/,/,/,5X,'* TABLE E *   PILE GEOMETRY AND PROPERTIES ',/,"
                 "5X,'              PILE TYPE = 1 - DRIVEN PILE',/,"
                 "5X,'                        = 2 - DRILLED SHAFT')");
  fio::write_fmt(kU, "(/,7X,'PROP  ',' SECTS ','  INC  ','   PILE TYPE',6X,'LENGTH,',A3,4X)",
                 {echo::lab_coord3()});
  // One line per pile property: its index, section count, increments, pile type and converted
  // length.
  for (int32_t i = 1; i <= NPPROP; ++i) {
    WRBLK(kU, 5);
    WRINT(kU, 5, i);
    WRINT(kU, 7, NSEGP(i));
    WRINT(kU, 8, NINCP(i));
    WRINT(kU, 11, KPTYPE(i));
    WRBLK(kU, 3);
    WRREAL(kU, 16, 4, CVO12(PLEN(i)));
    WREOL(kU);
  }
  fio::write_fmt(kU,
                 "(/,5X,'* PILE SECTIONS *',/,/,7X,'PROP    ','SECT',6X,'FROM,',A2,9X,'TO,',A2,4X,"
                 "'CROSS SECT',2X)",
                 {echo::lab_coord(), echo::lab_coord()});
  // Sections are numbered from 1 within each property, with top and bottom coordinates and the
  // cross-section index KSECX they use.
  for (int32_t i = 1; i <= NPPROP; ++i)
    for (int32_t j = 1; j <= NSEGP(i); ++j) {
      WRBLK(kU, 5);
      WRINT(kU, 5, i);
      WRINT(kU, 8, j);
      WRBLK(kU, 1);
      WRREAL(kU, 14, 5, CVO12(SXTOP(i, j)));
      WRREAL(kU, 15, 5, CVO12(SXBOT(i, j)));
      WRINT(kU, 8, KSECX(i, j));
      WREOL(kU);
    }
}

// ECHOIN step inside Table E: the input of every cross section, then the
// property rows by kind. Sets no status.
void echo_cross_sections(int32_t& ISTAT) {
  (void)ISTAT;
  fio::write_fmt(E, "()");
  fio::write_fmt(E, "(5X,'* PILE CROSS SECTIONS *')");
  // Each section prints its number and name. A nonzero kind is printed as nonlinear, 0 as elastic.
  // The property tables follow after all the sections.
  for (int32_t k = 1; k <= NCROSS; ++k) {
    fio::write_fmt(E, "(/,5X,' CROSS SECTION       : ',I5,/,5X,' SECTION NAME        : ',A32)",
                   {k, name32(k, 1)});
    if (XSTYP(k, kXstypKind) != 0)
      nonlinear_section(k);
    else
      elastic_section(k);
  }
  property_tables();
}

}  // namespace torva
