// Title, options and pile-cap words, and their documented defaults.
#include "run/tables_options.h"

#include "run/read_sections.h"
#include "run/run.h"

namespace torva {

std::string CEND = "END ";
double PI = 0.0, EPS5 = 0.0, TOLTHN = 0.0, EPSZ = 0.0;
std::string TITLE(kTitleWidth, ' '), TITLE2(kTitleWidth, ' ');
TORVA_OPTION_WORDS(TORVA_WORD_DEFINE)

void clear_option_tables() {
  TITLE.assign(kTitleWidth, ' ');
  TITLE2.assign(kTitleWidth, ' ');
  IPAR44 = 0;
  TORVA_OPTION_WORDS(TORVA_WORD_CLEAR)
}

}  // namespace torva
