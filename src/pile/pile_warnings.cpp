// Warnings of the per-pile path.
#include "pile/pile_warnings.h"

#include <array>
#include <mutex>

#include "fio/units.h"
#include "run/run.h"

namespace torva {

void PILWRN(std::initializer_list<int32_t> units, std::string_view format, fio::Args args,
            std::atomic<int32_t>* count) {
  // Locks taken in ascending unit order (each unit once), so that two
  // writers over overlapping files never wait on each other crosswise.
  constexpr size_t kMaxFiles = 4;
  std::array<int32_t, kMaxFiles> order{};
  size_t n = 0;
  for (int32_t u : units) {
    if (n == kMaxFiles) break;
    size_t i = 0;
    while (i < n && order[i] < u) ++i;
    if (i < n && order[i] == u) continue;
    for (size_t j = n; j > i; --j) order[j] = order[j - 1];
    order[i] = u;
    ++n;
  }
  std::array<std::unique_lock<std::mutex>, kMaxFiles> held;
  for (size_t i = 0; i < n; ++i) held[i] = std::unique_lock<std::mutex>(fio::unit_lock(order[i]));
  for (int32_t u : units) fio::write_fmt(u, format, args);
  if (count != nullptr) count->fetch_add(1, std::memory_order_relaxed);
}

void PWSCR(std::atomic<int32_t>& count, std::string_view event, const int32_t& ip, std::string_view vlabel,
           const double& value, const double& limit, std::string_view flabel, const double& force) {
  PILWRN({kUnitWarnScratch}, "(/,5X,'** WARNING **  ',A,2X,'PILE GROUP',I5,/,20X,A,E12.4,' > ',E12.4,5X,A,E12.4)",
         {event, ip, vlabel, value, limit, flabel, force}, &count);
}

void tip_warning(std::string_view message) {
  PILWRN({kUnitResults, kUnitRuntime}, "(/,29X,'**** WARNING ****',/,5X,A)", {message});
}

}  // namespace torva
