// Soil step of the input echo: builds the soil tables and writes Table F,
// the soil data layer by layer with the values the program would estimate
// for parameters entered as zero (shown only, never stored).
#include <optional>
#include <string>

#include "base/constants.h"
#include "curves/axial/fskin.h"
#include "entry/echo_soil.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/sections.h"
#include "input/soil.h"
#include "input/soil_defaults.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

constexpr int32_t kEcho = kUnitEcho;

// Columns of a property row: 8 blanks, a 31-character label and a
// 12-character unit part put the top value at column 52 and, after its
// 4-character marker field, the bottom value at column 70.
constexpr int32_t kLabelWidth = 31;
constexpr int32_t kTopLead = 51;
constexpr int32_t kBottomLead = 69;
constexpr int32_t kValueWidth = 14;
constexpr int32_t kValueDigits = 4;  // five significant digits


// A printed value with its estimate marker (" (K)", ...), or none.
struct Cell {
  double value = 0.0;
  const char* mark = nullptr;
};

void write_cell(const Cell& c, bool pad_mark) {
  WRREAL(kEcho, kValueWidth, kValueDigits, c.value);
  if (c.mark != nullptr)
    fio::write_fmt(kEcho, "(A4,$)", {c.mark});
  else if (pad_mark)
    WRBLK(kEcho, 4);
}

void row(const char* name, const std::string& unit, const Cell& top, const Cell& bottom) {
  std::string label = std::string(" ") + name;
  label.resize(kLabelWidth, ' ');
  fio::write_fmt(kEcho, "(8X,A,A,$)", {label, unit});
  write_cell(top, true);
  write_cell(bottom, false);
  WREOL(kEcho);
}

// Second line of a row: values under the top and/or the bottom column.
void second_line(const std::optional<Cell>& top, const std::optional<Cell>& bottom) {
  if (top) {
    WRBLK(kEcho, kTopLead);
    write_cell(*top, bottom.has_value());
    if (bottom) write_cell(*bottom, false);
  } else if (bottom) {
    WRBLK(kEcho, kBottomLead);
    write_cell(*bottom, false);
  }
  WREOL(kEcho);
}

std::optional<Cell> if_set(bool set, const Cell& c) { return set ? std::optional<Cell>(c) : std::nullopt; }

// Unit parts (12 characters).
std::string length_part() { return "       (" + std::string(unit_label(kLabLayoutShort)) + ") "; }
// Force per length**n, the length in feet (ft) or inches (!ft).
std::string force_part(char n, bool ft) {
  return std::string("(")
      .append(unit_label(kLabReportForceC))
      .append("/")
      .append(unit_label(ft ? kLabLayoutShort : kLabLength))
      .append("**")
      .append(1, n)
      .append(") ");
}
const std::string kNoUnit(12, ' ');

// Stresses per square foot, unit weights per cubic foot, forces in kips.
double stress_out(const double& x) { return CVOKIP(CVO144(x)); }
double weight_out(const double& x) { return CVOKIP(CVO1728(x)); }

const char* description(int32_t L) {
  switch (KSOIL(L)) {
    case kSoftClay: return "THE SOIL IS A SOFT CLAY";
    case kStiffClayWater: return "THE SOIL IS A STIFF CLAY WITH FREE WATER";
    case kStiffClayDry: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER";
    case kSand: return "THE SOIL IS A SAND";
    case kUserPy: return "THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER";
    case kVuggyLimestone: return "THE LAYER IS A VUGGY LIMESTONE";
    case kSilt: return "THE SOIL IS A SILT";
    case kSandApi: return "THE SOIL IS A SAND USING API CRITERIA";
    case kWeakRock: return "THE LAYER IS A WEAK ROCK";
    case kStiffClayDryK: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER, USING INITIAL K VALUE";
    case kLiquefiedSand: return "THE SOIL IS A LIQUEFIED SAND";
    case kElasticSubgrade:
      return COHC(2 * L - 1) > 0.0 || COHC(2 * L) > 0.0
                 ? "THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER"
                 : "THE SOIL IS AN ELASTIC SUBGRADE";
    case kSoftClayJ: return "THE SOIL IS A SOFT CLAY WITH USER DEFINED J";
    case kModSoftClayK: return "THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE";
    default: return nullptr;
  }
}

// Notes of estimated values, in the order they are listed.
enum Note { kNoteE, kNoteK, kNoteC, kNoteP, kNoteS, kNoteR, kNoteT, kNotes };

// What the piles of the run tell the resistance rows.
struct PileFacts {
  bool generated = false;  // some pile uses generated axial curves
  bool driven = false;     // some pile's property is a driven pile
  bool drilled = false;    // some pile's property is a drilled shaft
};

int32_t pile_property(int32_t ip) {
  const int32_t p = KPROP(ip);
  return p >= 1 && p <= NPPROP ? p : 0;
}

PileFacts pile_facts() {
  PileFacts f;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    if (KAXCRV(ip) == 0) f.generated = true;
    const int32_t p = pile_property(ip);
    if (p == 0) continue;
    if (KPTYPE(p) == 1) f.driven = true;
    if (KPTYPE(p) == 2) f.drilled = true;
  }
  return f;
}

// Whether the tip of some pile lies within layer L.
bool tip_in_layer(int32_t L) {
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t p = pile_property(ip);
    if (p == 0) continue;
    const double tip = XHEAD(ip) + PLEN(p);
    if (ZLAYER(L) <= tip && tip <= ZLBOT(L)) return true;
  }
  return false;
}

// A resistance row (side friction or tip resistance) with the estimates of
// the axial curves: the driven estimate marked `dmark` when driven piles
// exist, else the drilled one marked `smark`; a second line of drilled
// estimates when both pile types exist.
struct Estimate {
  bool est[2] = {false, false};
  double driven[2] = {0.0, 0.0};
  double drilled[2] = {0.0, 0.0};
};

void resistance_row(const char* name, const double input[2], const Estimate* e,
                    const PileFacts& piles, const char* dmark, const char* smark, Note dnote,
                    Note snote, bool notes[kNotes]) {
  Cell cell[2];
  for (int pt = 0; pt < 2; ++pt) {
    if (e != nullptr && e->est[pt]) {
      cell[pt] = piles.driven ? Cell{stress_out(e->driven[pt]), dmark}
                              : Cell{stress_out(e->drilled[pt]), smark};
      notes[piles.driven ? dnote : snote] = true;
    } else {
      cell[pt] = Cell{stress_out(input[pt]), nullptr};
    }
  }
  row(name, force_part('2', true), cell[0], cell[1]);
  if (e != nullptr && piles.driven && piles.drilled && (e->est[0] || e->est[1])) {
    second_line(if_set(e->est[0], Cell{stress_out(e->drilled[0]), smark}),
                if_set(e->est[1], Cell{stress_out(e->drilled[1]), smark}));
    notes[snote] = true;
  }
}

// Table F rows of layer L; false when the side-friction estimator set a status.
bool layer_rows(int32_t L, const PileFacts& piles, bool notes[kNotes], int32_t& ISTAT) {
  const int32_t code = KSOIL(L);
  const int32_t t = 2 * L - 1, b = 2 * L;

  fio::write_fmt(kEcho, "(/,9X,'LAYER',I3)", {L});
  if (const char* d = description(L)) fio::write_fmt(kEcho, "(9X,A)", {d});
  fio::write_fmt(kEcho, "(9X,30X,15X,' TOP OF LAYER    BOTTOM OF LAYER ')");

  row("X COORDINATE", length_part(), {CVO12(ZLAYER(L))}, {CVO12(ZLBOT(L))});
  row("EFFECTIVE UNIT WEIGHT", force_part('3', true), {weight_out(GAMC(t))}, {weight_out(GAMC(b))});
  if (soil_is_cohesive(code))
    row("UNDRAINED COHESION, C", force_part('2', true), {stress_out(COHC(t))},
        {stress_out(COHC(b))});
  if (soil_is_rock(code))
    row("UNIAXIAL COMPRESSIVE STRENGTH", force_part('2', false), {CVOKIP(COHC(t))},
        {CVOKIP(COHC(b))});
  if (soil_is_frictional(code))
    row("FRICTION ANGLE", "  (DEGREES) ", {PHIC(t) * 180.0 / kPi}, {PHIC(b) * 180.0 / kPi});

  if (soil_uses_k(code)) {
    double kst[2], kcy[2];
    int32_t est[2];
    for (int pt = 0; pt < 2; ++pt) {
      const int32_t i = t + pt;
      KPYDEF(COHC(i), PHIC(i), GAMC(i), PYKC(i), kst[pt], kcy[pt], IUNITS, code, est[pt]);
    }
    row("P-Y SUBGRADE MODULUS", force_part('3', false),
        {CVOKIP(kst[0]), est[0] ? " (K)" : nullptr}, {CVOKIP(kst[1]), est[1] ? " (K)" : nullptr});
    if (est[0] || est[1]) notes[kNoteK] = true;
    if ((est[0] || est[1]) && !soil_is_sand(code)) {
      second_line(if_set(est[0], {CVOKIP(kcy[0]), " (C)"}), if_set(est[1], {CVOKIP(kcy[1]), " (C)"}));
      notes[kNoteC] = true;
    }
  }
  if (soil_is_cohesive(code)) {
    double e50[2];
    int32_t est[2];
    for (int pt = 0; pt < 2; ++pt)
      E50ECH(COHC(t + pt), E50C(t + pt), e50[pt], IUNITS, code, est[pt]);
    row("STRAIN AT 50% STRESS", kNoUnit, {e50[0], est[0] ? " (E)" : nullptr},
        {e50[1], est[1] ? " (E)" : nullptr});
    if (est[0] || est[1]) notes[kNoteE] = true;
  }
  if (code == kWeakRock) {
    row("YOUNG MODULUS,ER", force_part('2', false), {CVOKIP(ERC(t))}, {CVOKIP(ERC(b))});
    row("KRM", kNoUnit, {E50C(t)}, {E50C(b)});
    row("RQD", "        (%) ", {RQDC(t)}, {RQDC(b)});
  }
  if (code == kElasticSubgrade) {
    if (COHC(t) > 0.0 || COHC(b) > 0.0)
      row("MAXIMUM STRESS TRANSFER", force_part('2', true), {stress_out(COHC(t))},
          {stress_out(COHC(b))});
    row("ELASTIC SUBGRADE MODULUS", force_part('3', false), {CVOKIP(PYKC(t))}, {CVOKIP(PYKC(b))});
  }
  if (soil_uses_j(code)) row("J FACTOR", kNoUnit, {RQDC(t)}, {RQDC(b)});

  // Side friction and tip resistance: estimates of the axial curves, when
  // some pile generates its axial curves from the soil profile.
  Estimate side, tip;
  if (piles.generated) {
    const double at[2] = {ZLAYER(L), ZLBOT(L)};
    for (int pt = 0; pt < 2; ++pt) {
      int32_t is = 0, it = 0;
      FSKIN(code, at[pt], is, side.driven[pt], side.drilled[pt], it, tip.driven[pt],
            tip.drilled[pt], ISTAT);
      if (ISTAT != 0) return false;
      side.est[pt] = is == 1;
      tip.est[pt] = it == 1;
    }
  }
  const double fs_in[2] = {FSC(t), FSC(b)};
  const double qt_in[2] = {QTC(t), QTC(b)};
  resistance_row("ULTIMATE UNIT SIDE FRICTION", fs_in, piles.generated ? &side : nullptr, piles,
                 " (P)", " (S)", kNoteP, kNoteS, notes);
  resistance_row("ULTIMATE UNIT TIP RESISTANCE", qt_in,
                 piles.generated && tip_in_layer(L) ? &tip : nullptr, piles, " (R)", " (T)",
                 kNoteR, kNoteT, notes);
  return true;
}

// Rock layers whose curves would divide by a zero parameter: weak rock
// needs krm (its strain column) and Er above 0, vuggy limestone a strength
// above 0, at the top and at the bottom of the layer. False after status 37.
bool rock_parameters_usable(int32_t L, int32_t& ISTAT) {
  const int32_t t = 2 * L - 1, b = 2 * L;
  const std::string layer = "SOIL LAYER " + std::to_string(L) + ": ";
  const char* bad = nullptr;
  if (KSOIL(L) == 9 && !(E50C(t) > 0.0 && E50C(b) > 0.0))
    bad = "KRM OF WEAK ROCK";
  else if (KSOIL(L) == 9 && !(ERC(t) > 0.0 && ERC(b) > 0.0))
    bad = "YOUNG MODULUS ER OF WEAK ROCK";
  else if (KSOIL(L) == 6 && !(COHC(t) > 0.0 && COHC(b) > 0.0))
    bad = "STRENGTH OF VUGGY LIMESTONE";
  if (bad == nullptr) return true;
  input_error(ISTAT, layer + bad + " MUST BE GREATER THAN 0 AT TOP AND BOTTOM");
  return false;
}

void write_notes(const bool notes[kNotes]) {
  static const char* const kText[kNotes] = {
      "           (E) STRAIN AT 50% STRESS",
      "           (K) P-Y SUBGRADE MODULUS for Static Loading",
      "           (C) P-Y SUBGRADE MODULUS for Cyclic Loading",
      "           (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles",
      "           (S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts",
      "           (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles",
      "           (T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts"};
  bool any = false;
  for (int n = 0; n < kNotes; ++n) any = any || notes[n];
  if (!any) return;
  fio::write_fmt(kEcho, "(/,5X,'  Notes :  Program estimated values for listed parameters')");
  fio::write_fmt(kEcho, "(5X,'           if zero input values were entered:')");
  for (int n = 0; n < kNotes; ++n)
    if (notes[n]) fio::write_fmt(kEcho, "(5X,A)", {kText[n]});
}

// The defaults of the strain at 50 % stress (stiff clays) and of k exist only
// in units 1 and 2: elsewhere a zero left to the program would reach the p-y
// curves as a zero y50 or initial slope. False (status 37) for such a layer.
bool defaults_exist(int32_t L, int32_t& ISTAT) {
  if (IUNITS == 1 || IUNITS == 2) return true;
  const int32_t code = KSOIL(L);
  const std::string where = "SOIL LAYER " + std::to_string(L) + ": ";
  const std::string tail = " MUST BE GREATER THAN 0 (NO DEFAULT IN UNIT SYSTEM " +
                           std::to_string(IUNITS) + ")";
  for (int32_t i = 2 * L - 1; i <= 2 * L; ++i) {
    if (soil_is_stiff_clay(code) && !(E50C(i) > 0.0)) {
      input_error(ISTAT, where + "STRAIN AT 50% STRESS" + tail);
      return false;
    }
    if (soil_uses_k(code) && !(PYKC(i) > 0.0)) {
      input_error(ISTAT, where + "P-Y SUBGRADE MODULUS" + tail);
      return false;
    }
  }
  return true;
}

}  // namespace

void echo_soil(int32_t& ISTAT) {
  build_soil_tables();

  fio::write_fmt(kEcho, "(/,/,/,5X,'* TABLE F *   SOIL DATA')");
  if (NLAYER < 1) {
    fio::write_fmt(kEcho, "(/,5X,'  NO SOIL LAYERS DEFINED')");
    return;
  }
  fio::write_fmt(kEcho, "(/,/,5X,'SOILS INFORMATION')");
  fio::write_fmt(kEcho, "(/,8X,' GROUND SURFACE          =',$)");
  WRREAL(kEcho, 13, 4, CVO12(ZLAYER(1)));
  fio::write_fmt(kEcho, "(1X,A)", {unit_label(kLabLayout)});
  // Up to 20 layers: the count takes two positions from ten on.
  fio::write_fmt(kEcho, NLAYER < 10 ? "(/,9X,I1,' LAYER(S) OF SOIL')" : "(/,9X,I2,' LAYER(S) OF SOIL')",
                 {NLAYER});

  const PileFacts piles = pile_facts();
  bool notes[kNotes] = {};
  for (int32_t L = 1; L <= NLAYER; ++L)
    if (!defaults_exist(L, ISTAT) || !layer_rows(L, piles, notes, ISTAT) ||
        !rock_parameters_usable(L, ISTAT))
      return;
  write_notes(notes);
}

}  // namespace torva
