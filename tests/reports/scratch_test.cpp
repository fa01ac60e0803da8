// Per-pile result scratch file: record widths, the column extremes, the unit
// conversions of the records, write-then-read of whole piles, and every
// damaged or unwritable file ending in status 38 instead of printed values.
#include "reports/scratch.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/status.h"
#include "fio/record.h"
#include "fio/units.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "file_size_limit.h"
#include "temp_path.h"

namespace torva {
namespace {

// Node results of one pile, W(slot, column), slots 1..207.
struct Nodes {
  std::vector<double> v = std::vector<double>(kMaxNodes * kResultColumns, 0.0);
  double& operator()(int32_t k, int32_t c) { return v[static_cast<size_t>((k - 1) + (c - 1) * kMaxNodes)]; }
  double operator()(int32_t k, int32_t c) const { return v[static_cast<size_t>((k - 1) + (c - 1) * kMaxNodes)]; }
};

class Scratch : public ::testing::Test {
 protected:
  std::string path_ = test::temp_path("scratch.txt");
  void SetUp() override {
    SCRNAM = path_;
    FILERR.clear();
    fio::take_file_faults();
    units(1, 1);
  }
  void TearDown() override {
    fio::close_unit(kUnitPileScratch);
    std::remove(path_.c_str());
    fio::take_file_faults();
    FILERR.clear();
  }
  static void units(int32_t iunits, int32_t kkips) {
    IUNITS = iunits;
    KKIPS = kkips;
    SETUNITS(iunits == 2 ? -1 : 1, kkips);
  }
  std::vector<std::string> lines() const {
    std::ifstream in(path_);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  void write_lines(const std::vector<std::string>& ls) const {
    std::ofstream out(path_);
    for (const auto& l : ls) out << l << '\n';
  }
  // Pile-top values of pile ip whose every digit survives the five
  // significant digits of the records.
  static std::array<double, 13> top_set(int32_t ip, double sign) {
    std::array<double, 13> s{};
    for (int32_t k = 1; k <= 13; ++k) s[static_cast<size_t>(k - 1)] = sign * (ip * 1000.0 + k * 12.5);
    for (int32_t k = 1; k <= 6; ++k) s[static_cast<size_t>(k - 1)] = sign * (ip + k * 0.125);
    return s;
  }
  // Writes n piles: top values from top_set, extremes from W(k, c) = ip*c*(k-3) at H = 24 in.
  void write_piles(int32_t n, int32_t& istat) {
    scratch_open_write(istat);
    Nodes w;
    for (int32_t ip = 1; ip <= n; ++ip) {
      const auto g = top_set(ip, 1.0), l = top_set(ip, -1.0);
      scratch_write_top(ip, g, l);
      for (int32_t k = 4; k <= 8; ++k)
        for (int32_t c = 1; c <= kResultColumns; ++c) w(k, c) = ip * c * (k - 3) * (c % 2 == 0 ? 1.0 : -1.0);
      PEXTRM(ip, 8, 3, 24.0, w);
    }
    scratch_close_write(istat);
  }
};

TEST_F(Scratch, RecordWidthsAndDepthLead) {
  for (const auto& [iunits, lead] : {std::pair{1, "     x(FT) "}, std::pair{2, "     x( M) "}}) {
    units(iunits, 0);
    int32_t istat = 0;
    write_piles(1, istat);
    ASSERT_EQ(istat, 0);
    const auto ls = lines();
    ASSERT_EQ(ls.size(), 8u);
    const size_t want[8] = {101, 113, 101, 113, 11 + 14 * 29, 11 + 14 * 29, 11 + 14 * 29, 11 + 14 * 29};
    for (size_t r = 0; r < 8; ++r) EXPECT_EQ(ls[r].size(), want[r]) << "record " << r + 1;
    EXPECT_EQ(ls[0].substr(0, 11), "          1");
    EXPECT_EQ(ls[4].substr(0, 11), "        1  ");
    EXPECT_EQ(ls[5].substr(0, 11), lead);
    EXPECT_EQ(ls[7].substr(0, 11), lead);
  }
}

// Extremes worked by hand: slots 4..NLAST at depths 0, H, 2H, ...
TEST_F(Scratch, ColumnExtremesKeepTheShallowestNode) {
  struct Case {
    const char* what;
    std::vector<double> col;  // values at slots 4, 5, ...
    double vmin, dmin, vmax, dmax;
  };
  const double h = 2.0;
  const Case cases[] = {
      {"ties keep the shallowest", {3, 5, 5, 1, 1}, 1, 3 * h, 5, 1 * h},
      {"constant column", {7, 7, 7, 7}, 7, 0, 7, 0},
      {"one node (NINCP = 0)", {-4}, -4, 0, -4, 0},
      {"extremes at the tip and the head", {9, 2, -1, -6}, -6, 3 * h, 9, 0},
      {"signed: the most negative is the minimum", {0, -2, 2, -2}, -2, 1 * h, 2, 2 * h},
  };
  for (const Case& c : cases) {
    Nodes w;
    for (size_t j = 0; j < c.col.size(); ++j)
      for (int32_t col = 1; col <= kResultColumns; ++col) w(4 + static_cast<int32_t>(j), col) = c.col[j];
    w(3, 1) = -1.0e9;  // slots above the head are never read
    w(4 + static_cast<int32_t>(c.col.size()), 1) = 1.0e9;  // nor those below NLAST
    ColumnExtremes e;
    column_extremes(3 + static_cast<int32_t>(c.col.size()), h, w, e);
    for (int32_t col = 1; col <= kResultColumns; ++col) {
      EXPECT_EQ(e.vmin(col), c.vmin) << c.what;
      EXPECT_EQ(e.dmin(col), c.dmin) << c.what;
      EXPECT_EQ(e.vmax(col), c.vmax) << c.what;
      EXPECT_EQ(e.dmax(col), c.dmax) << c.what;
    }
  }
}

// Kips divide the force-based columns 9 to 23 and the pile-top reactions;
// depths go to feet in US units; SI and pounds leave values alone.
TEST_F(Scratch, UnitsOfTheRecords) {
  struct Case { int32_t iunits, kkips; double force_div, depth_div; };
  const Case cases[] = {{1, 1, 1000.0, 12.0}, {1, 0, 1.0, 12.0}, {2, 0, 1.0, 1.0}, {2, 1, 1.0, 1.0}};
  for (const Case& c : cases) {
    units(c.iunits, c.kkips);
    ColumnExtremes e;
    for (int32_t col = 1; col <= kResultColumns; ++col) {
      e.vmin(col) = -3000.0 * col;
      e.vmax(col) = 6000.0 * col;
      e.dmin(col) = 12.0 * col;
      e.dmax(col) = 24.0 * col;
    }
    int32_t istat = 0;
    scratch_open_write(istat);
    const auto g = top_set(1, 1.0), l = top_set(1, -1.0);
    scratch_write_top(1, g, l);
    scratch_write_extremes(1, e);
    scratch_close_write(istat);
    ASSERT_EQ(istat, 0);
    ScratchPile p;
    ASSERT_TRUE(scratch_open_read(istat));
    ASSERT_TRUE(scratch_read_pile(1, p, istat));
    scratch_close_read();
    for (int32_t col = 1; col <= kResultColumns; ++col) {
      const double div = col >= 9 && col <= 23 ? c.force_div : 1.0;
      EXPECT_EQ(p.vmin(col), -3000.0 * col / div) << c.iunits << c.kkips << " col " << col;
      EXPECT_EQ(p.vmax(col), 6000.0 * col / div) << c.iunits << c.kkips << " col " << col;
      EXPECT_EQ(p.dmin(col), 12.0 * col / c.depth_div) << c.iunits << c.kkips << " col " << col;
      EXPECT_EQ(p.dmax(col), 24.0 * col / c.depth_div) << c.iunits << c.kkips << " col " << col;
    }
    for (int32_t k = 1; k <= 6; ++k) {
      EXPECT_EQ(p.top_value(1, k), g[static_cast<size_t>(k - 1)]);          // displacements as held
      EXPECT_EQ(p.top_value(2, k), g[static_cast<size_t>(k + 5)] / c.force_div);
      EXPECT_EQ(p.top_value(4, k), l[static_cast<size_t>(k + 5)] / c.force_div);
    }
    EXPECT_EQ(p.top_value(2, 7), g[12] / c.force_div);
    EXPECT_EQ(p.top_value(4, 7), g[12] / c.force_div);  // the global stress in both
    EXPECT_EQ(p.top_value(1, 7), 0.0);
  }
}

TEST_F(Scratch, WriteThenReadThreePiles) {
  units(2, 0);
  int32_t istat = 0;
  write_piles(3, istat);
  ASSERT_EQ(istat, 0);
  for (int pass = 0; pass < 2; ++pass) {  // every table reads the whole file again
    ASSERT_TRUE(scratch_open_read(istat));
    for (int32_t ip = 1; ip <= 3; ++ip) {
      ScratchPile p;
      ASSERT_TRUE(scratch_read_pile(ip, p, istat)) << FILERR;
      EXPECT_EQ(p.pile, ip);
      const auto g = top_set(ip, 1.0), l = top_set(ip, -1.0);
      for (int32_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(p.top_value(1, k), g[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(p.top_value(2, k), g[static_cast<size_t>(k + 5)]);
        EXPECT_EQ(p.top_value(3, k), l[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(p.top_value(4, k), l[static_cast<size_t>(k + 5)]);
      }
      // W(k, c) = ip*c*(k-3), negated in odd columns, slots 4..8 at 24 m.
      for (int32_t c = 1; c <= kResultColumns; ++c) {
        const double s = c % 2 == 0 ? 1.0 : -1.0;
        EXPECT_EQ(p.vmin(c), s > 0 ? ip * c * 1.0 : -ip * c * 5.0);
        EXPECT_EQ(p.vmax(c), s > 0 ? ip * c * 5.0 : -ip * c * 1.0);
        EXPECT_EQ(p.dmin(c), s > 0 ? 0.0 : 96.0);
        EXPECT_EQ(p.dmax(c), s > 0 ? 96.0 : 0.0);
      }
      EXPECT_EQ(p.lead_min, "x( M)");
      EXPECT_EQ(p.lead_max, "x( M)");
    }
    scratch_close_read();
  }
  EXPECT_EQ(istat, 0);
}

// A damaged file never gives values: status 38 names the file and the record.
TEST_F(Scratch, DamagedFileEndsTheRunWithStatus38) {
  int32_t istat = 0;
  write_piles(2, istat);
  ASSERT_EQ(istat, 0);
  const std::vector<std::string> good = lines();
  ASSERT_EQ(good.size(), 16u);
  struct Case { const char* what; int record; std::string reason; };  // record 1-based; 0: cut there
  const Case cases[] = {
      {"file ends after pile 1 and four records", 13, "END OF FILE"},
      {"record cut short", 6, "SHORT RECORD"},
      {"field garbled", 10, "DAMAGED RECORD"},
      {"records of another pile", 11, "ANOTHER PILE"},
      {"empty file", 1, "END OF FILE"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ls = good;
    const size_t r = static_cast<size_t>(c.record - 1);
    if (c.reason == "END OF FILE") ls.resize(r);
    else if (c.reason == "SHORT RECORD") ls[r].resize(200);
    else if (c.reason == "DAMAGED RECORD") ls[r].replace(30, 3, "x.x");
    else ls[r].replace(0, 11, "          7");
    write_lines(ls);
    FILERR.clear();
    istat = 0;
    ASSERT_TRUE(scratch_open_read(istat));
    ScratchPile p;
    bool ok = true;
    for (int32_t ip = 1; ip <= 2 && ok; ++ip) ok = scratch_read_pile(ip, p, istat);
    scratch_close_read();
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(istat, status::kRunFileError) << c.what;
    EXPECT_EQ(FILERR, "CANNOT READ " + path_ + ", RECORD " + std::to_string(c.record) + ": " + c.reason)
        << c.what;
    // The file read whole for the tables (its piles read side by side)
    // names the same record.
    const std::string direct = FILERR;
    FILERR.clear();
    istat = 0;
    {
      const ScratchHeld held(2, istat);
      EXPECT_EQ(istat, status::kRunFileError) << c.what;
      EXPECT_EQ(FILERR, direct) << c.what;
    }
  }
  // An earlier error keeps its own code.
  istat = status::kCapSingular;
  ASSERT_TRUE(scratch_open_read(istat));
  ScratchPile p;
  EXPECT_FALSE(scratch_read_pile(1, p, istat));
  scratch_close_read();
  EXPECT_EQ(istat, status::kCapSingular);
}

// Held for several tables, the file is read once: every table gets the
// piles read, and one whose read-back fails stops each table at the same
// pile with the status and message the file itself gives.
TEST_F(Scratch, HeldFileServesEveryTableAsTheFileWould) {
  int32_t istat = 0;
  write_piles(3, istat);
  std::vector<std::string> ls = lines();
  ls[9].replace(30, 3, "x.x");  // pile 2, record 2
  write_lines(ls);
  // What a table reading the file gives.
  istat = 0;
  FILERR.clear();
  ScratchPile direct[2];
  ASSERT_TRUE(scratch_open_read(istat));
  EXPECT_TRUE(scratch_read_pile(1, direct[0], istat));
  EXPECT_FALSE(scratch_read_pile(2, direct[1], istat));
  scratch_close_read();
  const std::string filerr = FILERR;
  ASSERT_EQ(istat, status::kRunFileError);

  FILERR.clear();
  istat = 0;
  const ScratchHeld held(3, istat);
  EXPECT_EQ(istat, status::kRunFileError);
  EXPECT_EQ(FILERR, filerr);
  std::remove(path_.c_str());  // the tables no longer need the file
  for (int table = 1; table <= 2; ++table) {
    int32_t st = 0;
    ScratchPile p;
    ASSERT_TRUE(scratch_open_read(st));
    ASSERT_TRUE(scratch_read_pile(1, p, st));
    EXPECT_EQ(p.pile, 1);
    EXPECT_EQ(p.top_value(2, 3), direct[0].top_value(2, 3));
    EXPECT_EQ(p.vmax(29), direct[0].vmax(29));
    EXPECT_EQ(p.lead_min, direct[0].lead_min);
    EXPECT_FALSE(scratch_read_pile(2, p, st));
    scratch_close_read();
    EXPECT_EQ(st, status::kRunFileError);
    EXPECT_EQ(FILERR, filerr);
  }
}

TEST_F(Scratch, UnwritableFileEndsTheRunWithStatus38) {
  struct Case { std::string path; std::string filerr; };
  const Case cases[] = {
      {"/nonexistent-dir/scratch.txt", "CANNOT OPEN /nonexistent-dir/scratch.txt"},
      {"/dev/full", "CANNOT WRITE /dev/full, RECORD 1"},  // every write fails: disk full
  };
  for (const Case& c : cases) {
    SCRNAM = c.path;
    FILERR.clear();
    int32_t istat = 0;
    scratch_open_write(istat);
    const auto g = top_set(1, 1.0);
    scratch_write_top(1, g, g);
    scratch_close_write(istat);
    EXPECT_EQ(istat, status::kRunFileError) << c.path;
    EXPECT_EQ(FILERR, c.filerr);
    EXPECT_TRUE(fio::take_file_faults().empty());
  }
  // The bracket of a pass that writes nothing keeps the content.
  SCRNAM = path_;
  write_lines({"kept"});
  int32_t istat = 0;
  scratch_touch(istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(lines(), std::vector<std::string>{"kept"});
}

// A disk that fills in the middle of the file: the failure names the first
// record the file does not hold whole, wherever the cut falls in it.
TEST_F(Scratch, FileCutShortNamesTheFirstRecordLost) {
  int32_t istat = 0;
  write_piles(3, istat);
  ASSERT_EQ(istat, 0);
  // Where each record starts in the whole file.
  std::vector<size_t> start{0};
  for (const std::string& l : lines()) start.push_back(start.back() + l.size() + 1);
  ASSERT_EQ(start.size(), 25u);
  struct Case {
    int32_t record;  // the first record cut
    size_t into;     // bytes of it that reach the file
  };
  const Case cases[] = {{1, 0}, {1, 40}, {11, 7}, {24, 100}};
  for (const auto& [record, into] : cases) {
    SCOPED_TRACE(record);
    FILERR.clear();
    istat = 0;
    {
      const test::FileSizeLimit limit(start[static_cast<size_t>(record - 1)] + into);
      if (!limit.set()) GTEST_SKIP() << "file size limit not available";
      write_piles(3, istat);
    }
    EXPECT_EQ(istat, status::kRunFileError);
    EXPECT_EQ(FILERR, "CANNOT WRITE " + path_ + ", RECORD " + std::to_string(record));
    EXPECT_TRUE(fio::take_file_faults().empty());
  }
}

// The writers run in the scratch section of a pile's two-section region,
// with or without the caller holding unit 13; the records are the same as
// from serial code.
TEST_F(Scratch, WritersInAParallelSection) {
  int32_t istat = 0;
  write_piles(2, istat);
  const std::vector<std::string> serial = lines();
  const std::string other = test::temp_path("other.txt");
  ASSERT_TRUE(fio::open_unit(kUnitResults2, other, fio::Mode::kWrite));
  scratch_open_write(istat);
  Nodes w;
  for (int32_t ip = 1; ip <= 2; ++ip) {
    for (int32_t k = 4; k <= 8; ++k)
      for (int32_t c = 1; c <= kResultColumns; ++c) w(k, c) = ip * c * (k - 3) * (c % 2 == 0 ? 1.0 : -1.0);
    const auto g = top_set(ip, 1.0), l = top_set(ip, -1.0);
#pragma omp parallel sections num_threads(2)
    {
#pragma omp section
      {
        const fio::RecordGuard rec({kUnitResults2});
        rec.fmt(kUnitResults2, "(A,I6)", {"* PILE GROUP *", ip});
      }
#pragma omp section
      {
        if (ip == 1) {
          const fio::RecordGuard rec({kUnitPileScratch, kUnitResults});
          scratch_write_top(ip, g, l);
          PEXTRM(ip, 8, 3, 24.0, w);
        } else {
          scratch_write_top(ip, g, l);
          PEXTRM(ip, 8, 3, 24.0, w);
        }
      }
    }
  }
  scratch_close_write(istat);
  fio::close_unit(kUnitResults2);
  std::remove(other.c_str());
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(lines(), serial);
}

}  // namespace
}  // namespace torva
