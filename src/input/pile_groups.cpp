// Pile groups: unpacking of the Table D rows, the pile-cap member and the
// Table D echo.
#include "input/pile_groups.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "input/echo_util.h"
#include "input/sections.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"

namespace torva {

double CAPXT = 0.0, CAPTHK = 0.0, CAPWDT = 0.0, CAPWIN = 0.0;

namespace {

using echo::kU;

constexpr double kHalfPi = kPi / 2.0;

double to_radians(double deg) { return deg * kPi / 180.0; }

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
std::string_view curve_mark(int32_t user) { return user != 0 ? "U" : "G"; }

// The cap member c: its level, a vertical axis and the cap scalars. Its
// integer entries name the cap property and nothing else, so that the
// curve, load-set and connection lookups of later steps find no data for it.
void cap_member(int32_t c, double xmin) {
  CAPXT = xmin - CAPTK;
  CORX(c) = CAPXT;
  XHEAD(c) = CAPXT;
  CORY(c) = 0.0;
  ALPHA(c) = 0.0;
  NOPILE(c) = 1.0;
  // The member's springs take no closely-spaced factors.
  PFAC(c) = YFAC(c) = PFACY0(c) = YFACY0(c) = 1.0;
  BATANG(c) = 0.0;
  if (NDIMEN != 2) {
    CORZ(c) = 0.0;
    THETA(c) = 0.0;
    ANGL4(c) = 0.0;
    BETA(c) = kHalfPi;
  }
  CAPTHK = CAPTK;
  CAPWDT = CAPWID;
  PI = kPi;
  // Ground offset from the top of the first layer as read; the soil step sets it again.
  XGOFF(c) = (NLAYRD >= 1 ? ZTOPRD(1) : 0.0) - CAPXT;
  KPROP(c) = NPPROP + 1;
  for (Array<int32_t, 1>* a : {&KPYSET, &KRFSET, &KAXCRV, &KTRCRV, &KGENLS, &KGENTR, &KPGC08,
                               &KDLSET, &KSMSET, &KCONY, &KCONZ})
    (*a)(c) = 0;
}

void heading() {
  fio::write_fmt(kU, "(/,/,/,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
}

void unpack_3d() {
  NPILES = NPIL3D;
  double xmin = 0.0;
  for (int32_t i = 1; i <= NPILES; ++i) {
    KCONY(i) = KPGR3D(i, 1);
    KCONZ(i) = KPGR3D(i, 2);
    KPROP(i) = KPGR3D(i, 3);
    KPYSET(i) = KPGR3D(i, 4);
    KAXCRV(i) = KPGR3D(i, 5);
    KTRCRV(i) = KPGR3D(i, 6);
    KRFSET(i) = KPGR3D(i, 7);
    KPGC08(i) = KPGR3D(i, 8);
    KGENLS(i) = KPGR3D(i, 9);
    KGENTR(i) = KPGR3D(i, 10);
    RSPRY(i) = XPGR3D(i, 1);
    RSPRZ(i) = XPGR3D(i, 2);
    PFAC(i) = PFACY0(i) = XPGR3D(i, 3);
    YFAC(i) = YFACY0(i) = XPGR3D(i, 4);
    PFACZ(i) = XPGR3D(i, 5);
    YFACZ(i) = XPGR3D(i, 6);
    FAXLOD(i) = XPGR3D(i, 7);
    CORX(i) = XHEAD(i) = XPGR3D(i, 8);
    CORY(i) = XPGR3D(i, 9);
    CORZ(i) = XPGR3D(i, 10);
    ALPHA(i) = XPGR3D(i, 11);
    BETA(i) = XPGR3D(i, 12);
    THETA(i) = XPGR3D(i, 13);
    XGOFF(i) = XPGR3D(i, 14);
    NOPILE(i) = 1.0;
    if (i == 1 || CORX(i) < xmin) xmin = CORX(i);
  }
  cap_member(NPILES + 1, xmin);
}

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
    const double vals[] = {CVO12(CORX(i)), CVO12(CORY(i)), CVO12(CORZ(i)), ALPHA(i),  BETA(i),
                           THETA(i),       CVO12(XGOFF(i)), CVOKIP(RSPRY(i)), CVOKIP(RSPRZ(i))};
    for (const double v : vals) {
      WRBLK(kU, 1);
      WRREAL(kU, 10, 3, v);
    }
    WREOL(kU);
  }
}

void angles_3d() {
  for (int32_t i = 1; i <= NPILES; ++i) {
    BETA(i) = to_radians(BETA(i));
    ALPHA(i) = to_radians(ALPHA(i));
    THETA(i) = to_radians(THETA(i));
    BATANG(i) = kHalfPi - BETA(i);
    ANGL4(i) = 0.0;
  }
  PI = kPi;
}

void unpack_2d() {
  NPILES = NPIL2D;
  double xmin = 0.0;
  for (int32_t i = 1; i <= NPILES; ++i) {
    KCONY(i) = KPGR2D(i, 1);
    NOPILE(i) = static_cast<double>(KPGR2D(i, 2));
    KPROP(i) = KPGR2D(i, 3);
    KPYSET(i) = KPGR2D(i, 4);
    KAXCRV(i) = KPGR2D(i, 5);
    KRFSET(i) = KPGR2D(i, 6);
    KGENLS(i) = KPGR2D(i, 7);
    RSPRY(i) = XPGR2D(i, 1);
    SPACNG(i) = XPGR2D(i, 2);
    PFAC(i) = XPGR2D(i, 3);
    YFAC(i) = XPGR2D(i, 4);
    FAXLOD(i) = XPGR2D(i, 5);
    CORX(i) = XPGR2D(i, 6);
    CORY(i) = XPGR2D(i, 7);
    ALPHA(i) = XPGR2D(i, 8);
    XGOFF(i) = XPGR2D(i, 9);
    if (i == 1 || CORX(i) < xmin) xmin = CORX(i);
  }
  cap_member(NPILES + 1, xmin);
}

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
    XHEAD(i) = CORX(i);
    YHEAD(i) = CORY(i);
    BATANG(i) = ALPHA(i);
  }
  for (int32_t i = 1; i <= NPILES; ++i) {
    ALPHA(i) = to_radians(ALPHA(i));
    BATANG(i) = ALPHA(i);
    WRBLK(kU, 5);
    WRINT(kU, 5, i);
    WRBLK(kU, 3);
    const double vals[] = {CVO12(XHEAD(i)), CVO12(YHEAD(i)), std::tan(ALPHA(i)),
                           CVO12(XGOFF(i)), CVOKIP(RSPRY(i)), CVO12(SPACNG(i))};
    for (const double v : vals) WRREAL(kU, 13, 5, v);
    WREOL(kU);
  }
}

}  // namespace

void echo_pile_groups(int32_t& ISTAT) {
  (void)ISTAT;
  if (NDIMEN != 2) {
    unpack_3d();
    echo_3d();
    angles_3d();
  } else {
    unpack_2d();
    echo_2d();
  }
}

}  // namespace torva
