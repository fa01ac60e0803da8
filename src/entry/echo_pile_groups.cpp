// Table D of the input echo: the pile groups as unpacked from the input
// rows, written before their angles turn into radians.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "entry/echo_steps.h"
#include "entry/echo_util.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/pile_groups.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {
namespace {

using echo::kU;

// The same conversion as the pile-group step's, so that the printed slope
// is the tangent of the angle the analysis uses.
double to_radians(double deg) { return deg * kPi / 180.0; }

// Codes 1, 2 and 3 give PIN, FIX and RES; any other code gives three blanks, so the A3 column
// keeps its width.
std::string_view conn_text(int32_t code) {
  switch (code) {
    case 1: return "PIN";
    case 2: return "FIX";
    case 3: return "RES";
    default: return "   ";  // no head connection of that code
  }
}

// Number and letter of a curve column: the user curve when one is given,
// else the generated one.
int32_t curve_no(int32_t user, int32_t gen) { return user != 0 ? user : gen; }
// Follows the same test as curve_no, so the letter says whether the number beside it is the user
// curve (U) or the generated one (G).
std::string_view curve_mark(int32_t user) { return user != 0 ? "U" : "G"; }

void heading() {
  fio::write_fmt(kU, "(/,/,/,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
}

// Two tables: connections, property and curve numbers per group, then coordinates, angles in
// degrees, ground offset and head springs.
void echo_3d() {
  heading();
  fio::write_fmt(kU, "(/,3X,A,A,A)",
                 {"  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ",
                  " P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET ", KFAXLD != 0 ? " FACT.AX.LD" : ""});
  for (int32_t i = 1; i <= NPILES; ++i) {
    std::vector<fio::Arg> args = {i, conn_text(KCONY(i)), conn_text(KCONZ(i)), KPROP(i),
                                  KPYSET(i), curve_no(KAXCRV(i), KGENLS(i)),
                                  curve_mark(KAXCRV(i)), curve_no(KTRCRV(i), KGENTR(i)),
                                  curve_mark(KTRCRV(i)), KRFSET(i)};
    // Fields match args one for one; the factored axial load is added to the format and to args
    // together, and the heading above gets its column under the same KFAXLD test, so rows stay
    // aligned with it.
    std::string fmt = "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5";
    if (KFAXLD != 0) {
      fmt += ",5X,1X,F10.4";
      args.emplace_back(FAXLOD(i));
    }
    fio::write_fmt_list(kU, fmt + ")", args);
  }
  const auto L = echo::lab_coord();
  const auto D = echo::lab_deg();
  const auto F = echo::lab_force();
  const auto dash = echo::lab_dash();
  const auto M = echo::lab_mlen();
  fio::write_fmt(kU,
                 "(/,5X,'GROUP',1X,2X,'CorX,',A2,4X,'CorY,',A2,4X,'CorZ,',A2,1X,' ALPHA,',A3,1X,"
                 "'  BETA,',A3,1X,' THETA,',A3,2X,'GROUND,',A2,1X,'SPz,',A3,A1,A2,1X,'SPy,',A3,A1,A2)",
                 {L, L, L, D, D, D, L, F, dash, M, F, dash, M});
  for (int32_t i = 1; i <= NPILES; ++i) {
    WRBLK(kU, 4);
    WRINT(kU, 4, i);
    WRBLK(kU, 1);
    // Coordinates and the ground offset go through CVO12 and the springs through CVOKIP; the
    // angles are printed as entered, in degrees.
    const double vals[] = {CVO12(CORX(i)), CVO12(CORY(i)), CVO12(CORZ(i)), ALPHA(i),  BETA(i),
                           THETA(i),       CVO12(XGOFF(i)), CVOKIP(RSPRY(i)), CVOKIP(RSPRZ(i))};
    for (const double v : vals) {
      WRBLK(kU, 1);
      WRREAL(kU, 10, 3, v);
    }
    WREOL(kU);
  }
}

// Same layout idea for two dimensions, with the pile count per group, a slope instead of three
// angles, one spring and the spacing.
void echo_2d() {
  heading();
  fio::write_fmt(kU, "(/,7X,A,A)",
                 {"GROUP   CONNECT   NO OF PILE   PILE PROP ",
                  KFAXLD != 0 ? "   P-Y CURVE    L-S CURVE    R-F-L SET   FACT. AXIAL LOAD"
                              : "   P-Y CURVE    L-S CURVE    R-F-L SET"});
  for (int32_t i = 1; i <= NPILES; ++i) {
    std::vector<fio::Arg> args = {i, conn_text(KCONY(i)), static_cast<int>(NOPILE(i)), KPROP(i),
                                  KPYSET(i), curve_no(KAXCRV(i), KGENLS(i)),
                                  curve_mark(KAXCRV(i)), KRFSET(i)};
    std::string fmt = "(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5";
    if (KFAXLD != 0) {
      fmt += ",6X,F10.4";
      args.emplace_back(FAXLOD(i));
    }
    fio::write_fmt_list(kU, fmt + ")", args);
  }
  const auto L = echo::lab_coord();
  const auto M = echo::lab_mlen();
  fio::write_fmt(kU,
                 "(/,7X,'GROUP',5X,'VERT,',A2,7X,'HOR,',A2,4X,'SLOPE,',A2,A1,A2,3X,'GROUND,',A2,"
                 "2X,'SPRING,',A3,A1,A2,2X,'SPACING,',A2)",
                 {L, L, M, echo::lab_slash(), M, L, echo::lab_force(), echo::lab_dash(), M, L});
  for (int32_t i = 1; i <= NPILES; ++i) {
    WRBLK(kU, 5);
    WRINT(kU, 5, i);
    WRBLK(kU, 3);
    // Slope is the tangent of ALPHA in radians: ALPHA = 45 gives 1.00000.
    const double vals[] = {CVO12(CORX(i)), CVO12(CORY(i)), std::tan(to_radians(ALPHA(i))),
                           CVO12(XGOFF(i)), CVOKIP(RSPRY(i)), CVO12(SPACNG(i))};
    for (const double v : vals) WRREAL(kU, 13, 5, v);
    WREOL(kU);
  }
}

}  // namespace

// Order matters: the groups are unpacked before they are written, and pile_group_angles runs only
// after the echo, so the tables still hold degrees when they are printed and ALPHA is converted
// exactly once. ISTAT is not used.
void echo_pile_groups(int32_t& ISTAT) {
  (void)ISTAT;
  unpack_pile_groups();
  // Any NDIMEN other than 2 takes the three-dimensional layout.
  if (NDIMEN != 2)
    echo_3d();
  else
    echo_2d();
  pile_group_angles();
}

}  // namespace torva
