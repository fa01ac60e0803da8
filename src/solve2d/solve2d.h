// Two-dimensional analysis of a pile row: solution of one step and its
// envelopes.
#pragma once

#include <cstdint>

namespace torva {

// ANAL2D: solves one step in two dimensions; the same ten arguments as ANAL3D.
void ANAL2D(const int32_t& kind, int32_t& pyword, int32_t& ISTAT, double* CAPLDO, double* CAPDSO,
            double* PLOAD, double* PDLOAD, double* PDDISP, double* PDXYZ, int32_t* PDFLAG);
// ZENV2D: resets the two-dimensional envelopes.
void ZENV2D();
// ENVEWR2D(ISET, IENV): the individual-pile results (Table M) of the point
// just solved (IENV <= 0; the solution passes 0, 0), or the envelope of the
// load cases (ISET 1) or of the combinations (ISET 2), IENV 1 minimum, 2
// maximum, with its identification lines and pile-cap table (in, in).
// Writes the second results, scratch, results, summary, status and
// summary-scratch files. An envelope that no solved point has entered
// since its reset (KENVON <= 1) is not printed: a note says so on the
// results and summary files. No status argument: a scratch file that
// cannot be written or read back whole is kept as a run-file fault
// (status 38 at the end of the run) and its tables are not printed.
void ENVEWR2D(const int32_t& ISET, const int32_t& IENV);

}  // namespace torva
