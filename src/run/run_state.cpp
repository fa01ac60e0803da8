/*
 * Defines the run-wide state: timers, process and thread counts, control flags, file names, error
 * texts and counters. It also defines two helpers that set the status word and store the error
 * text for the caller to read.
 */
#include "run/run.h"

namespace torva {

double TCASE = 0, TELAPS = 0, TPREV = 0, TPARAL = 0, TSERIA = 0, TPRINT = 0;
int32_t NPROCS = 1, NTHCAS = 1, NTHRUN = 1;
int32_t IPAR44 = 0;
int32_t KTIMER = 0;
int32_t KRUNF = 0, KAXSTF = 0, KSTOP = 0;

std::string VERSN;
std::string FINPUT, FECHO, FRESLT, FSUMRY, FPLOT, FRUNTM, FCASST, FRESL2, FPROGR, FTZTAB, FCAPK1,
    FCAPK2, SCRNAM, FSTOP, FEQSTF, FUNT24, FSCR25, FITRAC, FTZCRV, FPLTDT, FLCNOD, FLCSUM, FMPHI,
    FAXGEN;

std::string INPERR;
std::string INPHNT;
std::string FILERR;
std::string PLTERR;
std::string DEPERR;
int32_t NPLRUN = 0;
int32_t NWRNIN = -1;
int32_t NAXBRG = 0, NPTBRG = 0, NAXPUL = 0, NPTPUL = 0;

// Overwrites ISTAT and any earlier message and hint, so the last error reported is the one that
// remains.
void input_error(int32_t& ISTAT, std::string_view what, std::string_view hint) {
  ISTAT = status::kInputError;
  INPERR.assign(what);
  INPHNT.assign(hint);
}

void plate_error(int32_t& ISTAT, std::string_view what) {
  ISTAT = status::kPlateModel;
  PLTERR.assign(what);
}

}  // namespace torva
