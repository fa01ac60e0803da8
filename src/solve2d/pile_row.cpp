// Node layout and axial response of a pile row in the plane: the layout and
// the axial curve search of the single-pile analysis, with the plane's own
// status code and warning texts.
#include "base/status.h"
#include "pile/head_curves.h"
#include "input/node_layout.h"
#include "pile/pile_layout.h"
#include "pile/paxial.h"
#include "solve2d/pile2d.h"
#include "state/pile_pass_words.h"

namespace torva {
namespace {

const CurveEnds kAxialEnds2D{"APPARENT FAILURE IN BEARING     ", "MAXIMUM LOAD REACHED IN BEARING  ", &NFBEAR,
                             "APPARENT FAILURE IN PULL OUT    ", "MAXIMUM LOAD REACHED IN PULLOUT  ", &NFPULL,
                             "AX. DISP.=",                       "AX. FORCE="};

}  // namespace

void NODE2D(const int32_t& ip, int32_t& ISTAT) {
  if (!NODLAY(ip)) ISTAT = status::kBelowDeepestLayer2D;
}

void PAXIA2(const int32_t& ip, double& F, const double* UH, Array<double, 1>& AXD, Array<double, 1>& AXF,
            int32_t& ISTAT, Array<double, 1>* AXDQ) {
  PAXRSP(ip, F, UH[0], HDMOVE(UH, 2), kAxialEnds2D, AXD, AXF, ISTAT, AXDQ);
}

}  // namespace torva
