// Pile sections of the input data file: which records each form consumes,
// what is stored, and the status-37 refusals (capacities, negative counts,
// bad items, truncated files, dangling references).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fio/units.h"
#include "input_fixture.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Tests the readers for the pile sections of the input file: pile groups, pile properties, cross
// sections and soil layers. Each reader takes a status by reference. It reads lines from the text
// a PileText installs, fills global tables, and reports refusals through status::kInputError and
// the message in INPERR. The global NDIMEN must be set before a reader runs, because it picks the
// 2-D or 3-D form of a record. check_pile_references is tested on its own, on tables filled
// directly, since it checks references between sections only after all of them are read.
class ReadPiles : public test::RunTablesSuite {};
using PileText = test::InputText;

using Reader = void (*)(int32_t&);

// One accepted input: the reader to run, the NDIMEN it runs under, the text, and a check of the
// stored tables that runs after a successful read.
struct Good {
  const char* name;
  int32_t ndimen;
  Reader read;
  const char* text;  // ends with the line "SENTINEL"
  // Reads the global tables only; it runs after the reader returns status 0 and the SENTINEL line
  // is confirmed.
  std::function<void()> check;
};

TEST_F(ReadPiles, RecordsConsumedAndStored) {
  // The text of every case ends in SENTINEL, so the loop can prove the reader took exactly its own
  // records and no more.
  const Good cases[] = {
      {"3-D pile groups: three records each, 10 integers, 7 and 7 reals", 3, read_pile_groups,
       "* PILE GROUPS\n2\n"
       "1 2 1 0 0 0 0 8 1 1\n1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n"
       "3 3 2 1 -1 2 1 0 2 3\n.1 .2 .3 .4 .5 .6 .7\n-8 -9 -10 -11 -12 -13 -14\nSENTINEL\n",
       [] {
         // Count 2, then per group 10 integers into KPGR3D and two records of 7 reals into XPGR3D
         // columns 1-7 and 8-14.
         EXPECT_EQ(NPIL3D, 2);
         EXPECT_EQ(NPIL2D, 0);
         // Item 8 of "1 2 1 0 0 0 0 8 1 1" is 8; item 5 of group 2's "3 3 2 1 -1 2 1 0 2 3" is -1.
         EXPECT_EQ(KPGR3D(1, 8), 8);
         EXPECT_EQ(KPGR3D(2, 5), -1);
         EXPECT_EQ(KPGR3D(2, 10), 3);
         // Column 7 is the last value of the first real record and column 8 the first of the
         // second, so the two records join without a gap.
         EXPECT_EQ(XPGR3D(1, 7), 7.0);
         EXPECT_EQ(XPGR3D(1, 8), 8.0);
         EXPECT_EQ(XPGR3D(2, 1), 0.1);
         EXPECT_EQ(XPGR3D(2, 14), -14.0);
         // A 3-D read leaves the 2-D group table at zero.
         EXPECT_EQ(KPGR2D(1, 1), 0);
       }},
      {"2-D pile groups: 7 integers, 5 and 4 reals", 2, read_pile_groups,
       "* PILE GROUPS\n1\n2 3 1 0 0 0 4\n1 2 3 4 5\n6 7 8 9\nSENTINEL\n",
       [] {
         // One 2-D group: 7 integers into KPGR2D, then 5 reals into XPGR2D columns 1-5 and 4 into
         // columns 6-9.
         EXPECT_EQ(NPIL2D, 1);
         EXPECT_EQ(NPIL3D, 0);
         EXPECT_EQ(KPGR2D(1, 2), 3);
         EXPECT_EQ(KPGR2D(1, 7), 4);
         EXPECT_EQ(XPGR2D(1, 5), 5.0);
         EXPECT_EQ(XPGR2D(1, 9), 9.0);
         EXPECT_EQ(XPGR3D(1, 1), 0.0);
       }},
      {"springs: negative ones unused by pinned and fixed heads, zero on a spring head", 3, read_pile_groups,
       "* PILE GROUPS\n2\n1 2 1 0 0 0 0 0 1 1\n-1 -2 0 0 0 0 0\n0 0 0 0 0 0 0\n"
       "3 3 1 0 0 0 0 0 1 1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\nSENTINEL\n",
       [] { EXPECT_EQ(XPGR3D(1, 2), -2.0); }},
      {"200 increments fill the node tables", 3, read_pile_properties,
       "* PROPERTIES\n1\n1 1\n200 50 1\n0 50 1\nSENTINEL\n", [] { EXPECT_EQ(KPPINP(1, 3), 200); }},
      {"other dimension: the header only", 1, read_pile_groups, "* PILE GROUPS\nSENTINEL\n",
       [] { EXPECT_EQ(NPIL2D + NPIL3D, 0); }},
      {"pile properties: slot 0 begins at 0, sections as read", 3, read_pile_properties,
       "* PROPERTIES\n2\n7 2\n100 60.0 2\n0 20 3\n20 60 1\n9 1\n50, 30.5, 1\n0 30.5 2\nSENTINEL\n",
       [] {
         // Property 1: "7 2" fills KPPINP 1-2, with 2 sections. "100 60.0 2" gives KPPINP 3 = 100,
         // the length PPLINP = 60 and KPPINP 4 = 2. Each section record then gives two reals in
         // PPINP and a cross section in KPPSEC.
         EXPECT_EQ(NPPROP, 2);
         EXPECT_EQ(KPPINP(1, 1), 7);
         EXPECT_EQ(KPPINP(1, 2), 2);
         EXPECT_EQ(KPPINP(1, 3), 100);
         EXPECT_EQ(KPPINP(1, 4), 2);
         EXPECT_EQ(PPLINP(1), 60.0);
         // Slot 0 of the section table holds 0, the start of the first section.
         EXPECT_EQ(PPINP(1, 0, 1), 0.0);
         // Section 2 ("20 60 1") stores 20 and 60 as its two reals.
         EXPECT_EQ(PPINP(1, 2, 1), 20.0);
         EXPECT_EQ(PPINP(1, 2, 2), 60.0);
         EXPECT_EQ(KPPSEC(1, 1), 3);
         // "50, 30.5, 1" shows that commas between items are accepted.
         EXPECT_EQ(KPPSEC(2, 1), 2);
         EXPECT_EQ(PPINP(2, 1, 2), 30.5);
       }},
      {"elastic section, not tapered: five records, bottom equals top", 3, read_cross_sections,
       "* CROSS SECTIONS\n1\n4 99 1 0\n'PIPE 24'\n24 23 0 0 0 0 0 0\n"
       "9 10 11 12 13 14 15 16 17 18 38 1 40 42 0\n5 6 0.5 7 8 9\nW14X89\nSENTINEL\n",
       [] {
         // Header "4 99 1 0", name, 8 dimensions, 15 properties, 6 values, second name. The 15th
         // property is 0, so no bottom records follow.
         EXPECT_EQ(NCROSS, 1);
         EXPECT_EQ(XSTYP(1, 1), 4);
         EXPECT_EQ(XSTYP(1, 2), 1);
         EXPECT_EQ(XSTYP(1, 10), 1);
         EXPECT_EQ(XSTYP(1, 9), 9);
         // The third value of "5 6 0.5 7 8 9".
         EXPECT_EQ(XSPROP(1, 37), 0.5);
         // When the section is not tapered, each top value in columns 1-18 is copied to column c +
         // 18, for example 24 to column 19.
         for (int32_t c = 1; c <= 18; ++c) EXPECT_EQ(XSPROP(1, c + 18), XSPROP(1, c)) << c;
         EXPECT_EQ(XSPROP(1, 19), 24.0);
         EXPECT_EQ(XSPROP(1, 35), 17.0);
         // The 11th, 13th and 14th properties (38, 40, 42) land in columns 39, 41 and 43.
         EXPECT_EQ(XSPROP(1, 39), 38.0);
         EXPECT_EQ(XSPROP(1, 41), 40.0);
         EXPECT_EQ(XSPROP(1, 43), 42.0);
         // A quoted name loses its quotes and is padded with blanks to 80 characters: 7 + 73.
         EXPECT_EQ(std::string(XSNAME(1, 1).view()), std::string("PIPE 24") + std::string(73, ' '));
         EXPECT_EQ(XSNAME(1, 2).view().substr(0, 7), "W14X89 ");
       }},
      {"tapered elastic section: seven records, bottom as read", 3, read_cross_sections,
       "* CROSS SECTIONS\n1\n0 0 0 0\nTAPER\n30 0 0 0 0 0 0 0\n"
       "9 10 11 12 13 14 15 16 17 18 38 0 40 42 1\n20 0 0 0 0 0 0 0\n"
       "27 28 29 30 31 32 33 34 35 36 39 41 43\n0 0 0 0 0 0\nX\nSENTINEL\n",
       [] {
         // The last property is 1, so the bottom dimensions and properties are read from their own
         // records instead of being copied.
         EXPECT_EQ(XSTYP(1, 3), 1);
         EXPECT_EQ(XSPROP(1, 1), 30.0);
         // 20 comes from the bottom record, not from the top value of 30.
         EXPECT_EQ(XSPROP(1, 19), 20.0);
         EXPECT_EQ(XSPROP(1, 28), 28.0);
         EXPECT_EQ(XSPROP(1, 36), 36.0);
         EXPECT_EQ(XSPROP(1, 39), 39.0);
         EXPECT_EQ(XSPROP(1, 43), 43.0);
       }},
      {"nonlinear section, 4 bars, no strands, no list", 3, read_cross_sections,
       "* CROSS SECTIONS\n1\n1 0 0 1\nCONCRETE\n"
       "36 1000 11 12 14 15 16 17 113\n"        // 4.1
       "2 1 2 36 0 0 0 0 0 0 0\n"               // 4.2: type, XSNL 1..10
       "4 0 0 0 0 0 9 8 7 6\n"                  // 4.3: XSNL 11..16, XSINT 2..5
       "NONE\n"                                 // 4.4
       "6 7 0 0 4 60 1.0 3.0 29000 60 1\n"      // 4.5: XSINT 6..10, XSNL 17..21, XSINT 11
       "0 0 0 0 0 0 0.2 0.5 6 60\n"             // 4.6
       "1 0.79 10 0 1.0\n2 0.79 0 10 1.0\n3 0.79 -10 0 1.0\n4 0.79 0 -10 1.0\n"
       "0 0 0 0 0 0 0 0 0 0\n"                  // 4.8
       "0 0 0 0 0\n"                            // 4.10
       "26 27 28 29 30 31 32 33 0.1 0.2 0.3 34 0.4 0.5 0.6 1\n"  // 4.12
       "SENTINEL\n",
       [] {
         // Item 1 of record 4.2.
         EXPECT_EQ(XSINT(1, 1), 2);
         EXPECT_EQ(XSNL(1, 10), 0.0);
         // Record 4.3 begins at XSNL 11, and its last four items fill XSINT 2-5, so XSINT 5 = 6.
         EXPECT_EQ(XSNL(1, 11), 4.0);
         EXPECT_EQ(XSINT(1, 5), 6);
         // XSINT 10 = 4 is the fifth item of 4.5, the bar count, which matches the four bar
         // records that follow.
         EXPECT_EQ(XSINT(1, 10), 4);
         EXPECT_EQ(XSINT(1, 11), 1);
         EXPECT_EQ(XSNL(1, 21), 60.0);
         EXPECT_EQ(XSNL(1, 25), 60.0);
         // Each bar record is index, area, y, z, then one more value: bar 3 sits at y = -10 and
         // bar 4 at z = -10.
         EXPECT_EQ(IREB(1, 3), 3);
         EXPECT_EQ(REBYZ(1, 3, 1), -10.0);
         EXPECT_EQ(REBYZ(1, 4, 2), -10.0);
         EXPECT_EQ(REBD(1, 4), 1.0);
         EXPECT_EQ(REBA(1, 2), 0.79);
         // Record 4.12 mixes integers and reals: 26-33 go to XSINT, 0.1-0.3 to XSNL, 34 to XSINT,
         // 0.4-0.6 to XSNL, and the final 1 to XSINT 36. XSINT 35 is not assigned, so it stays 0.
         EXPECT_EQ(XSINT(1, 33), 33);
         EXPECT_EQ(XSNL(1, 35), 0.3);
         EXPECT_EQ(XSINT(1, 34), 34);
         EXPECT_EQ(XSNL(1, 38), 0.6);
         EXPECT_EQ(XSINT(1, 36), 1);
         EXPECT_EQ(XSINT(1, 35), 0);
         // Top values copied to the bottom; 40 to 43 not read.
         EXPECT_EQ(XSPROP(1, 19), 36.0);
         // Record 4.1 fills XSPROP 1, 10-12, 14-17 and 21, as the copies at 19, 28, 35 and 39
         // show. Column 13 is never read, so its copy in column 31 is 0.
         EXPECT_EQ(XSPROP(1, 28), 1000.0);
         EXPECT_EQ(XSPROP(1, 35), 17.0);
         EXPECT_EQ(XSPROP(1, 39), 113.0);
         EXPECT_EQ(XSPROP(1, 31), 0.0);
         EXPECT_EQ(XSPROP(1, 40), 0.0);
         // Record 4.4 is stored as the third name of the section.
         EXPECT_EQ(XSNAME(1, 3).view().substr(0, 5), "NONE ");
       }},
      {"nonlinear section, 2 strands and a list of 3", 3, read_cross_sections,
       "* CROSS SECTIONS\n1\n1 0 0 1\nPRESTRESSED\n"
       "24 576 1 1 1 1 1 1 96\n4 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 0 0 0 0\nNONE\n"
       "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
       "2 0 2 0 2 0.153 0.5 3 270 20\n1 0.153 5 0 0.5\n2 0.153 -5 0 0.5\n"
       "3 0 0 0 0\n1.5\n2.5\n3.5\n"
       "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nSENTINEL\n",
       [] {
         // In record 4.8 the first five items go to XSINT 18-22 (strand count 2 in column 22) and
         // the rest to XSNL 26-30.
         EXPECT_EQ(XSINT(1, 18), 2);
         EXPECT_EQ(XSINT(1, 20), 2);
         EXPECT_EQ(XSINT(1, 22), 2);
         EXPECT_EQ(XSNL(1, 30), 20.0);
         EXPECT_EQ(ISTR(1, 2), 2);
         EXPECT_EQ(STRYZ(1, 2, 1), -5.0);
         EXPECT_EQ(STRD(1, 2), 0.5);
         // A list count of 3 takes three single-value records into XSLST.
         EXPECT_EQ(XSINT(1, 23), 3);
         EXPECT_EQ(XSLST(1, 3), 3.5);
         // The bar count in 4.5 is 0, so no bar is stored.
         EXPECT_EQ(IREB(1, 1), 0);
       }},
      {"layers: 2 records of 9 values, then 1 record of 3", 3, read_soil_layers,
       "* SOIL LAYERS\n2\n0 1\n0 10\n2 9\n1 2 3 4 5 6 7 8 9\n11 12 13 14 15 16 17 18 19\n"
       "0 4\n10 30\n1 3\n.1 .2 .3\nSENTINEL\n",
       [] {
         // Per layer: "0 k" gives KSOILR = k, "z0 z" gives ZBOTRD = z, "n m" gives n records of m
         // values.
         EXPECT_EQ(NLAYRD, 2);
         EXPECT_EQ(KSOILR(1), 1);
         EXPECT_EQ(KSOILR(2), 4);
         EXPECT_EQ(ZBOTRD(2), 30.0);
         EXPECT_EQ(SOILRD(1, 1, 9), 9.0);
         EXPECT_EQ(SOILRD(1, 2, 1), 11.0);
         EXPECT_EQ(SOILRD(1, 2, 9), 19.0);
         EXPECT_EQ(SOILRD(2, 1, 3), 0.3);
         // Layer 2 has 3 values in one record, so value 4 and the whole second record stay 0.
         EXPECT_EQ(SOILRD(2, 1, 4), 0.0);
         EXPECT_EQ(SOILRD(2, 2, 1), 0.0);
       }},
      // Counts of 0 or less read no repeated records; values per record of 0
      // or less leave each property record empty (its line is still taken).
      {"negative counts read nothing", 2, read_pile_groups, "* PILE GROUPS\n-1\nSENTINEL\n",
       [] { EXPECT_EQ(NPIL2D, 0); }},
      {"soil layer with no values per record", 3, read_soil_layers,
       "* SOIL\n1\n0 4\n0 10\n2 -1\n5 5 5\n6 6 6\nSENTINEL\n",
       [] {
         // Values per record -1 store nothing, yet both lines "5 5 5" and "6 6 6" are taken, as
         // the SENTINEL check shows.
         EXPECT_EQ(NLAYRD, 1);
         EXPECT_EQ(SOILRD(1, 1, 1), 0.0);
       }},
      {"soil layer with no property records", 3, read_soil_layers,
       "* SOIL\n1\n0 4\n0 10\n-2 9\nSENTINEL\n", [] { EXPECT_EQ(ZBOTRD(1), 10.0); }},
  };
  // Each case installs its own text and NDIMEN before the read. Any failure message is printed
  // from INPERR.
  for (const Good& c : cases) {
    SCOPED_TRACE(c.name);
    PileText s(c.text);
    NDIMEN = c.ndimen;
    int32_t st = 0;
    c.read(st);
    ASSERT_EQ(st, 0) << INPERR;
    // Fails if the reader stopped short of its last record or took the SENTINEL line.
    EXPECT_EQ(PileText::next(), "SENTINEL");
    c.check();
  }
}

TEST_F(ReadPiles, HeaderGoesToTheRuntimeFile) {
  // A count of 0 makes the header the only line read.
  PileText s("* SOIL LAYERS (TABLE F)\n0\n");
  int32_t st = 0;
  read_soil_layers(st);
  ASSERT_EQ(st, 0);
  // The header is echoed behind "     READING " and padded to 80 characters: 23 characters + 57
  // blanks.
  EXPECT_EQ(s.runtime(), "     READING * SOIL LAYERS (TABLE F)" + std::string(57, ' ') + "\n");
}

// Only the rows of this run's sections are cleared by the reader itself.
TEST_F(ReadPiles, CrossSectionRowsOfThisRunCleared) {
  // One nonlinear section. All its counts in records 4.5 onward are zero, so no bars, strands or
  // list values are read.
  PileText s("* X\n1\n1 0 0 1\nN\n1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1\nN\n"
             "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n"
             "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  // Row 1 belongs to the section read here and row 2 lies beyond NCROSS = 1.
  XSPROP(1, 40) = 5.0;
  XSPROP(2, 40) = 6.0;
  REBA(1, 100) = 1.0;
  XSLST(2, 1) = 2.0;
  int32_t st = 0;
  read_cross_sections(st);
  ASSERT_EQ(st, 0) << INPERR;
  // Column 40 and bar 100 of row 1 are absent from the input, yet reading section 1 zeroes them.
  EXPECT_EQ(XSPROP(1, 40), 0.0);
  EXPECT_EQ(REBA(1, 100), 0.0);
  // Rows past the count read keep their values.
  EXPECT_EQ(XSPROP(2, 40), 6.0);
  EXPECT_EQ(XSLST(2, 1), 2.0);
}

TEST_F(ReadPiles, BadInputEndsWithStatus37) {
  // Records 4.1-4.4 of a nonlinear section (9, 11 and 10 values, then a name), so each case can
  // spoil record 4.5 or a later one.
  const std::string nl13 = "1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1\nN\n";
  const std::string h = "* HEADER\n";
  const struct {
    int32_t ndimen;
    Reader read;
    std::string text;
    std::string message;
  } cases[] = {
      {3, read_pile_groups, "", "PILE GROUPS: LINE 1: END OF FILE BEFORE THE SECTION HEADER"},
      {3, read_pile_groups, h + "2501\n", "PILE GROUPS: NPIL3D = 2501 EXCEEDS THE CAPACITY OF 2500"},
      {3, read_pile_groups, h + "1\n1 2 X 4 5 6 7 8 9 10\n",
       "PILE GROUPS: PILE GROUP 1 INTEGERS: LINE 3, ITEM 3: 'X' IS NOT AN INTEGER"},
      {3, read_pile_groups, h + "1\n1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7\n8 9\n",
       "PILE GROUPS: PILE GROUP 1 REALS 8-14: LINE 6: END OF FILE BEFORE ITEM 3"},
      {3, read_pile_properties, h + "51\n", "PILE PROPERTIES: NPPROP = 51 EXCEEDS THE CAPACITY OF 50"},
      {3, read_pile_properties, h + "1\n1 21\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF SECTIONS = 21 EXCEEDS THE CAPACITY OF 20"},
      {3, read_pile_properties, h + "1\n1 0\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF SECTIONS = 0: A PROPERTY NEEDS A SECTION"},
      {3, read_pile_properties, h + "1\n1 -2\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF SECTIONS = -2: A PROPERTY NEEDS A SECTION"},
      {3, read_pile_properties, h + "1\n1 1\n-1 50 1\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF INCREMENTS = -1 IS NEGATIVE"},
      {3, read_pile_properties, h + "1\n1 1\n201 50 1\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF INCREMENTS = 201 EXCEEDS THE CAPACITY OF 200"},
      {3, read_pile_groups, h + "2\n1 1 1 0 0 0 0 0 1 1\n-1 -2 0 0 0 0 0\n0 0 0 0 0 0 0\n"
                                "3 2 1 0 0 0 0 0 1 1\n-0.5 -1 0 0 0 0 0\n0 0 0 0 0 0 0\n",
       "PILE GROUPS: PILE GROUP 2: ROTATIONAL SPRING Y IS NEGATIVE: A SPRING HEAD NEEDS ONE OF 0 OR MORE"},
      {3, read_pile_groups, h + "1\n1 0 1 0 0 0 0 0 1 1\n0 -1e-30 0 0 0 0 0\n0 0 0 0 0 0 0\n",
       "PILE GROUPS: PILE GROUP 1: ROTATIONAL SPRING Z IS NEGATIVE: A SPRING HEAD NEEDS ONE OF 0 OR MORE"},
      {2, read_pile_groups, h + "1\n3 1 1 0 0 0 0\n-5 0 0 0 0\n0 0 0 0\n",
       "PILE GROUPS: PILE GROUP 1: ROTATIONAL SPRING IS NEGATIVE: A SPRING HEAD NEEDS ONE OF 0 OR MORE"},
      {3, read_pile_properties, h + "1\n1 1\n0 50 1\n",
       "PILE PROPERTIES: PROPERTY 1: NUMBER OF INCREMENTS = 0: AT LEAST ONE IS NEEDED"},
      {3, read_pile_properties, h + "1\n1 2\n100 50 1\n0 10 1\n",
       "PILE PROPERTIES: PROPERTY 1 SECTION 2: LINE 6: END OF FILE BEFORE ITEM 1"},
      {3, read_cross_sections, h + "101\n", "CROSS SECTIONS: NCROSS = 101 EXCEEDS THE CAPACITY OF 100"},
      {3, read_cross_sections, h + "1\n1 0 0 1\nN\n" + nl13 + "0 0 0 0 101 0 0 0 0 0 0\n",
       "CROSS SECTIONS: CROSS SECTION 1: NUMBER OF BARS = 101 EXCEEDS THE CAPACITY OF 100"},
      {3, read_cross_sections,
       h + "1\n1 0 0 1\nN\n" + nl13 + "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 101 0 0 0 0 0\n",
       "CROSS SECTIONS: CROSS SECTION 1: NUMBER OF STRANDS = 101 EXCEEDS THE CAPACITY OF 100"},
      {3, read_cross_sections,
       h + "1\n1 0 0 1\nN\n" + nl13 +
           "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n101 0 0 0 0\n",
       "CROSS SECTIONS: CROSS SECTION 1: NUMBER OF LIST VALUES = 101 EXCEEDS THE CAPACITY OF 100"},
      {3, read_cross_sections,
       h + "1\n1 0 0 1\nN\n" + nl13 + "0 0 0 0 2 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n1 1 1 1 1\n",
       "CROSS SECTIONS: CROSS SECTION 1 BAR 2: LINE 12: END OF FILE BEFORE ITEM 1"},
      {3, read_cross_sections, h + "1\n1 0 0 0\nN\n1 2 3 4 5 6 7 8.8.8\n",
       "CROSS SECTIONS: CROSS SECTION 1 DIMENSIONS: LINE 5, ITEM 8: '8.8.8' IS NOT A REAL NUMBER"},
      {3, read_soil_layers, h + "21\n", "SOIL LAYERS: NLAYRD = 21 EXCEEDS THE CAPACITY OF 20"},
      {3, read_soil_layers, h + "1\n0 1\n0 10\n3 9\n",
       "SOIL LAYERS: LAYER 1: NUMBER OF PROPERTY RECORDS = 3 EXCEEDS THE CAPACITY OF 2"},
      {3, read_soil_layers, h + "1\n0 1\n0 10\n2 10\n",
       "SOIL LAYERS: LAYER 1: NUMBER OF VALUES PER RECORD = 10 EXCEEDS THE CAPACITY OF 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PileText s(c.text);
    NDIMEN = c.ndimen;
    int32_t st = 0;
    c.read(st);
    // The status and the exact message are both checked. The read stops at the first fault, so
    // inputs may end right after it.
    EXPECT_EQ(st, status::kInputError);
    EXPECT_EQ(INPERR, c.message);
  }
}

// Forward references, checked once every section is read.
TEST_F(ReadPiles, DanglingReferencesFoundAfterReading) {
  // A reference fault introduced into an otherwise consistent set of tables, and the message it
  // should produce.
  struct Case {
    const char* what;
    int32_t ndimen;
    std::function<void()> set;  // spoils a consistent file
    const char* message;        // "" when the file stays good
  };
  const Case cases[] = {
      {"consistent", 3, [] {}, ""},
      {"consistent 2-D", 2, [] {}, ""},
      {"property", 3, [] { KPGR3D(2, 3) = 3; },
       "PILE GROUPS: PILE GROUP 2: PILE PROPERTY = 3 IS OUTSIDE 1 TO 2"},
      {"property 2-D", 2, [] { KPGR2D(1, 3) = 0; },
       "PILE GROUPS: PILE GROUP 1: PILE PROPERTY = 0 IS OUTSIDE 1 TO 2"},
      {"p-y set, negative selector", 3, [] { KPGR3D(1, 4) = -2; },
       "PILE GROUPS: PILE GROUP 1: USER P-Y SET = -2 IS OUTSIDE -1 TO 1"},
      {"p-y set none read", 3, [] { NPYUSR = 0; },
       "PILE GROUPS: PILE GROUP 1: USER P-Y SET = 1 REFERS TO NOTHING DEFINED"},
      {"reduction-factor set", 2, [] { KPGR2D(1, 6) = 2; },
       "PILE GROUPS: PILE GROUP 1: REDUCTION-FACTOR SET = 2 IS OUTSIDE 1 TO 1"},
      {"user load-settlement curve", 3, [] { KPGR3D(2, 5) = 3; },
       "PILE GROUPS: PILE GROUP 2: USER LOAD-SETTLEMENT CURVE = 3 IS OUTSIDE 1 TO 2"},
      {"generated load-settlement curve", 3, [] { KPGR3D(2, 5) = 0; KPGR3D(2, 9) = 4; },
       "PILE GROUPS: PILE GROUP 2: GENERATED LOAD-SETTLEMENT CURVE = 4 IS OUTSIDE 1 TO 3"},
      {"generated curve unused without layers", 3, [] { KPGR3D(2, 5) = 0; KPGR3D(2, 9) = 4; NLAYRD = 0; }, ""},
      {"negative selector names a generated curve", 2, [] { KPGR2D(1, 5) = -4; },
       "PILE GROUPS: PILE GROUP 1: LOAD-SETTLEMENT CURVE = -4 IS OUTSIDE -3 TO -1, THE GENERATED CURVES"},
      {"torque curve", 3, [] { KPGR3D(1, 6) = 1; NTQUSR = 0; },
       "PILE GROUPS: PILE GROUP 1: USER TORQUE-ROTATION CURVE = 1 REFERS TO NOTHING DEFINED"},
      {"generated torque curve", 3, [] { KPGR3D(2, 10) = 0; },
       "PILE GROUPS: PILE GROUP 2: GENERATED TORQUE-ROTATION CURVE = 0 IS OUTSIDE 1 TO 3"},
      {"section's cross section", 3, [] { KPPSEC(2, 1) = 4; },
       "PILE PROPERTIES: PROPERTY 2 SECTION 1: CROSS SECTION = 4 IS OUTSIDE 1 TO 3"},
      {"user-defined EI set", 3, [] { XSINT(3, 29) = 6; },
       "CROSS SECTIONS: CROSS SECTION 3: MOMENT-CURVATURE SET Y = 6 IS OUTSIDE 1 TO 5"},
      {"generated sets within capacity", 3, [] { NMPSET = 148; XSINT(3, 29) = 0; }, ""},
      {"generated sets beyond capacity", 3, [] { NMPSET = 149; XSINT(3, 29) = 0; },
       "CROSS SECTIONS: USER AND GENERATED MOMENT-CURVATURE SETS = 151 EXCEED THE CAPACITY OF 150"},
      {"2-D: one generated set per section", 2, [] { NMPSET = 149; XSINT(3, 29) = 0; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty input: check_pile_references reads only the tables set below.
    PileText s("");
    NDIMEN = c.ndimen;
    // Two 3-D groups or one 2-D group; two properties; three cross
    // sections: elastic, nonlinear, user-defined EI with sets 1 and 2.
    NPIL3D = 2;
    // Both group counts are set, and NDIMEN decides which table is checked.
    NPIL2D = 1;
    for (int32_t p = 1; p <= 2; ++p) {
      // Group 1 gets {1,1,1,1,1,0,1,0,3,2} and group 2 {1,1,2,0,2,0,1,0,3,2}. Column 3 is the
      // property (1..2), column 4 the p-y set, column 5 the user curve (≤ NAXUSR), column 6 the
      // user torque curve, and columns 9 and 10 the generated curves (≤ 3).
      const int32_t row3[10] = {1, 1, p, p == 1 ? 1 : 0, p, 0, 1, 0, 3, 2};
      for (int32_t k = 0; k < 10; ++k) KPGR3D(p, k + 1) = row3[k];
    }
    // Column 5 = 0 and column 6 = 1 (≤ NRFLS). A negative column 5, such as -4, would name a
    // generated curve within -NAXCRV..-1.
    const int32_t row2[7] = {1, 2, 2, 1, 0, 1, 3};
    for (int32_t k = 0; k < 7; ++k) KPGR2D(1, k + 1) = row2[k];
    // Property 1 has two sections (cross sections 1 and 3), property 2 one (cross section 2).
    NPPROP = 2;
    KPPINP(1, 2) = 2;
    KPPSEC(1, 1) = 1;
    KPPSEC(1, 2) = 3;
    KPPINP(2, 2) = 1;
    KPPSEC(2, 1) = 2;
    NCROSS = 3;
    // Section 2 is nonlinear. Section 3 is user-defined EI, with moment-curvature sets 1 and 2 in
    // XSINT 28-29, within NMPSET = 5.
    XSTYP(2, 4) = 1;
    XSINT(2, 1) = 2;
    XSTYP(3, 4) = 1;
    XSINT(3, 1) = 10;
    XSINT(3, 28) = 1;
    XSINT(3, 29) = 2;
    // In 3-D, zeroing set 29 adds two generated sets: 148 + 2 = 150 fits, but 149 + 2 = 151
    // exceeds the capacity of 150. In 2-D, 149 stays within.
    NMPSET = 5;
    NPYUSR = 1;
    NRFLS = 1;
    NAXUSR = 2;
    NAXCRV = 3;
    NTQUSR = 1;
    NTQCRV = 3;
    // With NLAYRD = 0 the generated load-settlement curve is not checked at all.
    NLAYRD = 1;
    c.set();
    int32_t st = 0;
    check_pile_references(st);
    // An empty message marks a case whose tables stay consistent.
    if (std::string(c.message).empty()) {
      EXPECT_EQ(st, 0) << INPERR;
    } else {
      EXPECT_EQ(st, status::kInputError);
      EXPECT_EQ(INPERR, c.message);
    }
  }
}

}  // namespace
}  // namespace torva
