// When the records of a file reach the system: the runtime file (written
// record by record) is read by the front end while the run goes on, so each
// record must be there as soon as it ends; the reports are held in a buffer
// until it fills, a flush or the close, and a flush of the held records must
// leave a line under construction open (a file check in the middle of a
// report line must not cut the line).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fio/units.h"
#include "temp_path.h"

namespace torva {
namespace {

constexpr int32_t kUnit = 95;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileModes, RecordsReachTheSystemAsTheModeSays) {
  struct Case {
    const char* what;
    fio::Mode mode;
    bool each_record;  // an ended record is in the file at once
  };
  const Case cases[] = {
      {"record by record", fio::Mode::kWrite, true},
      {"blocks", fio::Mode::kWriteBlocks, false},
      {"large buffers", fio::Mode::kWriteBuffered, false},
      {"append", fio::Mode::kAppend, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = test::temp_path("modes.txt");
    std::remove(path.c_str());
    ASSERT_TRUE(fio::open_unit(kUnit, path, c.mode));
    fio::put(kUnit, "FIRST");
    fio::end_line(kUnit);
    EXPECT_EQ(slurp(path), c.each_record ? "FIRST\n" : "");

    // The held records go over; the line being built stays open and is
    // continued, not ended, by the next writes.
    fio::put(kUnit, "SEC");
    fio::flush_records(kUnit);
    EXPECT_EQ(slurp(path), "FIRST\n");
    fio::put(kUnit, "OND");
    fio::end_line(kUnit);
    fio::close_unit(kUnit);
    EXPECT_EQ(slurp(path), "FIRST\nSECOND\n");
    EXPECT_TRUE(fio::take_file_faults().empty());
    std::remove(path.c_str());
  }
}

// A held file on a full device: the failure shows when the records are
// handed over (a flush of the held records, or the close), and is kept once.
TEST(FileModes, HeldRecordsOnAFullDeviceFailAtTheHandOver) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const fio::Mode mode : {fio::Mode::kWriteBlocks, fio::Mode::kWriteBuffered}) {
    ASSERT_TRUE(fio::open_unit(kUnit, "/dev/full", mode));
    fio::put(kUnit, "LOST");
    fio::end_line(kUnit);
    EXPECT_TRUE(fio::unit_writable(kUnit));
    fio::flush_records(kUnit);
    EXPECT_FALSE(fio::unit_writable(kUnit));
    fio::close_unit(kUnit);
    const auto faults = fio::take_file_faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].unit, kUnit);
    EXPECT_EQ(faults[0].path, "/dev/full");
    EXPECT_EQ(faults[0].what, "FLUSH");
  }
}

}  // namespace
}  // namespace torva
