// Result columns along a pile: selection, headings and the two per-pile
// effects tables.
#include "reports/columns.h"

#include <cmath>
#include <string>
#include <vector>

#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables_loads.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

// Columns that have no meaning in a plane analysis (out-of-plane components
// and resultants); the effects table also drops the second rotation and hinge.
constexpr int32_t kOutOfPlane[] = {kColDispZ,  kColDispYZ,   kColGlobalZ, kColGlobalYZ, kColMomentY,   kColMomentYZ,
                                   kColShearZ, kColShearYZ, kColSoilZ,   kColSoilYZ,   kColRigidityY, kColLoadZ};
// Axial displacement, global displacements and axial force: shown only when
// the axial load varies and the pile follows no user load-settlement curve.
constexpr int32_t kAxialColumns[] = {kColDispAxial, kColGlobalX, kColGlobalY, kColGlobalZ, kColGlobalYZ,
                                     kColAxialForce};

bool axial_hidden(int32_t kaxtst, int32_t kaxv) { return kaxtst > 0 || kaxv == 0; }

// Values this small are noise of the solution and print as zero.
double negligible_to_zero(double x) { return std::fabs(x) < 1.0e-50 ? 0.0 : x; }

}  // namespace

void COLSEL(const int32_t& ENV, const int32_t& KAXTST, const int32_t& KAXV, const int32_t& NDIM,
            ColumnFlags& KCOLF) {
  KCOLF.fill(0);
  for (int32_t c = 1; c <= kColumnFlags; ++c) {
    if (ENV != 0)
      KCOLF(c) = ICOMB != 0 ? CBCOLF2(c) : LCCOLF(c);
    else
      KCOLF(c) = ICOMB != 0 ? CBCOLF(ILCASE, c) : KCOLLC(ILCASE, c);
  }
  // Rotations and hinges never appear in these tables: left at 0.
  if (NDIM == 2)
    for (int32_t c : kOutOfPlane) KCOLF(c) = 0;
  if (axial_hidden(KAXTST, KAXV))
    for (int32_t c : kAxialColumns) KCOLF(c) = 0;
  // Demand/capacity ratios belong to the combinations.
  if (ICOMB == 0) {
    KCOLF(kColRatioMoment) = 0;
    KCOLF(kColRatioShear) = 0;
  }
}

void COLHDR(const int32_t& NDIM, const int32_t& MODE, const ColumnFlags& KCOLF) {
  const int32_t unit = (MODE == 1 || MODE == 4) ? kUnitSummary
                       : MODE == 2              ? kUnitSummaryScratch
                                                : kUnitResults;
  WREOL(unit);
  for (int32_t r = 1; r <= kHeadingRows; ++r) {
    if (MODE == 0) {
      WRBLK(unit, 2);
      WRA10(unit, COLLAB.lead10[static_cast<size_t>(r - 1)]);
    } else {
      WRBLK(unit, (MODE == 1 || MODE == 2) ? 3 : 7);
      WRA6(unit, COLLAB.lead6[r == 1 ? 0 : 1]);
    }
    for (int32_t c = 1; c <= kResultColumns; ++c)
      if (KCOLF(c) > 0) WRA10(unit, COLLAB(r, c));
    WREOL(unit);
  }
  if (MODE > 2) return;  // the pushover tables have no underline row
  if (MODE == 0) {
    WRBLK(unit, 2);
    WRA10(unit, COLLAB.lead10[3]);
  } else {
    WRBLK(unit, 3);
    WRA6(unit, COLLAB.lead6[3]);
  }
  for (int32_t c = 1; c <= kResultColumns; ++c)
    if (KCOLF(c) > 0) WRA10(unit, "**********");
  WREOL(unit);
}

void EFFTAB(const int32_t& NLAST, const int32_t& KAXTST, const int32_t& KAXV, const int32_t& ICMB,
            const int32_t& NDIM, const double& H, const PileColumns& RESPIL) {
  ColumnFlags F;
  F.fill(1);
  if (NDIM == 2) {
    for (int32_t c : kOutOfPlane) F(c) = 0;
    F(kColRotY) = 0;
    F(kColHingeY) = 0;
  }
  if (axial_hidden(KAXTST, KAXV))
    for (int32_t c : kAxialColumns) F(c) = 0;
  F(kColRatioMoment) = ICMB != 0 ? 1 : 0;
  F(kColRatioShear) = F(kColRatioMoment);

  std::vector<fio::Arg> items;
  items.reserve(kResultColumns + 1);
  items.emplace_back(kResultColumns);
  for (int32_t c = 1; c <= kResultColumns; ++c) items.emplace_back(F(c));
  fio::write_fmt_list(kUnitResults2, "(I10,29I5)", items);

  // At most the depth and 29 columns: each node is one line.
  for (int32_t u = 0; u <= NLAST - 4; ++u) {
    items.clear();
    items.emplace_back(static_cast<double>(u) * H);
    for (int32_t c = 1; c <= kResultColumns; ++c)
      if (F(c) == 1) items.emplace_back(negligible_to_zero(RESPIL(u + 4, c)));
    fio::write_fmt_list(kUnitResults2, "(6X,1P,30G16.8)", items);
  }
}

void EFFPRT(const ColumnFlags& KCOLF, const int32_t& NLAST, const int32_t& KSTRID,
            const int32_t& NDIM, const double& H, const PileColumns& RESPIL) {
  int32_t k = KSTRID;
  if (NLAST - 4 < k) k = NLAST - 4;
  int32_t next = 4;
  std::string line(500, ' ');
  for (int32_t i = 4; i <= NLAST; ++i) {
    if (i != next) continue;
    next += k;
    int32_t C = 0;
    BFBLK(line, 1, C);
    const double depth = static_cast<double>(i - 4) * H;
    BFREAL(line, 12, 4, CVO12(depth), C);
    for (int32_t c = 1; c <= kResultColumns; ++c) {
      if (KCOLF(c) <= 0) continue;
      const double v = force_column(c) ? CVOKIP(RESPIL(i, c)) : RESPIL(i, c);
      BFREAL(line, 12, 4, v, C);
    }
    fio::put(kUnitResults, std::string_view(line).substr(0, static_cast<size_t>(C)));
    fio::end_line(kUnitResults);
  }
}

}  // namespace torva
