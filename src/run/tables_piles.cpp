// Input tables of the pile sections (see tables_piles.h) and their clearing.
#include "run/tables_piles.h"

#include <cstring>

#include "run/read_sections.h"

namespace torva {

int32_t NPIL3D = 0, NPIL2D = 0;

int32_t NPPROP = 0;
Array<int32_t, 2> KPPINP{kMaxPileProps, 4};
Array<double, 1> PPLINP{kMaxPileProps};
Array<double, 3> PPINP{kMaxPileProps, Dim(0, kMaxPropSections), 2};
Array<int32_t, 2> KPPSEC{kMaxPileProps, kMaxPropSections};

int32_t NCROSS = 0;
Array<int32_t, 2> XSTYP{kMaxCrossSections, kXsTypCols};
Array<Name80, 2> XSNAME{kMaxCrossSections, kXsNames};
Array<double, 2> XSPROP{kMaxCrossSections, kXsPropCols};
Array<int32_t, 2> XSINT{kMaxCrossSections, kXsIntCols};
Array<double, 2> XSNL{kMaxCrossSections, kXsNlCols};
Array<int32_t, 2> IREB{kMaxCrossSections, kMaxBars};
Array<double, 2> REBA{kMaxCrossSections, kMaxBars};
Array<double, 2> REBD{kMaxCrossSections, kMaxBars};
Array<double, 3> REBYZ{kMaxCrossSections, kMaxBars, 2};
Array<int32_t, 2> ISTR{kMaxCrossSections, kMaxStrands};
Array<double, 2> STRA{kMaxCrossSections, kMaxStrands};
Array<double, 2> STRD{kMaxCrossSections, kMaxStrands};
Array<double, 3> STRYZ{kMaxCrossSections, kMaxStrands, 2};
Array<double, 2> XSLST{kMaxCrossSections, kMaxListValues};

int32_t NLAYRD = 0;
Array<int32_t, 1> KSOILR{kMaxSoilLayers};
Array<double, 1> ZTOPRD{kMaxSoilLayers};
Array<double, 1> ZBOTRD{kMaxSoilLayers};
Array<double, 3> SOILRD{kMaxSoilLayers, kSoilRecords, kSoilValues};

// Every input table of the pile sections back to its empty state; the
// pile-group run tables are cleared too when they are allocated (they are
// fresh at the start of a run, but a reader may be driven again).
void clear_pile_tables() {
  NPIL3D = NPIL2D = 0;
  KPGR3D.zero();
  XPGR3D.zero();
  KPGR2D.zero();
  XPGR2D.zero();

  NPPROP = 0;
  KPPINP.zero();
  PPLINP.zero();
  PPINP.zero();
  KPPSEC.zero();

  NCROSS = 0;
  XSTYP.zero();
  XSNAME.fill(Name80::blank());
  XSPROP.zero();
  XSINT.zero();
  XSNL.zero();
  IREB.zero();
  REBA.zero();
  REBD.zero();
  REBYZ.zero();
  ISTR.zero();
  STRA.zero();
  STRD.zero();
  STRYZ.zero();
  XSLST.zero();

  NLAYRD = 0;
  KSOILR.zero();
  ZTOPRD.zero();
  ZBOTRD.zero();
  SOILRD.zero();
}

}  // namespace torva
