// Envelopes of the results over the points of the load cases and of the
// combinations.
#pragma once

#include <cstdint>

namespace torva {

// ENVINI: sets the pile-cap envelope CAPENV and, for piles 1..NPILES, the
// pile-top envelopes PTMIN1, PTMAX1, PTMIN2, PTMAX2 and the node envelopes
// RESMIN, RESMAX to zero. No arguments, no status.
void ENVINI();
// DMINUP(A, B): A := B when B < A; DMAXUP(A, B): A := B when B > A (A in-out,
// B in). Strict: an equal B leaves A as it is.
void DMINUP(double& A, const double& B);
void DMAXUP(double& A, const double& B);
// ENVEWR(kind, which): the individual-pile results (Table M) of the point
// just solved (kind 0, which 0), or the envelope of the load cases (kind 1)
// or of the combinations (kind 2), which 1 = minimum, 2 = maximum, with the
// envelope's identification lines and pile-cap table (in, in); an envelope
// that no solved point has entered is only noted (envelope_unsolved). Writes the
// second results, scratch, results, summary and summary-scratch files. No
// status argument: a failed write of the scratch file is kept as a run-file
// fault (status 38 at the end of the run) and its tables are not printed.
void ENVEWR(const int32_t& kind, const int32_t& which);

// The identification lines of an envelope on the results, summary, second
// results and per-case status files: KIND (in) 1 the load cases, else the
// combinations; WHICH (in) 1 minimum, else maximum. No status.
void envelope_identification(const int32_t& kind, const int32_t& which);

// envelope_head: false when the envelope of KIND and WHICH (in, as for
// envelope_unsolved) is unsolved (only its note written); else its
// identification lines, with P and U (out, N values each) the pile-cap load
// and displacement rows of the envelope. No status.
bool envelope_head(int32_t kind, int32_t which, int32_t n, double* P, double* U);

// envelope_unsolved: true when no solved point has entered the envelopes
// since their reset (KENVON <= 1): they hold only the reset's zeros, so the
// envelope of KIND (in: 1 the load cases, else the combinations) and WHICH
// (in: 1 minimum, else maximum) is not printed; the results and summary
// files get a note in its place. No status.
bool envelope_unsolved(const int32_t& kind, const int32_t& which);

// envelope_table_m: the heading of Table M on the results, summary and
// summary-scratch files, and on the second results file Table L of the
// envelope: the n (in) components of the load P and displacement U (in).
void envelope_table_m(const double* P, const double* U, int32_t n);

}  // namespace torva
