// Table lists: every block of run tables and every family of input tables is
// written once, as a list of entries
//
//   X(NAME, element type, rank, (extents), clearing, "meaning")
//
// and everything else is generated from it with the macros below: the
// declarations in the owner's header, the definitions in its source file,
// the allocation and release entries, and the per-run clearing.
//
// Adding a table is one line in its list. Extents are named constants; an
// extent is a count n (1..n) or a Dim(lo, hi). Clearing says what the
// per-run clear of the list does with the table:
//   zero     every element set to zero;
//   blank    every name set to blanks;
//   counted  cleared by the family itself, only within the counts the last
//            run stored (the table is large and mostly never touched);
//   fresh    a run table: zero when allocated, never cleared within a run.
//
// The lists: TORVA_RUN_BLOCK1..3 (run/tables.h); TORVA_PILE_TABLES,
// TORVA_LOAD_TABLES, TORVA_CURVE_TABLES, TORVA_SOIL_TABLES,
// TORVA_SECTION_TABLES, TORVA_ECHO_CURVE_TABLES, TORVA_MPHI_TABLES
// (run/tables_*.h). A new family of input tables is a new list in a header
// of run/, expanded with TORVA_TABLE_DECLARE there, with TORVA_TABLE_DEFINE
// and TORVA_TABLE_LOAD in the source file beside it (whatever folder fills
// the tables), TORVA_TABLE_CLEAR in its clear routine, and named in
// TORVA_INPUT_LISTS (run/tables.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/array.h"

namespace torva {

// One table of a list, type-erased: its name and how to allocate it at its
// fixed extents and release it (each returns 0 or a table status code).
struct TableEntry {
  const char* name;
  int32_t (*allocate)();
  int32_t (*release)();
  bool (*allocated)();
};

template <class A>
void table_clear_zero(A& a) {
  a.zero();
}
template <class A>
void table_clear_blank(A& a) {
  using T = std::remove_reference_t<decltype(*a.data())>;
  a.fill(T::blank());
}
template <class A>
void table_clear_counted(A&) {}
template <class A>
void table_clear_fresh(A&) {}

}  // namespace torva

#define TORVA_TABLE_DECLARE(name, T, R, ext, clear, what) extern Array<T, R> name;
#define TORVA_TABLE_DEFINE(name, T, R, ext, clear, what) constinit Array<T, R> name{#name};
#define TORVA_TABLE_ENTRY(name, T, R, ext, clear, what)                                           \
  TableEntry{#name, [] { return name.allocate ext; }, [] { return name.release(); },             \
             [] { return name.allocated(); }},
#define TORVA_TABLE_CLEAR(name, T, R, ext, clear, what) table_clear_##clear(name);
// Lists of single input words: S(NAME, type, default, "meaning"), declared,
// defined with their default and set back to it by the per-run clear.
#define TORVA_WORD_DECLARE(name, T, init, what) extern T name;
#define TORVA_WORD_DEFINE(name, T, init, what) T name = init;
#define TORVA_WORD_CLEAR(name, T, init, what) name = init;

// Input and derived tables are allocated when the program or library is
// loaded, in the file that defines them, so that the readers and lookups
// find them whatever calls them first. A failure cannot be reported there:
// ALLINP finds the table unallocated at the next run and ends it with 41.
#define TORVA_TABLE_LOAD_ONE(name, T, R, ext, clear, what) (void)name.allocate ext;
#define TORVA_TABLE_LOAD(LIST)                      \
  namespace {                                        \
  [[maybe_unused]] const bool table_list_loaded = [] { \
    LIST(TORVA_TABLE_LOAD_ONE)                       \
    return true;                                     \
  }();                                               \
  }
