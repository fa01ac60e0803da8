// The control block filled from the input tables of a load case or combination.
#include "input/case_control.h"

#include "run/tables_loads.h"
#include "state/current_case.h"

namespace torva {

void control_from_case(int32_t i) {
  KPRINT = KPRLC(i);
  NPRNOD = NPRLC(i);
  MAXITF = ILCPAR(i, 6);
  MAXITP = ILCPAR(i, 7);
  NTHUSR = ILCPAR(i, 3);
  KSTATC = ILCPAR(i, 4);
  CYCLES = static_cast<double>(ILCPAR(i, 5));
  TOLCAP = TOLCLC(i);
  TOLPIL = TOLPLC(i);
  DTINC = DTINLC(i);
  DTMNLD = DTMNLC(i);
  TOLDSP = TOLDLC(i);
  TOLROT = TOLRLC(i);
  KALTOL = KTOLLC(i);
  KAXVAR = KAXVLC(i);
  KEIPRV = KEIPLC(i);
  // A single load case always sets both reduction factors RFBEND and RFSHR to 1.0, while a
  // combination takes its own values from RFBCB and RFSCB.
  RFBEND = 1.0;
  RFSHR = 1.0;
}

// Overwrites the same fields that control_from_case writes, so the block holds whichever case or
// combination was copied last.
void control_from_combination(int32_t c) {
  KPRINT = KPRCB(c);
  NPRNOD = NPNCB(c);
  MAXITF = MXFCB(c);
  MAXITP = MXPCB(c);
  NTHUSR = NTHCB(c);
  KSTATC = KSTCB(c);
  // The cycle count is stored as an integer and widened to double for CYCLES.
  CYCLES = static_cast<double>(NCYCCB(c));
  TOLCAP = TOLCCB(c);
  TOLPIL = TOLPCB(c);
  DTINC = DTINCB(c);
  DTMNLD = DTMNCB(c);
  TOLDSP = TOLDCB(c);
  TOLROT = TOLRCB(c);
  KALTOL = KALTCB(c);
  KAXVAR = KAXVCB(c);
  KEIPRV = KEIPCB(c);
  RFBEND = RFBCB(c);
  RFSHR = RFSCB(c);
}

}  // namespace torva
