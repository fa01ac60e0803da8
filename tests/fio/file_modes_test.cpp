// When the records of a file reach the system: the runtime file (written
// record by record) is read by the front end while the run goes on, so each
// record must be there as soon as it ends; the reports are held in a buffer
// until it fills, a flush or the close, and a flush of the held records must
// leave a line under construction open (a file check in the middle of a
// report line must not cut the line). A file whose failure must name the
// first record lost holds whole records and counts those that reach the
// file, also when a hand-over is cut in the middle of a record.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "file_text.h"
#include "fio/units.h"
#include "file_size_limit.h"
#include "temp_path.h"

namespace torva {
namespace {

constexpr int32_t kModesUnit = 95;

using test::slurp;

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
      {"whole records held", fio::Mode::kWriteRecords, false},
      {"append", fio::Mode::kAppend, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = test::temp_path("modes.txt");
    std::remove(path.c_str());
    ASSERT_TRUE(fio::open_unit(kModesUnit, path, c.mode));
    fio::put(kModesUnit, "FIRST");
    fio::end_line(kModesUnit);
    EXPECT_EQ(slurp(path), c.each_record ? "FIRST\n" : "");

    // The held records go over; the line being built stays open and is
    // continued, not ended, by the next writes.
    fio::put(kModesUnit, "SEC");
    fio::flush_records(kModesUnit);
    EXPECT_EQ(slurp(path), "FIRST\n");
    fio::put(kModesUnit, "OND");
    fio::end_line(kModesUnit);
    fio::close_unit(kModesUnit);
    EXPECT_EQ(slurp(path), "FIRST\nSECOND\n");
    EXPECT_TRUE(fio::take_file_faults().empty());
    std::remove(path.c_str());
  }
}

// A file of whole records written again replaces its former contents by
// being made anew; what is not a plain file of one name is written as it
// is: a second name (hard link) and a symbolic link still reach the file
// written. (A device is not removed either: the full-device cases below
// open /dev/full this way.)
TEST(FileModes, HeldRecordsFileWrittenAgainReplacesOnlyAPlainFile) {
  const std::string path = test::temp_path("again.txt"), hard = test::temp_path("again-hard.txt"),
                    soft = test::temp_path("again-soft.txt");
  auto write = [](const std::string& p, const char* text) {
    ASSERT_TRUE(fio::open_unit(kModesUnit, p, fio::Mode::kWriteRecords));
    fio::put(kModesUnit, text);
    fio::end_line(kModesUnit);
    fio::close_unit(kModesUnit);
  };
  for (const std::string& p : {path, hard, soft}) std::remove(p.c_str());
  write(path, "A LONGER FORMER RECORD");
  write(path, "NEW");
  EXPECT_EQ(slurp(path), "NEW\n");

  ASSERT_EQ(::link(path.c_str(), hard.c_str()), 0);
  write(path, "THROUGH ONE NAME");
  EXPECT_EQ(slurp(hard), "THROUGH ONE NAME\n");

  ASSERT_EQ(::symlink(path.c_str(), soft.c_str()), 0);
  write(soft, "THROUGH THE LINK");
  EXPECT_EQ(slurp(path), "THROUGH THE LINK\n");
  struct stat st {};
  ASSERT_EQ(::lstat(soft.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  EXPECT_TRUE(fio::take_file_faults().empty());
  for (const std::string& p : {path, hard, soft}) std::remove(p.c_str());
}

// A held file on a full device: the failure shows when the records are
// handed over (a flush of the held records, or the close), and is kept once.
TEST(FileModes, HeldRecordsOnAFullDeviceFailAtTheHandOver) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    fio::Mode mode;
    const char* what;  // the failure kept
    int64_t counted;   // records counted as written: those given to the
                       // stream, or only those that reached the file
  };
  const Case cases[] = {
      {fio::Mode::kWriteBlocks, "FLUSH", 1},
      {fio::Mode::kWriteBuffered, "FLUSH", 1},
      {fio::Mode::kWriteRecords, "WRITE", 0},
  };
  for (const auto& [mode, what, counted] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(fio::open_unit(kModesUnit, "/dev/full", mode));
    fio::put(kModesUnit, "LOST");
    fio::end_line(kModesUnit);
    EXPECT_TRUE(fio::unit_writable(kModesUnit));
    fio::flush_records(kModesUnit);
    EXPECT_FALSE(fio::unit_writable(kModesUnit));
    EXPECT_EQ(fio::records_written(kModesUnit), counted);
    fio::close_unit(kModesUnit);
    const auto faults = fio::take_file_faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].unit, kModesUnit);
    EXPECT_EQ(faults[0].path, "/dev/full");
    EXPECT_EQ(faults[0].what, what);
  }
}

// Records of 100 bytes, line end included, numbered from 1.
std::string record_text(int n) {
  char head[16];
  std::snprintf(head, sizeof head, "R%07d", n);
  return std::string(head) + std::string(91, '.');
}

// Held whole records go over a large buffer at a time: a megabyte of
// records reaches the file in a handful of writes before the close, each
// ending at a record's end, and the count of records written is the count
// of line ends in the file whenever the file grows.
TEST(FileModes, HeldRecordsGoOverABufferAtATime) {
  const std::string path = test::temp_path("blocks.txt");
  constexpr int kRecords = 10000;
  ASSERT_TRUE(fio::open_unit(kModesUnit, path, fio::Mode::kWriteRecords));
  off_t size = 0;
  int grew = 0;
  for (int n = 1; n <= kRecords; ++n) {
    fio::put(kModesUnit, record_text(n));
    fio::end_line(kModesUnit);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (st.st_size == size) continue;
    ++grew;
    size = st.st_size;
    const std::string now = slurp(path);
    ASSERT_EQ(now.back(), '\n') << "record " << n;
    EXPECT_EQ(fio::records_written(kModesUnit), std::count(now.begin(), now.end(), '\n'));
  }
  // One write per record would grow the file 10,000 times; 64 KB or more
  // per write, at most 16.
  EXPECT_GE(grew, 1);
  EXPECT_LE(grew, 100 * kRecords / (64 * 1024));
  fio::close_unit(kModesUnit);
  EXPECT_EQ(fio::records_written(kModesUnit), kRecords);
  const std::string all = slurp(path);
  ASSERT_EQ(all.size(), 100u * kRecords);
  EXPECT_EQ(all.substr(100 * 4321, 100), record_text(4322) + "\n");
  EXPECT_TRUE(fio::take_file_faults().empty());
  std::remove(path.c_str());
}

// The file can grow only to LIMIT bytes: a hand-over is cut there, in the
// middle of a record or at its end, in the first hand-over or a later one.
// The unit fails once, the file holds exactly what the system took, and
// the count is the whole records among it, so the record named as failed
// is the first one the file does not hold whole.
TEST(FileModes, HeldRecordsCountedWhenAHandOverIsCutShort) {
  constexpr int kRecords = 3000;  // 300,000 bytes: more than one buffer
  struct Case {
    const char* what;
    rlim_t limit;
    int64_t whole;  // records in the file whole
  };
  const Case cases[] = {
      {"inside the first record", 15, 0},
      {"inside the third record", 250, 2},
      {"at the end of the third record", 300, 3},
      {"in a later hand-over", 200'050, 2000},
      {"beyond the file", 400'000, kRecords},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = test::temp_path("cut.txt");
    std::remove(path.c_str());
    bool writable = false;
    int64_t counted = -1;
    {
      const test::FileSizeLimit limit(c.limit);
      if (!limit.set()) GTEST_SKIP() << "file size limit not available";
      if (fio::open_unit(kModesUnit, path, fio::Mode::kWriteRecords)) {
        for (int n = 1; n <= kRecords; ++n) {
          fio::put(kModesUnit, record_text(n));
          fio::end_line(kModesUnit);
        }
        fio::flush_unit(kModesUnit);
        writable = fio::unit_writable(kModesUnit);
        counted = fio::records_written(kModesUnit);
        fio::close_unit(kModesUnit);
      }
    }
    EXPECT_EQ(counted, c.whole);
    const bool cut = c.whole < kRecords;
    EXPECT_EQ(writable, !cut);
    const std::string file = slurp(path);
    EXPECT_EQ(file.size(), std::min<size_t>(c.limit, 100u * kRecords));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), c.whole);
    const auto faults = fio::take_file_faults();
    ASSERT_EQ(faults.size(), cut ? 1u : 0u);
    if (cut) { EXPECT_EQ(faults[0].what, "WRITE"); }
    std::remove(path.c_str());
  }
}

// A model handed from one part of the engine to another in memory: the
// records written to a memory unit come back whole (a line left open ended
// at the close), touch no file, and read back record by record, the last
// one without a newline of its own included; the text is taken once.
TEST(FileModes, MemoryTextWrittenThenReadAsRecords) {
  const std::string path = test::temp_path("memory_text");
  ASSERT_TRUE(fio::open_unit(kModesUnit, path, fio::Mode::kMemory));
  fio::put(kModesUnit, " TITLE");
  fio::end_line(kModesUnit);
  fio::put(kModesUnit, "1 2 3");
  fio::close_unit(kModesUnit);
  const std::string text = fio::take_text(kModesUnit);
  EXPECT_EQ(text, " TITLE\n1 2 3\n");
  EXPECT_EQ(fio::take_text(kModesUnit), "");
  struct stat st {};
  EXPECT_NE(::stat(path.c_str(), &st), 0);
  ASSERT_TRUE(fio::open_text(kModesUnit, " A\n\nB", path));
  EXPECT_EQ(fio::unit_path(kModesUnit), path);
  std::string rec;
  for (const char* want : {" A", "", "B"}) {
    ASSERT_TRUE(fio::read_record(kModesUnit, rec));
    EXPECT_EQ(rec, want);
  }
  EXPECT_FALSE(fio::read_record(kModesUnit, rec));
  fio::close_unit(kModesUnit);
  ASSERT_TRUE(fio::open_text(kModesUnit, "", path));
  EXPECT_FALSE(fio::read_record(kModesUnit, rec));
  fio::close_unit(kModesUnit);
}

// A warning is a record its frame opens; the same word inside an echoed
// title or header is none.
TEST(FileModes, MarkedRecordsAreThoseTheFrameOpens) {
  const std::string path = test::temp_path("marked.txt");
  ASSERT_TRUE(fio::open_unit(kModesUnit, path, fio::Mode::kWrite));
  fio::count_marked(kModesUnit, "WARNING");
  for (const char* line : {"     ** WARNING **  A PILE", "-----WARNING--- B", "     WARNING : C",
                           "     READING PILE WARNING SIGNS", " PIER WITH A WARNING IN ITS TITLE", "-----", ""}) {
    fio::put(kModesUnit, line);
    fio::end_line(kModesUnit);
  }
  EXPECT_EQ(fio::records_marked(kModesUnit), 3);
  fio::close_unit(kModesUnit);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace torva
