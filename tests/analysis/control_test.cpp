// Step controls that could never finish a case are refused with the input,
// for every case and combination that is analysed, before anything is
// solved; and the processor figure of the progress lines is the process's
// own, whatever an earlier run left as the default team.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/control.h"
#include "base/status.h"
#include "run/input.h"
#include "run/input_fixture.h"
#include "run/run.h"
#include "run/run_dir.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "torva.h"

namespace torva {
namespace {

// The default team as the process started, before any test ran a pass.
const int g_initial_team = omp_get_max_threads();

class Ctlchk : public test::RunTablesSuite {};

TEST_F(Ctlchk, RefusesSteppingThatCannotEnd) {
  struct Case {
    const char* name;
    double dtinc, dtmin;  // of the one varied entry
    int32_t skip;
    bool comb;            // the varied entry is the combination
    const char* error;    // nullptr: accepted
    int32_t kcapfe = 0;   // the plate option of the run
  };
  const Case cases[] = {
      {"positive", 0.3, 0.01, 0, false, nullptr},
      {"zero increment", 0.0, 0.01, 0, false, "LOAD CASE 2: LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"negative increment", -0.5, 0.01, 0, false,
       "LOAD CASE 2: LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"not a number", NAN, 0.01, 0, false, "LOAD CASE 2: LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"zero minimum", 0.5, 0.0, 0, false,
       "LOAD CASE 2: MINIMUM LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"skipped case", 0.0, 0.0, 1, false, nullptr},
      {"combination", 0.25, -1.0, 0, true,
       "LOAD COMBINATION 1: MINIMUM LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"skipped combination", -1.0, 0.0, 1, true, nullptr},
      // Above 1 no step runs, which the solution reports: not refused.
      {"above one", 1.5, 0.01, 0, false, nullptr},
      // A plate run writes both in F10.4 fields: a value shown as 0.0000
      // there, or too wide for the field, is refused.
      {"plate: step written as 0", 0.00004, 0.00004, 0, false,
       "LOAD CASE 2: LOAD INCREMENT FACTOR OF A PLATE MODEL MUST BE 0.0001 TO 99999.9999", 1},
      {"plate: smallest step written as 0", 0.5, 0.00004, 0, true,
       "LOAD COMBINATION 1: MINIMUM LOAD INCREMENT FACTOR OF A PLATE MODEL MUST BE 0.0001 TO "
       "99999.9999", 1},
      {"plate: smallest step rounds up", 0.5, 0.00006, 0, false, nullptr, 1},
      {"plate: step too wide", 100000.0, 0.01, 0, false,
       "LOAD CASE 2: LOAD INCREMENT FACTOR OF A PLATE MODEL MUST BE 0.0001 TO 99999.9999", 1},
      {"no plate: small steps kept", 0.00004, 0.00004, 0, false, nullptr, 0},
  };
  NLCASE = 2;
  NLCOMB = 1;
  for (const Case& c : cases) {
    KCAPFE = c.kcapfe;
    for (int32_t i = 1; i <= 2; ++i) {
      DTINLC(i) = 1.0;
      DTMNLC(i) = 0.01;
      LCSKIP(i) = 0;
    }
    DTINCB(1) = 0.5;
    DTMNCB(1) = 0.01;
    CBSKIP(1) = 0;
    if (c.comb) {
      DTINCB(1) = c.dtinc;
      DTMNCB(1) = c.dtmin;
      CBSKIP(1) = c.skip;
    } else {
      DTINLC(2) = c.dtinc;
      DTMNLC(2) = c.dtmin;
      LCSKIP(2) = c.skip;
    }
    INPERR.clear();
    int32_t st = 0;
    CTLCHK(st);
    if (c.error == nullptr) {
      EXPECT_EQ(st, 0) << c.name;
    } else {
      EXPECT_EQ(st, status::kInputError) << c.name;
      EXPECT_EQ(INPERR, c.error) << c.name;
    }
  }
  NLCASE = NLCOMB = 0;
  KCAPFE = 0;
}

// The bundled examples with a step control of 0 or less: the run ends with
// the input error before the first case is solved, in space as in the
// plane, and its processor figure is the host's default team.
TEST(StepControls, ZeroStepEndsTheRunBeforeAnySolution) {
  namespace fs = std::filesystem;
  struct Case {
    const char* example;
    const char* from;
    const char* to;
    const char* error;
  };
  const Case cases[] = {
      {"group3d", "1.0E-5 1.0E-5 0.25 0.01", "1.0E-5 1.0E-5 0.0 0.01",
       "LOAD CASE 2: LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
      {"group2d", "1.0E-5 1.0E-5 1.0 0.01", "1.0E-5 1.0E-5 1.0 -0.01",
       "LOAD CASE 1: MINIMUM LOAD INCREMENT FACTOR MUST BE GREATER THAN 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    test::RunDir d;
    const fs::path ex = fs::path(TORVA_SOURCE_DIR) / "examples" / c.example;
    for (const auto& f : fs::directory_iterator(ex))
      fs::copy(f.path(), d.path() / f.path().filename(), fs::copy_options::overwrite_existing);
    const std::string inp = std::string(c.example) + ".inp";
    std::string in = test::RunDir::read(inp);
    const size_t at = in.find(c.from);
    ASSERT_NE(at, std::string::npos);
    in.replace(at, std::string(c.from).size(), c.to);
    test::RunDir::write(inp, in);

    // The host's own default team is the figure the run reports, and the run
    // leaves it as it found it.
    omp_set_num_threads(1);
    // The entry point returns the release's result; the status is on the runtime file.
    EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
    EXPECT_EQ(NPROCS, 1);
    EXPECT_EQ(omp_get_max_threads(), 1);
    omp_set_num_threads(g_initial_team);
    const std::string rt = test::RunDir::read(std::string(c.example) + ".run");
    EXPECT_NE(rt.find("    ERROR IN INPUT DATA FILE"), std::string::npos);
    EXPECT_NE(rt.find(c.error), std::string::npos);
    EXPECT_EQ(rt.find("GLOBAL ITERATIONS"), std::string::npos);
  }
}

}  // namespace
}  // namespace torva
