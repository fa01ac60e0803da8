// Stand-in for the plate model of the pile cap: until it is built a case
// with a flexible cap is not solved (the solution notes it on the runtime file).
#include "capplate/capplate.h"

namespace torva {

void CAPRUN(double*) {}

}  // namespace torva
