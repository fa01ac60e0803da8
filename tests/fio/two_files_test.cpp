// Two threads writing two different files at once: the results report
// writes the second results file on one thread while another writes the
// scratch and results files. Each file must come out as one thread alone
// writes it, for every kind of write the reports use (format engine, field
// writers, free records, buffered and unbuffered files, lines built over
// several calls).
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "file_text.h"
#include "fio/field_writers.h"
#include "fio/format.h"
#include "fio/record.h"
#include "fio/units.h"
#include "temp_path.h"

namespace torva {
namespace {

constexpr int32_t kFileA = 93, kFileB = 94;
constexpr int kLines = 3000;

using test::slurp;

// The writes of one file; the seed makes the two files' contents differ.
void write_file(int32_t u, int seed) {
  const fio::RecordGuard hold({u});
  for (int k = 0; k < kLines; ++k) {
    const double x = (k + seed) * 1.25e-3 - 0.5;
    switch (k % 4) {
      case 0:
        fio::write_fmt(u, "(5X,A,I6,1P,3(G12.5,2X),/,2X,F9.3)", {"* PILE GROUP *", k, x, -x, x * 1e7, x});
        break;
      case 1:
        WRBLK(u, 3);
        for (int j = 0; j < 6; ++j) WRREAL(u, 13, 4, x * (j + 1) * 1e3);
        WREOL(u);
        break;
      case 2: fio::write_free(u, {"free", k, x}); break;
      default:
        // A line built over several calls, ended by the format engine.
        WRINT(u, 8, k + seed);
        WRA10(u, "  DISPL.  ");
        fio::write_fmt(u, "(E14.5)", {x});
        break;
    }
  }
}

struct TwoFilesCase {
  const char* what;
  fio::Mode mode;
};

TEST(TwoFiles, TwoThreadsAtOnceWriteWhatOneThreadWrites) {
  const TwoFilesCase cases[] = {{"unbuffered", fio::Mode::kWrite},
                        {"blocks", fio::Mode::kWriteBlocks},
                        {"buffered", fio::Mode::kWriteBuffered}};
  for (const TwoFilesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a1 = test::temp_path("a1"), b1 = test::temp_path("b1");
    const std::string a2 = test::temp_path("a2"), b2 = test::temp_path("b2");

    // One thread: the two files one after the other.
    ASSERT_TRUE(fio::open_unit(kFileA, a1, c.mode));
    ASSERT_TRUE(fio::open_unit(kFileB, b1, c.mode));
    write_file(kFileA, 1);
    write_file(kFileB, 2);
    fio::close_unit(kFileA);
    fio::close_unit(kFileB);

    // Two threads, each opening, writing and closing its own file, started
    // together (the opening is noted in a list shared by all units).
    int team = 0;
#pragma omp parallel num_threads(2)
    {
#pragma omp single
      team = omp_get_num_threads();
      const bool first = omp_get_thread_num() == 0;
      const int32_t u = first ? kFileA : kFileB;
      fio::open_unit(u, first ? a2 : b2, c.mode);
#pragma omp barrier
      write_file(u, first ? 1 : 2);
      fio::close_unit(u);
    }
    EXPECT_TRUE(fio::take_file_faults().empty());

    if (team < 2) GTEST_SKIP() << "the runtime gave one thread";
    const std::string one_a = slurp(a1), one_b = slurp(b1);
    EXPECT_GT(one_a.size(), 100000u);
    EXPECT_NE(one_a, one_b);
    EXPECT_EQ(slurp(a2), one_a);
    EXPECT_EQ(slurp(b2), one_b);
    for (const std::string& p : {a1, b1, a2, b2}) std::remove(p.c_str());
  }
}

}  // namespace
}  // namespace torva
