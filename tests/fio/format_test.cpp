// Format engine: single items and whole lists against the reference table
// written by a Fortran compiler (tests/fio/ref), then the behaviour of writes
// on a unit (open lines, termination, free-form records, bad input).
#include "fio/format.h"

#include <gtest/gtest.h>

#include "temp_path.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fio/field_writers.h"
#include "fio/units.h"

namespace torva::fio {
namespace {

// Returns every piece between separators, empty ones included, so "a||b" gives {"a", "", "b"} and
// a trailing separator gives a final empty piece; FreeFormRecords relies on that to count three
// records as four pieces.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t p = s.find(sep, start);
    out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

// "i:12;r:1.5;s:PILE" -> values; the strings are kept alive in `texts`.
std::vector<Arg> parse_args(const std::string& spec, std::vector<std::string>& texts) {
  std::vector<Arg> args;
  // An empty spec returns no arguments; without this, split would give one empty item and
  // substr(2) on it would throw.
  if (spec.empty()) return args;
  const std::vector<std::string> items = split(spec, ';');
  // The text arguments are string_views into `texts`, so `texts` must not reallocate while items
  // are added; reserving one slot per item keeps every earlier view valid.
  texts.reserve(items.size());
  for (const std::string& it : items) {
    // Each item is a kind letter, a colon, then the value, so substr(2) drops "i:", "r:" or "s:";
    // 'i' goes through stoll, 'r' through strtod, and any other letter is taken as text.
    const std::string v = it.substr(2);
    if (it[0] == 'i') args.emplace_back(std::stoll(v));
    else if (it[0] == 'r') args.emplace_back(std::strtod(v.c_str(), nullptr));
    else args.emplace_back(std::string_view(texts.emplace_back(v)));
  }
  return args;
}

// The table holds two kinds of entries: a LIST line whose expected output follows line by line up
// to END, and ITEM lines of one descriptor, one value and its expected field.
TEST(Format, MatchesReferenceTable) {
  std::ifstream in(std::string(TORVA_SOURCE_DIR) + "/tests/fio/ref/format_ref.txt");
  ASSERT_TRUE(in) << "reference table missing";
  std::string line;
  int items = 0, lists = 0;
  while (std::getline(in, line)) {
    if (line.rfind("LIST|", 0) == 0) {
      const size_t bar = line.rfind('|');  // the format may hold '|', the values never
      // Skips the five characters of "LIST|"; for "LIST|(I2,'|')|i:5" the last bar leaves the
      // format "(I2,'|')" and the spec "i:5".
      const std::string fmt = line.substr(5, bar - 5);
      std::vector<std::string> texts;
      const std::vector<Arg> args = parse_args(line.substr(bar + 1), texts);
      std::string want;
      while (std::getline(in, line) && line != "END") want += line + "\n";
      // getline strips each newline, so every expected line was given its "\n" back to match the
      // record end that format_text_list writes.
      EXPECT_EQ(format_text_list(fmt, args), want) << fmt;
      ++lists;
      continue;
    }
    // ITEM|value|field|  (the field may hold blanks but never '|')
    const std::vector<std::string> f = split(line, '|');
    // The line ends with '|', so split yields the three fields plus an empty fourth piece.
    ASSERT_EQ(f.size(), 4u) << line;
    const std::string fmt = "(" + f[0] + ")";
    // Any 'A' in the descriptor means text, a leading 'I' means integer, anything else real: "I5"
    // gives 'i', "F8.3" gives 'r'.
    const char kind = f[0].find('A') != std::string::npos ? 's' : (f[0][0] == 'I' ? 'i' : 'r');
    std::vector<std::string> texts;
    const std::vector<Arg> args = parse_args(std::string(1, kind) + ":" + f[1], texts);
    EXPECT_EQ(format_text_list(fmt, args), f[2] + "\n") << fmt << " of " << f[1];
    ++items;
  }
  // The minimum counts keep an empty or cut-short table from passing with nothing checked.
  EXPECT_GT(items, 350);
  EXPECT_GT(lists, 8);
}

// Hand-worked lists for the notation the table does not reach.
TEST(Format, ListNotation) {
  struct Case { const char* fmt; std::vector<Arg> args; const char* want; };
  const Case cases[] = {
      {"(1x, i3, 2x, f6.2)", {7, 1.25}, "   7    1.25\n"},          // lower case, blanks
      {"1X,I2", {5}, "  5\n"},                                     // outer parentheses optional
      {"(1P,2E10.2)", {1234.5, -0.5}, "  1.23E+03 -5.00E-01\n"},   // standalone 1P
      {"(2(2(I1)),'|')", {1, 2, 3, 4}, "1234|\n"},                // nested repeats
      {"(3/)", {}, "\n\n\n\n"},                                    // repeated slash
      {"('a',:,' b',I2)", {}, "a\n"},                             // colon stops with no value left
      {"(A3,'x',A)", {"abcdef", "gh"}, "abcxgh\n"},
      {"(I3,'|')", {-5}, " -5|\n"},
      {"(F6.1)", {3}, "   3.0\n"},                                 // integer taken as real
      {"(I2,\\)", {7}, " 7"},                                      // backslash leaves the line open
      // A trailing nX is written as blanks: the layouts count those columns
      // (a Fortran compiler leaves them out at the end of a record).
      {"(I3,5X)", {1}, "  1     \n"},
      {"()", {}, "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_text_list(c.fmt, c.args), c.want) << c.fmt;
}

class FormatOnUnit : public ::testing::Test {
 protected:
  static constexpr int32_t kUnit = 61;
  std::string path_ = torva::test::temp_path("format.txt");
  // Each test starts with unit 61 open for writing on its own temporary file.
  void SetUp() override { ASSERT_TRUE(open_unit(kUnit, path_, Mode::kWrite)); }
  void TearDown() override {
    close_unit(kUnit);
    std::remove(path_.c_str());
  }
  std::string contents() {
    // The unit is closed before reading so that everything written has reached the file.
    close_unit(kUnit);
    std::ifstream in(path_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(FormatOnUnit, OpenLineContinuedByFieldWriters) {
  // The '$' leaves the record open, so the field writers continue the same line until WREOL ends
  // it.
  write_fmt(kUnit, "(5X,'  MINIMUM  ',$)");
  WRREAL(kUnit, 13, 4, 1.5);
  WRREAL(kUnit, 13, 4, -250.0);
  WREOL(kUnit);
  write_fmt(kUnit, "(5X,I4,3X,A6,2(I3,2X),4X,$)", {1, "GLOBAL", 2, 3});
  WRINT(kUnit, 4, 9);
  WREOL(kUnit);
  write_fmt(kUnit, "(A,$)", {"abc"});
  // The I3 continues the open "abc" line, giving "abc  1", and the slash starts a new record for
  // the 2.
  write_fmt(kUnit, "(I3,/,I3)", {1, 2});  // continues the open line
  const std::string want = std::string("     ") + "  MINIMUM  " + "       1.5000" +
                           "      -250.00" + " \n" +
                           "     " + "   1" + "   " + "GLOBAL" + "  2  " + "  3  " + "    " +
                           "   9" + " \n" +
                           "abc  1\n  2\n";
  EXPECT_EQ(contents(), want);
}

TEST_F(FormatOnUnit, TerminationAndReversionOnAUnit) {
  // With one value, the format stops at the second I3 after writing " units", so " never" is not
  // written.
  write_fmt(kUnit, "(' N=',I3,' units',I3,' never')", {5});
  // 1 fills I1 and 1.0, 2.0 fill the group; 3.0 reverts to the parenthesised group on a new
  // record, giving "  3.0,".
  write_fmt(kUnit, "(1X,'P',I1,2(F5.1,','))", {1, 1.0, 2.0, 3.0});
  // The slash ends one empty record and the end of the format ends a second, hence two blank
  // lines.
  write_fmt(kUnit, "(/)");
  EXPECT_EQ(contents(),
            " N=  5 units\n"
            " P1  1.0,  2.0,\n"
            "  3.0,\n"
            "\n"
            "\n");
}

TEST_F(FormatOnUnit, FreeFormRecords) {
  const double third = 1.0 / 3.0;
  write_free(kUnit, {"LOAD CASE", 3, 0.1, 1.0e-300, -2.5});
  write_free(kUnit);
  write_free(kUnit, {third});
  const std::vector<std::string> lines = split(contents(), '\n');
  ASSERT_EQ(lines.size(), 4u);  // three records and the empty rest after the last
  EXPECT_EQ(lines[0], " LOAD CASE 3 0.1 1e-300 -2.5");
  EXPECT_EQ(lines[1], "");
  ASSERT_EQ(lines[2].substr(0, 1), " ");
  // strtod must give back 1/3 exactly, so the free-form writer prints enough digits for a round
  // trip.
  EXPECT_EQ(std::strtod(lines[2].c_str(), nullptr), third);  // reads back exactly
}

TEST(Format, TwoUnitsFromTwoThreads) {
  const std::string p1 = torva::test::temp_path("t1.txt");
  const std::string p2 = torva::test::temp_path("t2.txt");
  ASSERT_TRUE(open_unit(62, p1, Mode::kWrite));
  ASSERT_TRUE(open_unit(63, p2, Mode::kWrite));
  // Each thread writes only its own unit; the line-by-line check below shows that records were
  // neither lost nor mixed.
  auto job = [](int32_t unit) {
    for (int i = 0; i < 500; ++i) write_fmt(unit, "(I4,1X,1PG12.5)", {i % 10, unit + 0.5});
  };
  std::thread a(job, 62), b(job, 63);
  a.join();
  b.join();
  close_unit(62);
  close_unit(63);
  for (const auto& [path, field] : {std::pair{p1, "  62.500    "}, std::pair{p2, "  63.500    "}}) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      // I4 of i % 10 is three blanks and a digit, then 1X and the G field.
      ASSERT_EQ(line, "   " + std::to_string(n % 10) + " " + field) << path;
      ++n;
    }
    EXPECT_EQ(n, 500);
    std::remove(path.c_str());
  }
}

TEST(Format, MisuseIsCaught) {
#ifdef TORVA_BOUNDS_CHECK
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(format_text("(I5)", {1.5}), "wrong kind");
  EXPECT_DEATH(format_text("(F8.2)", {"text"}), "wrong kind");
  EXPECT_DEATH(format_text("(A4)", {3}), "wrong kind");
  EXPECT_DEATH(format_text("(F10)", {1.0}), "decimals missing");
  EXPECT_DEATH(format_text("(I3,(A)", {1}), "parenthesis");
  EXPECT_DEATH(format_text("(Q5)", {1}), "unknown item");
  EXPECT_DEATH(format_text("('x')", {1}), "no data item");
#else
  // Without bounds checks, a value of the wrong kind fills its field with asterisks: I5 and A2
  // give 5 + 2 = 7, F8.2 gives 8.
  EXPECT_EQ(format_text("(I5,A2)", {1.5, 3}), "*******\n");
  EXPECT_EQ(format_text("(F8.2)", {"text"}), "********\n");
#endif
}

}  // namespace
}  // namespace torva::fio
