// The control words of the case under analysis, its run indices and the
// envelope switch (state/current_case.h).
#include "state/current_case.h"

namespace torva {

int32_t KPRINT = 0, NPRNOD = 0, MAXITF = 0, MAXITP = 0, NTHUSR = 0, KSTATC = 0;
double CYCLES = 0.0, TOLCAP = 0.0, TOLPIL = 0.0, DTINC = 0.0, DTMNLD = 0.0, TOLDSP = 0.0,
       TOLROT = 0.0;
int32_t KALTOL = 0, KAXVAR = 0, KEIPRV = 0, ICAPOP = 0, NEST = 0, NPUSH = 0, NPFAC = 0;
double RFBEND = 1.0;
int32_t ICOMB = 0, IPUSH = 0, KENVON = 0;
double RFSHR = 1.0;
int32_t ILCASE = 0, NPTOT = 0, IPOINT = 0, ISTEP = 0, IPTMOD = 0;

}  // namespace torva
