// Model-only mode of the plate road: the plate model of the pile cap for
// one load point, as the numeric model file the plate module reads and as
// the keyword file for use outside the engine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "input/pile_groups.h"
#include "input/sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_options.h"
#include "run/units.h"
#include "state/current_case.h"

namespace torva {
namespace {

constexpr double kTiny = sp(1.0e-10f);
constexpr double kRootHalf = 0.7071067811865476;

// A point of the cap plan (x along the cap length, global Y; y along the
// width, global Z) written as a plate point: plate X = y, plate Y = x. The
// plan mesh then turns counterclockwise about the plate normal.
struct PlatePoint {
  double X, Y;
};
PlatePoint plate_point(double x, double y) { return {y, x}; }

// Both files get the same record; the keyword file's records carry a "*".
// The model's records are formed in memory: they are what the plate module
// reads, and the model file gets them as they are.
void both(const char* model_format, const char* keyword_format, fio::Args model_args,
          fio::Args keyword_args) {
  fio::write_fmt(kUnitPlateRecords, model_format, model_args);
  fio::write_fmt(kUnitPlateKeyword, keyword_format, keyword_args);
}

void keywords(std::initializer_list<const char*> words) {
  for (const char* w : words) fio::write_free(kUnitPlateKeyword, {w});
}

// Warning on the runtime file for a point of the model that lies off the
// plate: the plate module would find no element for it.
void off_plate(const char* what, int32_t k) {
  fio::write_fmt(kUnitRuntime,
                 "(/,5X,'** WARNING **  PLATE MODEL OF THE PILE CAP: ',A,I5,' LIES OFF THE PLATE')",
                 {what, k});
}

}  // namespace

CapMesh PLMESH(int32_t NX, int32_t NY, double LEN, double WID, double X0, double Y0) {
  CapMesh m;
  m.npoin = (2 * NX + 1) * (NY + 1) + NY * (NX + 1);
  m.nelem = NX * NY;
  m.x.reserve(static_cast<size_t>(m.npoin));
  m.y.reserve(static_cast<size_t>(m.npoin));
  const double dx = LEN / (2.0 * NX);
  const double dy = WID / (2.0 * NY);
  // Rows from the largest y down; corner rows hold every node along x,
  // mid-side rows every second one.
  double y = Y0;
  for (int32_t r = 0; r <= 2 * NY; ++r) {
    if (r > 0) y -= dy;
    const bool corner = r % 2 == 0;
    double x = X0;
    for (int32_t k = 0; k <= (corner ? 2 * NX : NX); ++k) {
      if (k > 0) x = corner ? x + dx : (x + dx) + dx;
      m.x.push_back(x);
      m.y.push_back(y);
    }
  }
  m.nodes.reserve(static_cast<size_t>(m.nelem) * 8);
  for (int32_t j = 1; j <= NY; ++j) {
    for (int32_t i = 1; i <= NX; ++i) {
      const int32_t row = (j - 1) * (3 * NX + 2);
      const int32_t a = 1 + row + 2 * (i - 1);
      const int32_t b = row + 2 * NX + 1 + i;
      const int32_t c = a + 3 * NX + 2;
      for (int32_t n : {a, a + 2, c + 2, c, a + 1, b + 1, c + 1, b}) m.nodes.push_back(n);
    }
  }
  return m;
}

void FEMDAT(const double* P, std::string& MODEL, int32_t& ISTAT) {
  MODEL.clear();
  // A cap that gives no mesh, or more elements than the plate module takes,
  // is refused before a file is touched.
  const double len = CAPLEN, wid = CAPWIN, tk = CAPTK;
  if (NXCAP < 1 || NYCAP < 1 ||
      static_cast<int64_t>(NXCAP) * NYCAP > kPlateMaxElements) {
    plate_error(ISTAT, "PLATE MESH " + std::to_string(NXCAP) + " BY " + std::to_string(NYCAP) +
                           ": EACH SIDE NEEDS 1 ELEMENT OR MORE, AT MOST " +
                           std::to_string(kPlateMaxElements) + " IN ALL");
    return;
  }
  if (!(len > 0.0 && wid > 0.0 && tk > 0.0)) {
    plate_error(ISTAT, "PLATE MODEL NEEDS A CAP LENGTH, WIDTH AND THICKNESS ABOVE 0");
    return;
  }
  std::string model, keyword;
  FENAME(model, keyword, ISTAT);
  if (ISTAT != 0) return;
  if (!plate_open(kUnitPlateModel, model, fio::Mode::kWriteBlocks, "MODEL FILE", ISTAT) ||
      !plate_open(kUnitPlateKeyword, keyword, fio::Mode::kWriteBlocks, "KEYWORD FILE", ISTAT)) {
    plate_close_all(ISTAT);
    return;
  }
  fio::open_unit(kUnitPlateRecords, model, fio::Mode::kMemory);

  // The offsets are read in the layout unit (feet in US runs); the
  // modulus, like every modulus of the input, in lb/in2 (kN/m2): the plate
  // works in the internal units of the cap's dimensions and loads.
  const double of1 = CVI12(CPFOF1), of2 = CVI12(CPFOF2);
  const double emod = CPFEM;
  const double x0 = of1 - len / 2.0;
  const double y0 = wid / 2.0 - of2;
  const CapMesh m = PLMESH(NXCAP, NYCAP, len, wid, x0, y0);
  // The cap load acts at the origin; an origin off the plate gives it to
  // the nearest point of the plate with the moment of the shift, so that
  // the plate carries the same load.
  const double qx = std::clamp(0.0, x0, x0 + len), qy = std::clamp(0.0, y0 - wid, y0);
  double L[6] = {P[0], P[1], P[2], P[3], P[4], P[5]};
  L[3] -= qx * P[2] - qy * P[1];
  L[4] -= qy * P[0];
  L[5] += qx * P[0];
  const bool torsion = std::fabs(L[3]) > kTiny;
  const int32_t nclod = torsion ? 9 : 1;
  // The 8-node element's reduced 2 x 2 rule leaves it a deformation of
  // its own that only an element beside it across the row holds. A mesh
  // one element across (NXCAP or NYCAP of 1) has none: there the
  // deformation's stiffness falls as the cube of the elements' aspect, and
  // under the cap load at a node it swamps the field (the bundled cap
  // meshed 200 x 1 moves 36 in near the load where a fine mesh moves
  // 0.012 in; 2,500 x 1, 70,000 in, whose rounding keeps every step from
  // closing). The 3 x 3 rule holds it on such a mesh: the element then
  // integrates its bending and membrane at 3 x 3 points and its transverse
  // shear still at 2 x 2, which would lock at 3 x 3.
  const bool row = NXCAP == 1 || NYCAP == 1;
  fio::write_free(kUnitPlateRecords, {"TEST OF TORVA5_FC"});
  keywords({"TORVA5_FC", "TITLE", "TEST OF TORVA5_FC", "ELEMENT_DATA",
            row ? "QUAD8  SELECTIVE_INTEGRATION" : "QUAD8  REDUCED_INTEGRATION"});
  fio::write_fmt(kUnitPlateRecords, "(16I8)",
                 {m.npoin, m.nelem, 1, 8, row ? 3 : 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, NPILES, 1});
  fio::write_fmt(kUnitPlateRecords, "(4(1X,1PE24.16),I10,1X,1PE24.16)",
                 {DTINC, 0.0, 1.0, DTMNLD, MAXITF, TOLCAP});

  for (int32_t e = 1; e <= m.nelem; ++e) {
    const int32_t* n = &m.nodes[static_cast<size_t>(e - 1) * 8];
    both("(11I8)", "(1X,A1,10I8)", {e, e, 1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]},
         {"*", e, 1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
  }
  keywords({"END_ELEMENT_DATA", "NODE_DATA"});
  for (int32_t k = 1; k <= m.npoin; ++k) {
    const PlatePoint q = plate_point(m.x[k - 1], m.y[k - 1]);
    both("(2I8,2(1X,1PE24.16))", "(1X,A1,I8,2F12.4)", {k, k, q.X, q.Y}, {"*", k, q.X, q.Y});
  }
  keywords({"END_NODE_DATA", "MATERIAL_DATA"});
  fio::write_fmt(kUnitPlateRecords, "(I8,3(1X,1PE24.16))", {1, emod, CPFNU, tk});
  fio::write_fmt(kUnitPlateKeyword, "(1X,A1,A7,3E13.5)", {"*", "    ALL", emod, CPFNU, tk});
  keywords({"END_MATERIAL_DATA", "CONCENTRATED_LOAD_DATA"});

  // Loads in plate axes, conjugate to the plate's freedoms: a force (FX,
  // FY, FZ) and moment (MX, MY, MZ) of the cap have the plate values (FZ,
  // FY, -FX, -MY, MZ, -MX), since the plate rotations are ROTX = dw/dX =
  // -(rotation about y), ROTY = +(rotation about z), ROTZ = -(rotation
  // about x). The torsion MX goes in as eight tangential forces instead.
  double pl[6];
  GRTOPL(L, pl);
  pl[5] = 0.0;
  const PlatePoint lq = plate_point(qx, qy);
  both("(8(1X,1PE24.16))", "(1X,A1,8E13.5)", {lq.X, lq.Y, pl[0], pl[1], pl[2], pl[3], pl[4], pl[5]},
       {"*", lq.X, lq.Y, pl[0], pl[1], pl[2], pl[3], pl[4], pl[5]});
  // Eight points on a circle of radius R, each with a tangential force
  // T/(8R): together the torque T, a couple that may act anywhere on the
  // plate. R stays within the thickness and 0.45 of the plan's smaller
  // side, and the circle's centre (the load point where it can) is kept
  // R inside every edge, so that all eight points lie on the plate.
  const double r = std::min(tk, 0.45 * std::min(len, wid));
  const double ox = std::clamp(qx, x0 + r, x0 + len - r);
  const double oy = std::clamp(qy, y0 - wid + r, y0 - r);
  const double f = L[3] / (8.0 * r);
  const double h = kRootHalf * r, g = kRootHalf * f;
  // Offsets (Y, Z) of each point from the centre and its force (FY, FZ);
  // the moment about X of each is Y FZ - Z FY = R f.
  const double tors[8][4] = {{r, 0.0, 0.0, f},  {0.0, r, -f, 0.0},  {-r, 0.0, 0.0, -f},
                             {0.0, -r, f, 0.0}, {h, h, -g, g},      {-h, h, -g, -g},
                             {-h, -h, g, -g},   {h, -h, g, g}};
  if (torsion) {
    for (const auto& t : tors) {
      const PlatePoint q = plate_point(ox + t[0], oy + t[1]);
      both("(8(1X,1PE24.16))", "(1X,A1,8E13.5)", {q.X, q.Y, t[3], t[2], 0.0, 0.0, 0.0, 0.0},
           {"*", q.X, q.Y, t[3], t[2], 0.0, 0.0, 0.0, 0.0});
    }
  }
  keywords({"END_CONCENTRATED_LOAD_DATA", "TOTAL_CONCENTRATED_STIFFNESS_DATA"});
  // Pile heads in plate axes: plate point, vertical coordinate, the
  // absolute direction cosines of the pile axis along plate X, plate Y and
  // the vertical, the head fixity (0 pinned, 1 fixed) three times, and the
  // width of the pile's section at its head (its footprint on the plate).
  for (int32_t i = 1; i <= NPILES; ++i) {
    auto cut = [](double v) { return std::fabs(v) < kTiny ? 0.0 : std::fabs(v); };
    const double cx = cut(std::cos(ALPHA(i)));
    const double cy = cut(std::cos(ANGL4(i)) * std::cos(BETA(i)));
    const double cz = cut(std::sin(ANGL4(i)) * std::cos(BETA(i)));
    const double k = KCONY(i) == 1 ? 0.0 : 1.0;
    const PlatePoint q = plate_point(CORY(i), CORZ(i));
    const int32_t prop = KPROP(i);
    const double w = prop >= 1 && prop <= kSecProps ? SDIAM(i, prop, XHEAD(i)) : 0.0;
    both("(10(1X,1PE24.16))", "(1X,A1,10E13.5)", {q.X, q.Y, CORX(i), cz, cy, cx, k, k, k, w},
         {"*", q.X, q.Y, CORX(i), cz, cy, cx, k, k, k, w});
  }
  // The records, whole, to the model file: a report of the point's model.
  fio::close_unit(kUnitPlateRecords);
  MODEL = fio::take_text(kUnitPlateRecords);
  if (!MODEL.empty()) {
    fio::put(kUnitPlateModel, std::string_view(MODEL).substr(0, MODEL.size() - 1));
    fio::end_line(kUnitPlateModel);
  }
  fio::close_unit(kUnitPlateModel);
  keywords({"END_TOTAL_CONCENTRATED_STIFFNESS_DATA", "TIME_STEPPING_DATA"});
  fio::write_fmt(kUnitPlateKeyword, "(4F10.4,I10,E13.5)", {DTINC, 0.0, 1.0, DTMNLD, MAXITF, TOLCAP});
  keywords({"END_TIME_STEPPING_DATA", "END_DATA"});
  plate_close_all(ISTAT);

  // A pile head must lie on the plate, or the plate module finds no
  // element for it (and refuses the model); the mesh spans x0..x0+len by
  // y0-wid..y0. The loads were placed on it above.
  const double tol = 1e-9 * std::max(len, wid);
  auto on = [&](double x, double y) {
    return x >= x0 - tol && x <= x0 + len + tol && y >= y0 - wid - tol && y <= y0 + tol;
  };
  for (int32_t i = 1; i <= NPILES; ++i)
    if (!on(CORY(i), CORZ(i))) off_plate("PILE HEAD ", i);
  if (qx != 0.0 || qy != 0.0)
    fio::write_fmt(kUnitRuntime,
                   "(/,5X,'NOTE: THE CAP ORIGIN LIES OFF THE PLATE: ITS LOAD ACTS AT THE NEAREST PLATE ',"
                   "'POINT, Y =',1PE12.4,', Z =',1PE12.4,', WITH THE MOMENT OF THE SHIFT')",
                   {CVO12(qx), CVO12(qy)});
}

}  // namespace torva
