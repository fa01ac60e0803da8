// Axial and torsion blocks of the graphics data file: stand-ins that write
// nothing until the axial and torsional curves are generated along a pile.
#include "curves/axial/plot_blocks.h"

namespace torva {

void WRTZQW(const int32_t& ip, int32_t& ISTAT) {
  (void)ip;
  (void)ISTAT;
}

void WRTTQ(const int32_t& ip, int32_t& ISTAT) {
  (void)ip;
  (void)ISTAT;
}

}  // namespace torva
