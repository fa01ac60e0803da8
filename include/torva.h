/* Public interface of the pile-group analysis engine library (libtorva). */
#ifndef TORVA_H
#define TORVA_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define TORVA_CALL __stdcall
#else
#define TORVA_CALL
#endif

#if defined(_WIN32)
#define TORVA_EXPORT __declspec(dllexport)
#else
#define TORVA_EXPORT __attribute__((visibility("default")))
#endif

/* Guard pair agreed between the engine and its callers. */
#define TORVA_GUARD1 1414484566
#define TORVA_GUARD2 20261214

/* Layout of Names.dat, the file that describes a run: TORVA_NAMES_RECORDS
   records; record 1 the version text (TORVA_VERSION_WIDTH characters),
   records 2 to 4 not used, record TORVA_RECORD_INPUT the input data file,
   then the paths of the run's files (at most TORVA_PATH_WIDTH characters
   each) in their fixed order, among them the results file
   (TORVA_RECORD_RESULTS), the summary file (TORVA_RECORD_SUMMARY), the
   runtime file (TORVA_RECORD_RUNTIME), the per-case status file
   (TORVA_RECORD_CASE_STATUS), the progress file (TORVA_RECORD_PROGRESS),
   the stop-request file (TORVA_RECORD_STOP) and the moment-curvature
   listing (TORVA_RECORD_LISTING). The run reads the input data file and
   the listing and writes every other file of the set. No file the run
   writes may be Names.dat, an input or another file of the run (compared
   as files: a hard or a symbolic link to one is that file): the run is
   refused with status 37 before anything is written. */
#define TORVA_NAMES_RECORDS 28
#define TORVA_VERSION_WIDTH 12
#define TORVA_PATH_WIDTH 256
#define TORVA_RECORD_INPUT 5
#define TORVA_RECORD_RESULTS 7
#define TORVA_RECORD_SUMMARY 8
#define TORVA_RECORD_RUNTIME 10
#define TORVA_RECORD_CASE_STATUS 11
#define TORVA_RECORD_PROGRESS 13
#define TORVA_RECORD_STOP 18
#define TORVA_RECORD_LISTING 27

/* The plate model of the pile cap writes its files beside the input data
   file, named from its stem with these extensions, in this order: the
   plate module's file list, the model, keyword, listing, step-data and log
   files, three scratch files and the trace (a list of string literals,
   for an array's initialiser). */
#define TORVA_PLATE_EXTENSIONS \
  ".pfl", ".pmd", ".pkw", ".pls", ".pst", ".plg", ".ps1", ".ps2", ".ps3", ".ptr"

/* Results of ITORVA besides the analysis itself (whose outcome is the final
   status message of the runtime file). */
#define TORVA_OK 0
#define TORVA_GUARD2_MISMATCH 1
#define TORVA_GUARD1_MISMATCH 2
#define TORVA_NO_MEMORY 41
#define TORVA_ALREADY_ALLOCATED 151
#define TORVA_NOT_ALLOCATED 153
#define TORVA_NAMES_MISSING 201   /* Names.dat absent or unreadable */
#define TORVA_NAMES_SHORT 202     /* Names.dat has fewer than 28 records */
#define TORVA_NAMES_PATH_LONG 203 /* a path of Names.dat exceeds 256 characters */
#define TORVA_INTERNAL_ERROR 250  /* an unexpected failure inside the engine */

/* How a run ended. When ITORVA returns TORVA_OK, the progress file holds
   one closing line: eight integers, then text. The first is the run's final
   status (the code whose message ends the runtime file): TORVA_STATUS_COMPLETED,
   TORVA_STATUS_STOPPED, or an error (among them the three below); the second
   and third count the warnings the runtime file took while the input was
   read and during the analysis. Five integers follow: the most piles past
   the end of their axial curve in bearing at one point and the number of
   points at which any were (points with an outcome, TORVA_CASE_COMPLETED or
   TORVA_CASE_PARTIAL), the same two in pull-out, and 1 when the input holds
   a curve's last load beyond its end (else 0, such a pile carrying
   nothing). */
#define TORVA_STATUS_COMPLETED 0
#define TORVA_STATUS_STOPPED 4
#define TORVA_STATUS_INPUT_ERROR 37    /* the input data file or the file set of Names.dat */
#define TORVA_STATUS_RUN_FILE_ERROR 38 /* a run file cannot be opened, written or read back */
#define TORVA_STATUS_PLATE_ERROR 39    /* the plate model of the pile cap failed */

/* Codes of the per-case status file. The file is made of blocks, each
   opened by a heading at the start of a line: a load case's
   (TORVA_CST_CASE_HEADING, " : " and its number), a combination's
   (TORVA_CST_COMB_HEADING), an envelope's, a banner. Inside, a coded line
   is blanks, the code and its text. Each analysed point of a case or a
   combination ends with one of 1, 2, 3; 5 marks a degree of freedom of a
   cap-stiffness estimation skipped for want of load, 9 a case or
   combination the input asks not to analyse, 10 a trial of a
   target-deflection search. An envelope's block holds the line
   "1 CALCULATED AND PRINTED", which is no point's outcome. */
#define TORVA_CST_CASE_HEADING "LOAD CASE"
#define TORVA_CST_COMB_HEADING "LOAD COMB."
#define TORVA_CASE_COMPLETED 1    /* the full load carried, the cap in equilibrium */
#define TORVA_CASE_PARTIAL 2      /* part of the load carried, or the cap not in equilibrium */
#define TORVA_CASE_NOT_SOLVED 3   /* no convergence on the cap, or not solved by the plate model */
#define TORVA_CASE_ZERO_LOAD 5    /* estimation skipped: no load at the cap in that direction */
#define TORVA_CASE_NOT_RUN 9      /* not analysed, as the input asks */
#define TORVA_CASE_TARGET_TRIAL 10 /* a trial of a target-deflection search */

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the analysis that Names.dat in the current directory describes. */
TORVA_EXPORT int32_t TORVA_CALL ITORVA(int32_t guard1, int32_t guard2);

#ifdef __cplusplus
}
#endif

#endif
