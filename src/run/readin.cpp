// Input data file reader. Reads nothing yet: the run goes through with no
// load cases and no combinations.
#include "run/input.h"

namespace torva {

int32_t NLCASE = 0, NLCOMB = 0;

void READIN(int32_t& ISTAT) {
  NLCASE = 0;
  NLCOMB = 0;
  ISTAT = 0;
}

}  // namespace torva
