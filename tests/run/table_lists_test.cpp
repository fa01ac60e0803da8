// The table lists: every input and derived table, and every option and count word, is
// emptied by the per-run clearing of its family; a bounds fault names the table.
#include <gtest/gtest.h>

#include "base/array.h"
#include "base/name80.h"
#include "input/curve_tables.h"
#include "input/mphi.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/read_sections.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_loads.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

// The first element of a table (every index at its lower bound) set to a
// value that is not the cleared one, and the test of it. Counts of 1 there
// make the counted clears reach the first point of their tables.
template <class T, int R>
void mark(Array<T, R>& a) {
  if constexpr (std::is_same_v<T, Name80>)
    a.data()[0].set("MARK");
  else
    a.data()[0] = T(1);
}
template <class T, int R>
bool cleared(const Array<T, R>& a) {
  if constexpr (std::is_same_v<T, Name80>)
    return a.data()[0].view() == Name80::blank().view();
  else
    return a.data()[0] == T(0);
}

#define MARK_TABLE(name, T, R, ext, clear, what) mark(name);
#define MARK_LIST(LIST) LIST(MARK_TABLE)
#define CHECK_TABLE(name, T, R, ext, clear, what) EXPECT_TRUE(cleared(name)) << #name;
#define CHECK_LIST(LIST) LIST(CHECK_TABLE)
#define MARK_WORD(name, T, init, what) name = T(7);
#define CHECK_WORD(name, T, init, what) EXPECT_EQ(name, T(init)) << #name;
#define MARK_WORDS(LIST) LIST(MARK_WORD)
#define CHECK_WORDS(LIST) LIST(CHECK_WORD)

TEST(TableLists, EveryInputTableAndWordIsClearedPerRun) {
  TORVA_INPUT_LISTS(MARK_LIST)
  TORVA_INPUT_WORD_LISTS(MARK_WORDS)
  NMPSET = NMC1 = NMC2 = MPNTOT = 1;
  // What a run does before it reads and echoes: the readers' clears, then
  // the echo's builds (the soil tables without layers).
  clear_option_tables();
  clear_load_tables();
  clear_pile_tables();
  clear_curve_tables();
  build_soil_tables();
  clear_section_tables();
  clear_user_curve_tables();
  clear_mphi_tables();
  TORVA_INPUT_LISTS(CHECK_LIST)
  TORVA_INPUT_WORD_LISTS(CHECK_WORDS)
}

#undef MARK_TABLE
#undef MARK_LIST
#undef CHECK_TABLE
#undef CHECK_LIST
#undef MARK_WORD
#undef CHECK_WORD
#undef MARK_WORDS
#undef CHECK_WORDS

#ifdef TORVA_BOUNDS_CHECK
// Clearing a table leaves every entry zero whatever its size: a large one
// gives its whole pages back, and the partial pages at both ends (the table
// need not start or end on a page) are written. Tables of a few entries,
// just under and over the page-release size, one of several megabytes.
TEST(TableLists, ZeroClearsEveryEntryOfAnySize) {
  for (int32_t n : {3, 32767, 32768 + 7, 1000003}) {
    SCOPED_TRACE(n);
    Array<double, 1> a("ZEROT");
    ASSERT_EQ(a.allocate(n), 0);
    for (int32_t i = 1; i <= n; ++i) a(i) = i;
    a.zero();
    int64_t left = 0;
    for (int32_t i = 1; i <= n; ++i) left += a(i) != 0.0;
    EXPECT_EQ(left, 0);
    // Written again after the clear, the pages hold what is written.
    a(1) = a(n) = a(n / 2 + 1) = 5.0;
    EXPECT_EQ(a(1) + a(n) + a(n / 2 + 1), 15.0);
  }
}

TEST(TableListsDeathTest, BoundsFaultNamesTheTable) {
  struct Case {
    const char* what;
    void (*index)();
    const char* message;
  };
  const Case cases[] = {
      {"input table, last dimension", [] { (void)SOILRD(1, 1, kSoilValues + 1); },
       "torva: SOILRD: subscript out of range \\(dimension 3, index 10, bounds 1..9\\)"},
      {"derived table, below a lower bound of 0", [] { (void)PYGY(1, 1, -1); },
       "torva: PYGY: subscript out of range \\(dimension 3, index -1, bounds 0..49\\)"},
      {"run table not allocated", [] { (void)RESNOD(1, 1, 1); },
       "torva: RESNOD: table not allocated"},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.index(), c.message) << c.what;
}

// Rows in lines of their own (per-pile entries the threads of a pass write
// side by side): rows of one double and of three int32 each start a cache
// line, no two entries share an address, and every entry holds what was
// stored in it and reads zero after the table is cleared.
TEST(TableLists, LineRowsStartACacheLineEach) {
  Array<double, 1> one("LINE1");
  Array<int32_t, 2> three("LINE3");
  ASSERT_EQ(one.allocate(LineRows(37)), 0);
  ASSERT_EQ(three.allocate(LineRows(37), Dim(0, 2)), 0);
  for (int32_t r = 1; r <= 37; ++r) {
    one(r) = 0.5 * r;
    for (int32_t c = 0; c <= 2; ++c) three(r, c) = 10 * r + c;
  }
  for (int32_t r = 1; r <= 37; ++r) {
    EXPECT_EQ(one(r), 0.5 * r);
    for (int32_t c = 0; c <= 2; ++c) EXPECT_EQ(three(r, c), 10 * r + c);
    if (r > 1) {
      EXPECT_EQ(reinterpret_cast<const char*>(&one(r)) - reinterpret_cast<const char*>(&one(r - 1)), 64);
      EXPECT_EQ(reinterpret_cast<const char*>(&three(r, 0)) - reinterpret_cast<const char*>(&three(r - 1, 0)), 64);
      EXPECT_EQ(&three(r, 2), &three(r, 0) + 2);
    }
  }
  one.zero();
  three.zero();
  for (int32_t r = 1; r <= 37; ++r) {
    EXPECT_EQ(one(r), 0.0);
    EXPECT_EQ(three(r, 2), 0);
  }
}

// Rows with spans of their own (a pile's node slots): every entry inside a
// row's span is reached, the first outside it on either side faults, and a
// row the span leaves alone has the whole extent. Row r owns 2..r + 1.
TEST(TableListsDeathTest, RowSpanHoldsEveryAccessOfItsRow) {
  static Array<double, 3> t("SPANT");
  ASSERT_EQ(t.allocate(Rows(4), Rows(9), 2), 0);
  t.limit_rows([](int64_t row, int32_t& first, int32_t& last) {
    first = 2;
    last = static_cast<int32_t>(row) + 1;
    return row <= 3;
  });
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t s = 2; s <= r + 1; ++s) t(r, s, 2) = 1.0;
  t(4, 1, 1) = t(4, 9, 2) = 1.0;
  EXPECT_DEATH((void)t(3, 5, 1), "torva: SPANT: subscript outside the row's own span \\(dimension 2, index 5, bounds 2..4\\)");
  EXPECT_DEATH((void)t(1, 1, 1), "SPANT: subscript outside the row's own span \\(dimension 2, index 1, bounds 2..2\\)");
}
#endif

}  // namespace
}  // namespace torva
