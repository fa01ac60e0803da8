// The run tables of the benchmarks of single routines.
#pragma once

#include <cstdint>

#include "run/tables.h"

namespace torva::bench {

// The run tables, allocated once and kept while the benchmarks of the
// process run. A run (the whole-run benchmarks) releases them at its end;
// asking ALLRUN again while they are held would fail and release them all.
inline void run_tables() {
  if (!RESNOD.allocated()) {
    int32_t st = 0;
    ALLRUN(st);
  }
}

}  // namespace torva::bench
