// A table owned by one test: allocated at construction, released with it.
// Engine tables start unallocated and are allocated through the table lists;
// a test that hands a routine a scratch table uses this instead.
#pragma once

#include "base/array.h"

namespace torva {

template <class T, int R>
struct LocalArray : Array<T, R> {
  template <class... D>
  explicit LocalArray(D... dims) : Array<T, R>("(test table)") {
    this->allocate(dims...);
  }
};

}  // namespace torva
