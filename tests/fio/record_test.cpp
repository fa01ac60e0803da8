// Records written from parallel regions: the record guard keeps each record
// whole in every file it writes, and checked builds stop a write without the
// unit's lock, a lock taken twice by one thread, and a guard writing to a
// unit it does not hold.
#include "fio/record.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fio/field_writers.h"
#include "fio/units.h"
#include "temp_path.h"

namespace torva {
namespace {

constexpr int32_t kRecA = 91, kRecB = 92;

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 8 threads write 200 three-line records each to two files: every record
// stays whole and in the same order in both files.
TEST(RecordGuard, RecordsFromAParallelPassStayWhole) {
  const std::string pa = test::temp_path("a.txt"), pb = test::temp_path("b.txt");
  ASSERT_TRUE(fio::open_unit(kRecA, pa, fio::Mode::kWrite));
  ASSERT_TRUE(fio::open_unit(kRecB, pb, fio::Mode::kWrite));
  constexpr int kRecords = 200;
#pragma omp parallel for num_threads(8) schedule(static, 1)
  for (int r = 0; r < kRecords; ++r) {
    const fio::RecordGuard rec({kRecB, kRecA});  // any order: the guard sorts
    for (const int32_t u : {kRecA, kRecB}) {
      rec.fmt(u, "(A,I5)", {"BEGIN", r});
      WRINT(u, 5, r);  // field writers on a held unit
      rec.end_line(u);
      rec.text(u, "END ");
    }
    // The open "END " lines are ended by the guard.
  }
  fio::close_unit(kRecA);
  fio::close_unit(kRecB);
  const auto a = lines_of(pa), b = lines_of(pb);
  ASSERT_EQ(a.size(), 3u * kRecords);
  EXPECT_EQ(a, b);
  for (size_t k = 0; k < a.size(); k += 3) {
    const std::string r = a[k].substr(5);
    EXPECT_EQ(a[k], "BEGIN" + r);
    EXPECT_EQ(a[k + 1], r);
    EXPECT_EQ(a[k + 2], "END ");
  }
  std::remove(pa.c_str());
  std::remove(pb.c_str());
}

// A deferred pass whose piles run on any thread in any order: each pile
// writes two lines to one file and one to the other (its last line left
// open), and the files receive the piles in pile order, with lines written
// before the pass first. The piles are run from the last to the first, a
// few per thread in turn, and again under a dynamic schedule.
TEST(DeferredLines, PilesReachTheFilesInPileOrderWhateverRanThem) {
  constexpr int kPiles = 37;
  for (const bool reversed : {true, false}) {
    const std::string pa = test::temp_path("da.txt"), pb = test::temp_path("db.txt");
    ASSERT_TRUE(fio::open_unit(kRecA, pa, fio::Mode::kWriteBlocks));
    ASSERT_TRUE(fio::open_unit(kRecB, pb, fio::Mode::kWrite));
    fio::write_fmt(kRecA, "(A)", {"HEADING"});
    fio::defer_begin(4, kPiles);
    auto pile = [](int ip) {
      fio::defer_item(ip);
      fio::write_fmt(kRecA, "(A,I4)", {"PILE", ip});
      fio::write_fmt(kRecB, "(I4)", {ip});
      fio::write_fmt(kRecA, "(I4,$)", {-ip});
    };
    if (reversed) {
#pragma omp parallel for num_threads(4) schedule(static, 3)
      for (int k = 0; k < kPiles; ++k) pile(kPiles - k);
    } else {
#pragma omp parallel for num_threads(4) schedule(dynamic)
      for (int ip = 1; ip <= kPiles; ++ip) pile(ip);
    }
    fio::defer_end();
    fio::close_unit(kRecA);
    fio::close_unit(kRecB);
    std::vector<std::string> wa{"HEADING"}, wb;
    for (int ip = 1; ip <= kPiles; ++ip) {
      wa.push_back(fio::format_text("(A,I4)", {"PILE", ip}).substr(0, 8));
      wa.push_back(fio::format_text("(I4)", {-ip}).substr(0, 4));
      wb.push_back(fio::format_text("(I4)", {ip}).substr(0, 4));
    }
    EXPECT_EQ(lines_of(pa), wa) << (reversed ? "reversed" : "dynamic");
    EXPECT_EQ(lines_of(pb), wb) << (reversed ? "reversed" : "dynamic");
    std::remove(pa.c_str());
    std::remove(pb.c_str());
  }
}

// A streamed pass: a writer hands each pile's lines to the files in pile
// order while the threads go on, with fewer slots than piles (a thread
// waits for room), a line left open at a pile's end, and a region the
// runtime runs on one thread (its lines written as it goes; the writer must
// not wait for piles that never reach it).
TEST(DeferredLines, StreamedPilesReachTheFilesInPileOrder) {
  constexpr int kPiles = 41;
  struct Case {
    int asked, team, held;
  };
  for (const Case c : {Case{4, 4, 3}, Case{4, 4, 1}, Case{8, 8, 64}, Case{4, 1, 3}}) {
    const std::string pa = test::temp_path("sa.txt"), pb = test::temp_path("sb.txt");
    ASSERT_TRUE(fio::open_unit(kRecA, pa, fio::Mode::kWriteBlocks));
    ASSERT_TRUE(fio::open_unit(kRecB, pb, fio::Mode::kWrite));
    fio::write_fmt(kRecA, "(A)", {"HEADING"});
    fio::defer_stream_begin(c.asked, 1, kPiles, c.held);
#pragma omp parallel for num_threads(c.team) schedule(dynamic)
    for (int ip = 1; ip <= kPiles; ++ip) {
      fio::defer_item(ip);
      fio::write_fmt(kRecA, "(A,I4)", {"PILE", ip});
      fio::write_fmt(kRecB, "(I4)", {ip});
      fio::write_fmt(kRecA, "(I4,$)", {-ip});
      fio::defer_item_end();
    }
    fio::defer_stream_end();
    fio::write_fmt(kRecA, "(A)", {"AFTER"});
    fio::close_unit(kRecA);
    fio::close_unit(kRecB);
    // A pile's open line ends with the pile when its lines are deferred; a
    // team of one writes as the serial code does, the next text joining it.
    const char* join = c.team > 1 ? "\n" : "";
    std::string wa = "HEADING\n", wb;
    for (int ip = 1; ip <= kPiles; ++ip) {
      wa += fio::format_text("(A,I4)", {"PILE", ip}).substr(0, 8) + "\n";
      wa += fio::format_text("(I4)", {-ip}).substr(0, 4) + join;
      wb += fio::format_text("(I4)", {ip}).substr(0, 4) + "\n";
    }
    wa += "AFTER\n";
    EXPECT_EQ(text_of(pa), wa) << c.team << " threads, " << c.held << " held";
    EXPECT_EQ(text_of(pb), wb) << c.team << " threads, " << c.held << " held";
    std::remove(pa.c_str());
    std::remove(pb.c_str());
  }
}

// Unformatted records of a deferred pass reach their file framed, in pile
// order, beside the text lines of the same piles; a pass that ends at a
// pile drops the records of the piles after it (they are written again by
// the caller), whichever thread ran them.
TEST(DeferredLines, FramedRecordsInPileOrderAndLaterPilesDropped) {
  constexpr int kPiles = 29, kLast = 17;
  constexpr int32_t kC = 93;
  const std::string pa = test::temp_path("ua.txt"), pc = test::temp_path("uc.bin");
  ASSERT_TRUE(fio::open_unit(kRecA, pa, fio::Mode::kWriteBlocks));
  ASSERT_TRUE(fio::open_unit(kC, pc, fio::Mode::kWriteUnformatted));
  fio::write_record(kC, fio::UnfRecord().i32(kPiles));
  fio::defer_begin(4, kPiles);
#pragma omp parallel for num_threads(4) schedule(dynamic)
  for (int ip = kPiles; ip >= 1; --ip) {
    fio::defer_item(ip);
    fio::write_record(kC, fio::UnfRecord().i32(ip).f64(0.5 * ip));
    fio::write_fmt(kRecA, "(I4)", {ip});
    fio::write_record(kC, fio::UnfRecord().i32(-ip));
  }
  fio::defer_end(kLast);
  fio::close_unit(kRecA);
  fio::close_unit(kC);
  // The expected bytes, framed by hand: count, items, count.
  std::string want;
  auto put = [&](const std::string& items) {
    const char n[4] = {static_cast<char>(items.size()), 0, 0, 0};
    want.append(n, 4).append(items).append(n, 4);
  };
  auto i32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto f64 = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
  put(i32(kPiles));
  std::vector<std::string> wa;
  for (int ip = 1; ip <= kLast; ++ip) {
    put(i32(ip) + f64(0.5 * ip));
    put(i32(-ip));
    wa.push_back(fio::format_text("(I4)", {ip}).substr(0, 4));
  }
  std::ifstream in(pc, std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, want);
  EXPECT_EQ(lines_of(pa), wa);
  std::remove(pa.c_str());
  std::remove(pc.c_str());
}

TEST(RecordGuardDeathTest, CheckedBuildStopsMisuseNamingTheUnit) {
#ifndef TORVA_BOUNDS_CHECK
  GTEST_SKIP() << "the lock checks are part of the checked build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = test::temp_path("death.txt");
  struct Case {
    const char* what;
    std::function<void()> body;
    const char* message;
  };
  const Case cases[] = {
      {"unlocked write from a parallel region",
       [] {
#pragma omp parallel num_threads(2)
         fio::write_free(kRecA, {"unlocked"});
       },
       "unit 91: written inside a parallel region without holding its lock"},
      {"unlocked field writer from a parallel region",
       [] {
#pragma omp parallel num_threads(2)
         WRINT(kRecA, 5, 1);
       },
       "unit 91: written inside a parallel region without holding its lock"},
      {"a guard for one unit writing to another",
       [] {
#pragma omp parallel num_threads(2)
         {
           const fio::RecordGuard rec({kRecA});
           rec.free(kRecB, {"wrong unit"});
         }
       },
       "unit 92: written through a record guard that does not hold it"},
      {"a lock taken twice by one thread",
       [] {
         const fio::RecordGuard outer({kRecA});
         const fio::RecordGuard inner({kRecB, kRecA});
       },
       "unit 91: lock taken again by the thread that holds it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          fio::open_unit(kRecA, path, fio::Mode::kWrite);
          c.body();
        },
        c.message);
  }
  // Outside a parallel region the report writers need no lock.
  ASSERT_TRUE(fio::open_unit(kRecA, path, fio::Mode::kWrite));
  fio::write_free(kRecA, {"serial"});
  fio::close_unit(kRecA);
  EXPECT_EQ(lines_of(path), std::vector<std::string>{" serial"});
  std::remove(path.c_str());
#endif
}

}  // namespace
}  // namespace torva
