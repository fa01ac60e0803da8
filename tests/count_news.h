// Counts every allocation made through operator new, so a test can show that
// per-pile work allocates nothing. The replacement operators are defined
// here: include this header in exactly one file of a test executable; a
// second file that reads the count defines TORVA_NEWS_COUNT_ONLY first.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_news {
inline std::atomic<long> g_news{0};
}  // namespace test_news

#ifndef TORVA_NEWS_COUNT_ONLY
void* operator new(std::size_t n) {
  test_news::g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
