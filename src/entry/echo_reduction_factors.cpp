// Table K: the p- and y-multipliers of closely spaced piles, as given in the
// pile-group table or estimated for a direction of movement. In three
// dimensions the working factors are left combined for the direction of the
// lateral load (or of the defined movement).
#include <cmath>
#include <string>

#include "entry/echo_reduction_factors.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/loads.h"
#include "input/sections.h"
#include "pile/pmult.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"

namespace torva {
namespace {

using echo::kU;

constexpr const char* kTitle = "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS";

const char* sign_text(double v) { return v < 0.0 ? "(-)" : "(+)"; }
double sense(double v) { return v < 0.0 ? -1.0 : 1.0; }

void heading() { fio::write_fmt(kU, "(/,/,/,5X,'* TABLE K *   REDUCTION FACTORS        ')"); }

// Top diameter of section 1 of the first pile's property, in section units
// (IN or MM) or, with internal = true, in internal units (IN or M).
void diameter_line(bool internal) {
  const double d = SDTAB(KPROP(1), 1, kTop);
  const bool si = IUNITS == 2;
  if (internal)
    fio::write_fmt(kU, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)", {d, echo::lab_defl()});
  else
    fio::write_fmt(kU, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)",
                   {si ? d * 1000.0 : d, echo::lab_sdim()});
}

// One table: the title with its direction, the lines saying how the
// factors were found, the column heading and one row per pile.
void table(const char* along, const std::string& how, const Array<double, 1>& P,
           const Array<double, 1>& Y) {
  fio::write_fmt(kU, "(/,7X,A,A)", {kTitle, along});
  if (!how.empty()) fio::write_fmt(kU, "(7X,A)", {how});
  fio::write_fmt(kU, "(7X,33X)");
  fio::write_fmt(kU, "(7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)");
  for (int32_t p = 1; p <= NPILES; ++p) WRFACT(kU, p, P(p), Y(p), 3);
}

void not_considered() {
  heading();
  fio::write_fmt(kU, "(/,7X,A,/,/,7X,'ARE NOT CONSIDERED        ',/)", {kTitle});
}

// The estimate divides spacings by pile diameters: every diameter it would
// use must be positive, and its work lists must hold every pile.
bool estimate_possible(int32_t& ISTAT) {
  const double n = PMCOUNT();
  if (n > kPmultPiles) {
    input_error(ISTAT, "CLOSELY-SPACED PILE FACTORS: " + std::to_string(static_cast<long long>(
                           std::fmin(n, 9.0e18))) + " PILES IN THE GROUPS, MORE THAN THE " +
                           std::to_string(kPmultPiles) + " THE ESTIMATE CAN HOLD");
    return false;
  }
  if (n < 2.0) return true;  // no pair, no ratio
  // Without the mean, group 1's diameter serves every pair.
  for (int32_t g = 1; g <= (KSBAVG == 0 ? 1 : NPILES); ++g) {
    if (KSBAVG != 0 && !(std::trunc(NOPILE(g)) >= 1.0)) continue;
    const int32_t p = KPROP(g);
    if (!(SDTAB(p, 1, kTop) > 0.0)) {
      input_error(ISTAT, "PILE PROPERTY " + std::to_string(p) +
                             ": DIAMETER AT THE TOP OF SECTION 1 MUST BE GREATER THAN 0 "
                             "TO ESTIMATE THE CLOSELY-SPACED PILE FACTORS");
      return false;
    }
  }
  return true;
}

void table_k_2d() {
  double F[6];
  EQLOA2(1, F);
  double d = sense(F[1]);
  if (KPMULT == 1) PMULTY(d);
  if (KPMULT == 3) {
    d = sense(PMOVY);
    PMULTY(d);
  }
  heading();
  if ((KPMULT == 1 || KPMULT == 3) && KSBAVG == 0) diameter_line(false);
  table("", "", PFAC, YFAC);
}

void table_k_3d() {
  if (KPMULT == 2 || KPMULT == 4) {
    heading();
    table(" ALONG Y-DIRECTION", "", PFACY0, YFACY0);
    table(" ALONG Z-DIRECTION", "", PFACZ, YFACZ);
    return;
  }
  if (KPMULT != 1 && KPMULT != 3) return;
  double cy = 1.0, cz = 1.0;
  std::string how_y, how_z;
  if (KPMULT == 1) {
    double F[6];
    EQLOA2(1, F);
    PMULTY(sense(F[1]));
    PMULTZ(sense(F[2]));
    heading();
    if (KSBAVG != 0)
      fio::write_fmt(kU, "(/,7X,'AVERAGE DIAMETER IS USED TO GET RATIO S/B')");
    else
      diameter_line(false);
    how_y = std::string("ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Y-FORCE ") + sign_text(F[1]);
    how_z = std::string("ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Z-FORCE ") + sign_text(F[2]);
    // Weights of the two directions: the lateral forces, else the moments
    // that would move the cap laterally, else equal.
    cy = std::fabs(F[1]);
    cz = std::fabs(F[2]);
    if (cy == 0.0 && cz == 0.0) {
      cy = std::fabs(F[5]);
      cz = std::fabs(F[4]);
      if (cy == 0.0 && cz == 0.0) cy = cz = 1.0;
    }
  } else {
    PMULTY(sense(PMOVY));
    PMULTZ(sense(PMOVZ));
    heading();
    if (KSBAVG == 0) diameter_line(true);
    how_y = std::string("ESTIMATED BASED ON DEFINED MOVEMENT IN THE Y-DIRECTION OF ") + sign_text(PMOVY);
    how_z = std::string("ESTIMATED BASED ON DEFINED MOVEMENT IN THE Z-DIRECTION OF ") + sign_text(PMOVZ);
    cy = std::fabs(PMOVY);
    cz = std::fabs(PMOVZ);
    if (cy == 0.0 && cz == 0.0) cy = cz = 1.0;
  }
  table(" ALONG Y-DIRECTION", how_y, PFAC, YFAC);
  table(" ALONG Z-DIRECTION", how_z, PFACZ, YFACZ);
  const double c = std::sqrt(cy * cy + cz * cz);
  cy /= c;
  cz /= c;
  for (int32_t p = 1; p <= NPILES; ++p) {
    PFACY0(p) = PFAC(p);
    YFACY0(p) = YFAC(p);
    PFAC(p) = std::sqrt(std::pow(PFACY0(p) * cy, 2) + std::pow(PFACZ(p) * cz, 2));
    YFAC(p) = std::sqrt(std::pow(YFACY0(p) * cy, 2) + std::pow(YFACZ(p) * cz, 2));
  }
}

}  // namespace

void echo_reduction_factors(int32_t& ISTAT) {
  if (KPMULT == 0) {
    not_considered();
    return;
  }
  if ((KPMULT == 1 || KPMULT == 3) && !estimate_possible(ISTAT)) return;
  if (NDIMEN == 2)
    table_k_2d();
  else
    table_k_3d();
}

}  // namespace torva
