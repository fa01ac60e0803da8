// Run tables and the allocation of every table list (see tables.h).
#include "run/tables.h"

#include "run/tables_curves.h"
#include "run/tables_echo_curves.h"
#include "run/tables_loads.h"
#include "run/tables_mphi.h"
#include "run/tables_piles.h"
#include "run/tables_sections.h"
#include "run/tables_soil.h"

namespace torva {

int32_t NPILES = 0;

TORVA_RUN_BLOCK1(TORVA_TABLE_DEFINE)
TORVA_RUN_BLOCK2(TORVA_TABLE_DEFINE)
TORVA_RUN_BLOCK3(TORVA_TABLE_DEFINE)

namespace {

const TableEntry kBlock1[] = {TORVA_RUN_BLOCK1(TORVA_TABLE_ENTRY)};
const TableEntry kBlock2[] = {TORVA_RUN_BLOCK2(TORVA_TABLE_ENTRY)};
const TableEntry kBlock3[] = {TORVA_RUN_BLOCK3(TORVA_TABLE_ENTRY)};

// Input and derived tables, every list one after the other, and the
// number of tables of each list.
#define LIST_ENTRIES(LIST) LIST(TORVA_TABLE_ENTRY)
#define TABLE_PLUS_ONE(name, T, R, ext, clear, what) +1
#define LIST_COUNT(LIST) (0 LIST(TABLE_PLUS_ONE)),
const TableEntry kInputTables[] = {TORVA_INPUT_LISTS(LIST_ENTRIES)};
constexpr int32_t kListCounts[kInputLists] = {TORVA_INPUT_LISTS(LIST_COUNT)};
#undef LIST_ENTRIES
#undef TABLE_PLUS_ONE
#undef LIST_COUNT

template <size_t N>
constexpr TableBlock block_of(const TableEntry (&list)[N]) {
  return {list, static_cast<int32_t>(N)};
}

template <size_t N>
void allocate_block(const TableEntry (&block)[N], int32_t& ISTAT) {
  for (const TableEntry& t : block) {
    ISTAT = t.allocate();
    if (ISTAT != 0) return;
  }
}

// Exact reverse of the allocation order; stops at the first failure.
template <size_t N>
void release_block(const TableEntry (&block)[N], int32_t& ISTAT) {
  for (size_t k = N; k-- > 0;) {
    ISTAT = block[k].release();
    if (ISTAT != 0) return;
  }
}

// Silent release of whatever a failed allocation left allocated.
template <size_t N>
void drop_block(const TableEntry (&block)[N]) {
  for (const TableEntry& t : block) (void)t.release();
}

}  // namespace

void ALLOC1(int32_t& ISTAT) { allocate_block(kBlock1, ISTAT); }
void ALLOC2(int32_t& ISTAT) { allocate_block(kBlock2, ISTAT); }
void ALLOC3(int32_t& ISTAT) { allocate_block(kBlock3, ISTAT); }

void ALLINP(int32_t& ISTAT) {
  ISTAT = 0;
  for (const TableEntry& t : kInputTables) {
    if (t.allocated()) continue;
    ISTAT = t.allocate();
    if (ISTAT != 0) return;
  }
}

void ALLRUN(int32_t& ISTAT) {
  ALLOC1(ISTAT);
  if (ISTAT == 0) ALLOC2(ISTAT);
  if (ISTAT == 0) ALLOC3(ISTAT);
  if (ISTAT == 0) ALLINP(ISTAT);
  if (ISTAT != 0) {
    // Leave nothing behind, so that the next run in this process does not meet 151.
    const int32_t code = ISTAT;
    drop_block(kBlock3);
    drop_block(kBlock2);
    drop_block(kBlock1);
    ISTAT = code;
  }
}

void FREE3(int32_t& ISTAT) { release_block(kBlock3, ISTAT); }
void FREE2(int32_t& ISTAT) { release_block(kBlock2, ISTAT); }

void FRERUN(int32_t& ISTAT) {
  FREE3(ISTAT);
  if (ISTAT == 0) FREE2(ISTAT);
  if (ISTAT == 0) release_block(kBlock1, ISTAT);
}

TableBlock run_block(const int32_t block) {
  switch (block) {
    case 1: return block_of(kBlock1);
    case 2: return block_of(kBlock2);
    case 3: return block_of(kBlock3);
    default: return {nullptr, 0};
  }
}

TableBlock input_list(const int32_t list) {
  if (list < 1 || list > kInputLists) return {nullptr, 0};
  int32_t first = 0;
  for (int32_t l = 1; l < list; ++l) first += kListCounts[l - 1];
  return {kInputTables + first, kListCounts[list - 1]};
}

}  // namespace torva
