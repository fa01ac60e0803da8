#include "run/input_section.h"

#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {

bool InputSection::fail(std::string_view what) {
  input_error(istat_, name_ + ": " + std::string(what));
  return false;
}

bool InputSection::header() {
  std::string head;
  if (!fio::read_fixed_text(kUnitInput, head, 80))
    return fail("LINE " + std::to_string(fio::records_read(kUnitInput) + 1) +
                ": END OF FILE BEFORE THE SECTION HEADER");
  fio::write_fmt(kUnitRuntime, "(\"     READING \",A)", {head});
  return true;
}

bool InputSection::done(const fio::ListRead& r, std::string_view what) {
  if (!r.ok()) return fail(std::string(what) + ": " + r.fault().describe());
  // Numbers past the record's last item are skipped by the list rules, but
  // are seldom meant: a value typed twice, or a decimal comma that split one
  // value into two and shifted every later item of the record.
  const std::string rest = r.leftover();
  if (!rest.empty())
    for (int32_t u : {kUnitRuntime, kUnitEcho})
      fio::write_fmt(u, "(/,5X,'** WARNING **  ',A,': ',A,': LINE',I6,': ''',A,''' LEFT OVER AFTER THE LAST ITEM, NOT READ')",
                     {name_, std::string(what), static_cast<int32_t>(fio::records_read(kUnitInput)), rest});
  return true;
}

bool InputSection::read_count(std::string_view what, int32_t& n, int32_t limit, bool keep_negative) {
  int32_t v = n;
  if (!record(what, [&](fio::ListRead& r) { r(v); })) return false;
  const int32_t as_read = v;
  if (!count(what, v, limit)) return false;
  n = keep_negative ? as_read : v;
  return true;
}

bool InputSection::text(std::string& out, size_t width, std::string_view what) {
  if (fio::read_fixed_text(kUnitInput, out, width)) return true;
  return fail(std::string(what) + ": LINE " + std::to_string(fio::records_read(kUnitInput) + 1) +
              ": END OF FILE");
}

bool InputSection::count(std::string_view item, int32_t& value, int32_t limit) {
  if (value > limit)
    return fail(std::string(item) + " = " + std::to_string(value) + " EXCEEDS THE CAPACITY OF " +
                std::to_string(limit));
  // None: every later step loops over 1..count and indexes by it.
  if (value < 0) value = 0;
  return true;
}

bool InputSection::amount(std::string_view item, int32_t value, int32_t limit) {
  if (value < 0) return fail(std::string(item) + " = " + std::to_string(value) + " IS NEGATIVE");
  if (value > limit)
    return fail(std::string(item) + " = " + std::to_string(value) + " EXCEEDS THE CAPACITY OF " +
                std::to_string(limit));
  return true;
}

bool InputSection::ref(std::string_view item, int32_t value, int32_t lo, int32_t hi) {
  if (value >= lo && value <= hi) return true;
  if (hi < lo)
    return fail(std::string(item) + " = " + std::to_string(value) + " REFERS TO NOTHING DEFINED");
  return fail(std::string(item) + " = " + std::to_string(value) + " IS OUTSIDE " +
              std::to_string(lo) + " TO " + std::to_string(hi));
}

}  // namespace torva
