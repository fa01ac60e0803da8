// Pile groups: unpacking of the Table D rows, the pile-cap member and the
// pile angles.
#include "input/pile_groups.h"

#include <cmath>

#include "base/constants.h"
#include "input/sections.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {

double CAPXT = 0.0, CAPTHK = 0.0, CAPWDT = 0.0, CAPWIN = 0.0;

namespace {

constexpr double kHalfPi = kPi / 2.0;

double to_radians(double deg) { return deg * kPi / 180.0; }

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

void angles_2d() {
  for (int32_t i = 1; i <= NPILES; ++i) {
    XHEAD(i) = CORX(i);
    YHEAD(i) = CORY(i);
    ALPHA(i) = to_radians(ALPHA(i));
    BATANG(i) = ALPHA(i);
  }
}

}  // namespace

void unpack_pile_groups() {
  if (NDIMEN != 2)
    unpack_3d();
  else
    unpack_2d();
}

void pile_group_angles() {
  if (NDIMEN != 2)
    angles_3d();
  else
    angles_2d();
}

}  // namespace torva
