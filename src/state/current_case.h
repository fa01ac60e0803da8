// Current control block: the control parameters of the load case or
// combination being analysed (or, after the echo, of the last one echoed).
// The analysis driver sets it before every case and combination; the pile
// solutions, the p-y criteria and the reports read it. Filled by
// input/case_control.h.
#pragma once

#include <cstdint>

namespace torva {

extern int32_t KPRINT;  // print option: 0 cap only, 1 also pile heads, 2 also along piles
extern int32_t NPRNOD;  // node interval of the results along the piles
extern int32_t MAXITF;  // iteration limit of the cap (foundation) analysis
extern int32_t MAXITP;  // iteration limit of the pile analysis
extern int32_t NTHUSR;  // user thread limit (0: automatic rule)
extern int32_t KSTATC;  // loading: 1 static, 0 cyclic
extern double CYCLES;   // number of load cycles
extern double TOLCAP;   // tolerance on the convergence of the cap movement
extern double TOLPIL;   // tolerance on the pile deflections
extern double DTINC;    // factor to apply the load in increments
extern double DTMNLD;   // minimum factor for load increments
extern double TOLDSP;   // alternate tolerance on the cap deflection
extern double TOLROT;   // alternate tolerance on the cap rotation
extern int32_t KALTOL;  // 0: one tolerance on the cap movement, else TOLDSP and TOLROT
extern int32_t KAXVAR;  // > 0: include the variation of the axial load at the piles
extern int32_t KEIPRV;  // > 0: bending stiffness of the previous iteration
extern int32_t ICAPOP;  // cap-stiffness estimation option of the case
extern int32_t NEST;    // number of cap-stiffness estimation values of the case
extern int32_t NPUSH;   // pushover switch of the case
extern int32_t NPFAC;   // number of pushover load factors of the case
extern double RFBEND;   // bending reduction factor: 1 for a case, BENDING RF of a combination
extern int32_t ICOMB;   // combination under analysis; 0 while the load cases run
extern int32_t IPUSH;   // 1 while a pushover point is analysed
extern double RFSHR;    // shear reduction factor: 1 for a case, SHEAR RF of a combination

// Run indices of the analysis: the case (or, while the combinations run,
// the combination) under analysis, and the point and step words of it.
extern int32_t ILCASE;  // load case or combination under analysis
extern int32_t NPTOT;   // points of the case or combination
extern int32_t IPOINT;  // point under analysis
extern int32_t ISTEP;   // step of the point under analysis
extern int32_t IPTMOD;  // kind of the point: 0 a load point

// Envelope switch: 1 after each reset of the envelopes (before the first
// analysed case and before the first analysed combination), raised by the
// solution once a point's results are stored; while it is 1 a store
// initialises the envelopes.
extern int32_t KENVON;

}  // namespace torva
