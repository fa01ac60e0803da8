// Title, options and pile-cap tables, and their documented defaults.
#include "run/tables_options.h"

#include "run/read_sections.h"
#include "run/run.h"

namespace torva {

std::string CEND = "END ";
double PI = 0.0, EPS5 = 0.0, TOLTHN = 0.0, EPSZ = 0.0;
std::string TITLE(kTitleWidth, ' '), TITLE2(kTitleWidth, ' ');
int32_t IUNITS = 0, NDIMEN = 0, KCAPOP = 0, KCAPFE = 0, KOPT5 = 0, KALDUS = 0, KOPT7 = 0,
        KPMULT = 0, KMPHI = 0, KNSYM = 0, KFAXLD = 0, KSBAVG = 0, KBATTR = 0, KOPT16 = 0,
        KOPT17 = 0, KGENLD = 0, KCRVMX = 0, KKIPS = 0, KRFDEP = 0, KOPT22 = 0, KPLOT = 0,
        KBINPL = 0;
double PMOVY = 1.0, PMOVZ = 1.0;
int32_t IUPLOT = 0;
double CAPLEN = 0.0, CAPWID = 0.0, CAPTK = 0.0, CAPDEQ = 0.0;
int32_t KCPLAT = 0, KCPPAS = 0, NINCCP = 2;
double CPK50 = 0.0, CPFULT = 0.0, CPYMAX = 0.0;
double CPFOF1 = 0.0, CPFOF2 = 0.0;
int32_t NXCAP = 0, NYCAP = 0;
double CPFEM = 0.0, CPFNU = 0.0;
int32_t NSMPT = 0;

// Every item of these sections back to its documented default, so that an
// item a record leaves unread (slash, empty item) never keeps the value of
// an earlier run in the same process.
void clear_option_tables() {
  TITLE.assign(kTitleWidth, ' ');
  TITLE2.assign(kTitleWidth, ' ');
  IUNITS = NDIMEN = KCAPOP = KCAPFE = KOPT5 = KALDUS = KOPT7 = KPMULT = KMPHI = KNSYM = KFAXLD = 0;
  IPAR44 = 0;
  KSBAVG = KBATTR = KOPT16 = KOPT17 = KGENLD = KCRVMX = KKIPS = KRFDEP = KOPT22 = KPLOT = KBINPL = 0;
  PMOVY = PMOVZ = 1.0;
  IUPLOT = 0;
  CAPLEN = CAPWID = CAPTK = CAPDEQ = 0.0;
  KCPLAT = KCPPAS = 0;
  NINCCP = 2;
  CPK50 = CPFULT = CPYMAX = 0.0;
  CPFOF1 = CPFOF2 = 0.0;
  NXCAP = NYCAP = 0;
  CPFEM = CPFNU = 0.0;
  NSMPT = 0;
}

}  // namespace torva
