// Report banner, file list and date box.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "fio/units.h"
#include "run/banner.h"
#include "run/run.h"
#include "run_dir.h"

namespace torva {
namespace {

using test::RunDir;
using Lines = std::vector<std::string>;

// Both rules are five spaces of indent and then 73 characters; kEq frames the banner and kDash
// frames the heading of the date box.
const std::string kEq = "     " + std::string(73, '=');
const std::string kDash = "     " + std::string(73, '-');

// Turns calendar values into a std::tm: tm_year counts from 1900 and tm_mon from 0, so at(2021, 7,
// ...) gives tm_year 121 and tm_mon 6. Every field not set here stays zero, and a month of 13 or 0
// passes through as tm_mon 12 or -1.
std::tm at(int year, int month, int day, int hour, int min, int sec) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

// The five report files of the heads, opened in a throw-away folder; the
// path globals are what the file list prints.
struct ReportFiles {
  // A global's address, paired with the value it held when the fixture was built.
  struct Saved {
    std::string* var;
    std::string value;
  };
  std::vector<Saved> saved;

  // Saves all seven version and path globals before a test overwrites them, then opens each of the
  // five units in kFiles for writing under its file name.
  ReportFiles() {
    for (std::string* v : {&VERSN, &FINPUT, &FECHO, &FRESLT, &FSUMRY, &FPLOT, &FRUNTM})
      saved.push_back({v, *v});
    for (const auto& [unit, name] : kFiles) fio::open_unit(unit, name, fio::Mode::kWrite);
  }
  // Closes the units, then writes each saved value back, so that later tests see the globals as
  // they were before this one.
  ~ReportFiles() {
    close();
    for (const Saved& s : saved) *s.var = s.value;
  }
  // Tests call this before they read the files back so that the files are complete; the destructor
  // calls it as well.
  void close() {
    for (const auto& [unit, name] : kFiles) fio::close_unit(unit);
  }
  // Maps each report unit to the file name that the tests read back with RunDir::lines.
  static constexpr std::pair<int32_t, const char*> kFiles[] = {
      {kUnitRuntime, "rt.txt"}, {kUnitResults, "res.txt"}, {kUnitResults2, "res2.txt"},
      {kUnitSummary, "sum.txt"}, {kUnitEcho, "echo.txt"}};
};

// Joins the line lists in the order given, so that {banner, list, box} gives the banner lines,
// then the list, then the box.
Lines cat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Banner, SplitsPathsIntoDriveDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The cases pin the edge rules: an extension is kept to six characters with its period
  // (".results" becomes ".resul"), a period inside the directory starts no extension, and an empty
  // path gives four empty pieces.
  const Case cases[] = {
      {"C:\\Jobs\\Pier 4\\bridge.inp", "C:", "\\Jobs\\Pier 4\\", "bridge", ".inp"},
      {"bridge.inp", "", "", "bridge", ".inp"},
      {"/data/run/x.dat", "", "/data/run/", "x", ".dat"},
      {"D:run.results", "D:", "", "run", ".resul"},  // extension cut to 6 with its period
      {"C:\\a.b\\file", "C:", "\\a.b\\", "file", ""},  // a period in the directory only
      {"out/v1.2.txt", "", "out/", "v1.2", ".txt"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const PathPieces p = split_path(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
  }
}

TEST(Banner, EveryReportGetsItsHeadsLineByLine) {
  RunDir d;
  ReportFiles files;
  // The trailing spaces of VERSN reappear unchanged in both forms of the banner line.
  VERSN = "5.0.1       ";
  FINPUT = "C:\\Jobs\\Pier 4\\bridge.inp";
  FECHO = "C:\\Jobs\\Pier 4\\bridge.echofile";
  FRESLT = "D:/out/bridge.out";
  FSUMRY = "bridge.sum";
  FPLOT = "/home/u/plots/bridge";
  FRUNTM = "run time.log";
  write_banners(at(2021, 7, 5, 9, 3, 7));
  files.close();

  const Lines banner = {kEq, "", "                      TORVA for Windows, Version 5.0.1       ", "",
                        kEq, "", ""};
  // Only the input path gives the location line; every other file shows its name and extension
  // alone, so "bridge.echofile" prints as "bridge.echof" (extension cut to six) and the plot path,
  // which has no extension, prints as "bridge".
  const Lines list = {"     Path to file locations      : C:\\Jobs\\Pier 4\\",
                      "     Name of input data file     : bridge.inp",
                      "     Name of output echo file    : bridge.echof",
                      "     Name of output results file : bridge.out",
                      "     Name of output summary file : bridge.sum",
                      "     Name of plot output file    : bridge",
                      "     Name of runtime file        : run time.log",
                      "",
                      ""};
  const Lines box = {kDash, "                          Time and Date of Analysis", kDash, "",
                     "               Date:  July 05, 2021     Time:  09:03:07"};

  // The echo and both results files get the banner, the list and the box, and the second results
  // file gets one more blank line. The summary gets no list, and the runtime file gets a shorter
  // banner with no rules.
  EXPECT_EQ(RunDir::lines("echo.txt"), cat({banner, list, box}));
  EXPECT_EQ(RunDir::lines("res.txt"), cat({banner, list, box}));
  EXPECT_EQ(RunDir::lines("res2.txt"), cat({banner, list, box, {""}}));
  EXPECT_EQ(RunDir::lines("sum.txt"), cat({banner, box}));
  EXPECT_EQ(RunDir::lines("rt.txt"),
            cat({{"", "            TORVA for Windows, Version 5.0.1       ", ""}, box}));
}

TEST(Banner, InputPathWithoutDirectoryShowsAnEmptyLocation) {
  RunDir d;
  ReportFiles files;
  VERSN = "V";
  FINPUT = "pier.dat";
  // All of the output globals share one path, so only the input path can change the location line.
  FECHO = FRESLT = FSUMRY = FPLOT = FRUNTM = "/tmp/x/out.txt";
  write_banners(at(2000, 1, 1, 0, 0, 0));
  files.close();
  const Lines echo = RunDir::lines("echo.txt");
  // The banner takes seven lines (indexes 0 to 6), so the file list starts at index 7.
  ASSERT_GE(echo.size(), 9u);
  EXPECT_EQ(echo[7], "     Path to file locations      : ");
  EXPECT_EQ(echo[8], "     Name of input data file     : pier.dat");
}

TEST(Banner, DateLineForEachMonthAndNoneOutsideTheYear) {
  struct Case {
    std::tm when;
    const char* line;  // nullptr: the box has no date line
  };
  // Month 13 and month 0 lie outside the year, so the box ends after its heading and has no date
  // line.
  const Case cases[] = {
      {at(2021, 7, 5, 9, 3, 7), "               Date:  July 05, 2021     Time:  09:03:07"},
      {at(1999, 12, 31, 23, 59, 59), "               Date:  December 31, 1999     Time:  23:59:59"},
      {at(2024, 2, 29, 12, 0, 0), "               Date:  February 29, 2024     Time:  12:00:00"},
      {at(2021, 13, 5, 9, 3, 7), nullptr},
      {at(2021, 0, 5, 9, 3, 7), nullptr},
  };
  RunDir d;
  for (const Case& c : cases) {
    // Each case opens a fresh set of files, so DATTIM's box is the only text in each of them.
    ReportFiles files;
    DATTIM(c.when);
    files.close();
    Lines want = {kDash, "                          Time and Date of Analysis", kDash, ""};
    if (c.line) want.push_back(c.line);
    for (const auto& [unit, name] : ReportFiles::kFiles) EXPECT_EQ(RunDir::lines(name), want) << name;
  }
}

}  // namespace
}  // namespace torva
