// Warnings of the per-pile path.
#include "curves/pile_warnings.h"

#include "fio/record.h"
#include "fio/units.h"
#include "run/run.h"
#include "state/pile_pass_words.h"

namespace torva {

// Each unit in the list gets the same format and arguments, in list order. The record guard is
// built before the first write, so the record cannot interleave with another writer's record on
// any of these files. A null count writes the record without counting it.
void PILWRN(std::initializer_list<int32_t> units, std::string_view format, fio::Args args,
            std::atomic<int32_t>* count) {
  // The guard holds every unit's lock until the record and its count are done.
  const fio::RecordGuard rec(units);
  for (int32_t u : units) rec.fmt(u, format, args);
  if (count != nullptr) count->fetch_add(1, std::memory_order_relaxed);
}

void PWSCR(std::atomic<int32_t>& count, std::string_view event, const int32_t& ip, std::string_view vlabel,
           const double& value, const double& limit, std::string_view flabel, const double& force) {
  PILWRN({kUnitWarnScratch}, "(/,5X,'** WARNING **  ',A,2X,'PILE GROUP',I5,/,20X,A,E12.4,' > ',E12.4,5X,A,E12.4)",
         {event, ip, vlabel, value, limit, flabel, force}, &count);
}

// The three counts are always refreshed. The scratch records are read only when some count is
// positive and the file opens, so a step with no warnings keeps an empty list.
void keep_curve_warnings(CurveWarnings& w) {
  w.bear = NFBEAR.load();
  w.pull = NFPULL.load();
  w.tors = NFTORS.load();
  w.records.clear();
  if (w.bear + w.pull + w.tors <= 0 || !fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kRead)) return;
  std::string line;
  while (fio::read_record(kUnitWarnScratch, line)) w.records.push_back(line);
  fio::close_unit(kUnitWarnScratch);
}

// If the scratch unit cannot be opened, only the counts are put back. Otherwise each kept string
// is written as one record.
void restore_curve_warnings(const CurveWarnings& w) {
  NFBEAR = w.bear;
  NFPULL = w.pull;
  NFTORS = w.tors;
  if (!fio::open_unit(kUnitWarnScratch, FSCR25, fio::Mode::kWriteBlocks)) return;
  for (const std::string& line : w.records) {
    fio::put(kUnitWarnScratch, line);
    fio::end_line(kUnitWarnScratch);
  }
  fio::close_unit(kUnitWarnScratch);
}

// No count is passed, so tip warnings are written without being counted.
void tip_warning(std::string_view message) {
  PILWRN({kUnitResults, kUnitRuntime}, "(/,29X,'**** WARNING ****',/,5X,A)", {message});
}

}  // namespace torva
