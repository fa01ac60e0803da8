#include "run/input_section.h"

#include <array>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <sstream>

#include "base/text.h"
#include "fio/format.h"
#include "fio/listread.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/tables_options.h"

namespace torva {
namespace {

// The sections in file order, each with the words by which a header names
// it. Headers are free text and never steer the reading; the words only
// explain a read that failed: a header that lacks its own section's words
// but has those of a later section stands where a section was left out.
struct SectionWords {
  const char* name;
  std::initializer_list<const char*> words;
};
const SectionWords kSectionWords[] = {
    {"OPTIONS", {"OPTIONS"}},
    {"PILE CAP", {"CAP"}},
    {"LOAD CASES", {"LOAD", "CASES"}},
    {"LOAD COMBINATIONS", {"COMBINATIONS"}},
    {"DISTRIBUTED-LOAD SETS", {"DISTRIBUTED"}},
    {"SOIL-MOVEMENT SETS", {"MOVEMENT", "SETS"}},
    {"PILE GROUPS", {"PILE", "GROUPS"}},
    {"PILE PROPERTIES", {"PROPERTIES"}},
    {"CROSS SECTIONS", {"SECTIONS"}},
    {"SOIL LAYERS", {"LAYERS"}},
    {"P-Y CURVES TO PRINT", {"PRINT"}},
    {"USER P-Y CURVES", {"USER", "P", "Y"}},
    {"AXIAL CURVE PILE GROUPS", {"AXIAL", "GROUPS"}},
    {"TORSION CURVE PILE GROUPS", {"TORSION", "GROUPS"}},
    {"USER AXIAL CURVES", {"USER", "AXIAL"}},
    {"USER TORQUE CURVES", {"USER", "TORQUE"}},
    {"USER MOMENT-CURVATURE SETS", {"MOMENT", "CURVATURE", "SETS"}},
    {"MOMENT-CURVATURE FAMILY 1", {"FAMILY", "1"}},
    {"MOMENT-CURVATURE FAMILY 2", {"FAMILY", "2"}},
    {"REDUCTION FACTORS", {"REDUCTION"}},
    {"SOIL-MOVEMENT PROFILE", {"MOVEMENT", "PROFILE"}},
    {"PLOT SELECTION", {"PLOT"}},
};
constexpr int kSections = static_cast<int>(std::size(kSectionWords));

// Position of a section in file order; kSections when it has none.
int order_of(std::string_view name) {
  for (int k = 0; k < kSections; ++k)
    if (name == kSectionWords[k].name) return k;
  return kSections;
}

// Whether the header text holds every word of section k (letters and
// digits; a hyphen or other mark separates words).
bool names(const std::string& head, int k) {
  std::string norm;
  for (char c : head) norm += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : ' ';
  std::istringstream in(norm);
  std::string w;
  int found = 0;
  for (const char* want : kSectionWords[k].words) {
    in.clear();
    in.seekg(0);
    bool here = false;
    while (in >> w && !here) here = w == want;
    found += here;
  }
  return found == static_cast<int>(kSectionWords[k].words.size());
}

// The headers read from the file of this run: the section read, the line,
// the text.
struct HeaderRead {
  int section = 0;
  int32_t line = 0;
  std::string text;
  InputSection::HeaderDataHint hint;  // when it holds data: what the section before read past its counts
};
std::array<HeaderRead, kSections> headers_read;
int nheaders = 0;

// Whether a header holds data: a record of numbers as the list reader
// reads one. A section whose header line was left out takes its first
// record as the header.
bool holds_data(const std::string& head) {
  std::string_view items;
  return fio::numbers_only(head, items);
}

// The hint the section just read leaves for the next header read.
InputSection::HeaderDataHint next_header_hint;
// The section the file ends with ("" while not known).
std::string last_section;
// The line of the read fault being reported (0 and "" for an error of
// another kind): a line-by-line slip shows where the fault falls against
// the header lines read.
struct FaultLine {
  int64_t line = 0;
  std::string text;
};
FaultLine fault_of_error;
// The hint of the first records of this file that left numbers over, for
// an error met later.
std::string leftover_hint_of_file;

// "THE x SECTION SEEMS MISSING: ..." for the first header that names a
// later section and not its own, "THE HEADER OF x SEEMS MISSING: ..." for
// the first that holds data (with its hint, if any, in hint); empty when
// none does.
std::string missing_section(std::string& hint, int& section) {
  for (int h = 0; h < nheaders; ++h) {
    const HeaderRead& r = headers_read[h];
    section = r.section;
    const bool fault_after = fault_of_error.line == r.line + 1;
    // A blank line before a header is taken for it, and the header is read
    // as the section's first record, where the read fails at once.
    if (r.section < kSections && fault_after && trim_right(r.text).empty())
      return "LINE " + std::to_string(r.line) + ", WHERE THE HEADER OF " + kSectionWords[r.section].name +
             " BELONGS, IS BLANK: IT IS TAKEN FOR THE HEADER, AND " +
             (names(fault_of_error.text, r.section) ? "THE HEADER ON " : "") + "LINE " + std::to_string(r.line + 1) +
             " IS READ AS THE FIRST RECORD OF THE SECTION; ";
    if (r.section < kSections && holds_data(r.text)) {
      if (r.hint) hint = r.hint(trim_right(r.text), fault_after ? fault_of_error.text : std::string());
      return std::string("THE HEADER OF ") + kSectionWords[r.section].name + " SEEMS MISSING: LINE " +
             std::to_string(r.line) + ", WHERE IT BELONGS, READS '" + std::string(trim_right(r.text)) +
             "', A DATA RECORD (EVERY SECTION BEGINS WITH ONE LINE OF TEXT); ";
    }
    if (r.section >= kSections || names(r.text, r.section)) continue;
    // The torsion-curve list is a section of runs in space only: a plane
    // run reads its header where the next section's belongs, and its
    // records where that section's are, until a read fails.
    const int torsion = order_of("TORSION CURVE PILE GROUPS");
    if (NDIMEN == 2 && r.section > torsion && fault_of_error.line > r.line && names(r.text, torsion))
      return std::string("THE TORSION CURVE PILE GROUPS SECTION BELONGS TO A THREE-DIMENSIONAL RUN (NDIMEN = 3): LINE ") +
             std::to_string(r.line) + ", WHERE THE HEADER OF " + kSectionWords[r.section].name + " BELONGS, READS '" +
             std::string(trim_right(r.text)) + "', AND NDIMEN = 2 (OPTIONS, ITEM 2); ";
    for (int k = r.section + 1; k < kSections; ++k)
      if (names(r.text, k)) {
        const std::string text(trim_right(r.text));
        return std::string("THE ") + kSectionWords[r.section].name + " SECTION SEEMS MISSING: LINE " +
               std::to_string(r.line) + ", WHERE ITS HEADER BELONGS, READS '" + text + "', THE HEADER OF " +
               kSectionWords[k].name + "; ";
      }
  }
  return "";
}

}  // namespace

void InputSection::start_file() {
  nheaders = 0;
  next_header_hint = nullptr;
  leftover_hint_of_file.clear();
  last_section.clear();
}

void InputSection::on_next_header_data(HeaderDataHint h) {
  if (!next_header_hint) {
    next_header_hint = std::move(h);
    return;
  }
  next_header_hint = [first = std::move(next_header_hint), h = std::move(h)](std::string_view head,
                                                                           std::string_view after) {
    std::string found = first(head, after);
    return found.empty() ? h(head, after) : found;
  };
}

void InputSection::set_last_section(std::string_view section) { last_section = section; }

bool InputSection::is_last_section(std::string_view section) {
  return !last_section.empty() && section == last_section;
}

bool InputSection::reads_as_header(std::string_view line, std::string_view section) {
  const int k = order_of(section);
  return k < kSections && !holds_data(std::string(line)) && names(std::string(line), k);
}

std::string InputSection::header_after(std::string_view line, std::string_view section) {
  const std::string text(line);
  if (holds_data(text)) return "";
  for (int k = order_of(section) + 1; k < kSections; ++k)
    if (names(text, k)) return kSectionWords[k].name;
  return "";
}

bool InputSection::fail(std::string_view what, std::string_view hint) {
  std::string found;
  int section = kSections;
  const std::string missing = missing_section(found, section);
  // The closest explanation first: the fault's own, then a section that
  // read past its counts, then numbers left over earlier in the file. A
  // section whose own header seems missing reads every record one early,
  // and the fault's own hint reads that shift as a slip of its counts.
  std::string h(!missing.empty() && section == order_of(name_) ? std::string_view() : hint);
  if (h.empty()) h = found;
  if (h.empty()) h = leftover_hint_of_file;
  input_error(istat_, missing + name_ + ": " + std::string(what), h);
  return false;
}

void InputSection::warn(std::string_view what) const {
  for (int32_t u : {kUnitRuntime, kUnitEcho})
    fio::write_fmt(u, "(/,5X,'** WARNING **  ',A,': ',A)", {name_, std::string(what)});
}

bool InputSection::header() {
  std::string head;
  if (!fio::read_fixed_text(kUnitInput, head, 80))
    return fail("LINE " + std::to_string(fio::records_read(kUnitInput) + 1) +
                ": END OF FILE BEFORE THE SECTION HEADER");
  if (nheaders < kSections)
    headers_read[nheaders++] = {order_of(name_), static_cast<int32_t>(fio::records_read(kUnitInput)), head,
                                std::move(next_header_hint)};
  next_header_hint = nullptr;
  fio::write_fmt(kUnitRuntime, "(\"     READING \",A)", {head});
  return true;
}

bool InputSection::done(const fio::ListRead& r, std::string_view what) {
  if (!r.ok()) {
    const std::string hint = hint_ ? hint_(r.fault(), r.line()) : "";
    fault_of_error = {r.fault().line, r.line()};
    fail(std::string(what) + ": " + r.fault().describe(), hint);
    fault_of_error = {};
    return false;
  }
  // Numbers past the record's last item are skipped by the list rules, but
  // are seldom meant: a value typed twice, or a decimal comma that split one
  // value into two and shifted every later item of the record.
  const std::string rest = r.leftover();
  if (!rest.empty())
    for (int32_t u : {kUnitRuntime, kUnitEcho})
      fio::write_fmt(u, "(/,5X,'** WARNING **  ',A,': ',A,': LINE',I6,': ''',A,''' LEFT OVER AFTER THE LAST ITEM, NOT READ')",
                     {name_, std::string(what), static_cast<int32_t>(fio::records_read(kUnitInput)), rest});
  const std::string h = !rest.empty() && leftover_hint_ ? leftover_hint_(rest) : "";
  if (!h.empty()) {
    for (int32_t u : {kUnitRuntime, kUnitEcho}) fio::write_fmt(u, "(5X,'  ',A)", {h});
    if (leftover_hint_of_file.empty()) leftover_hint_of_file = h;
    leftover_hint_ = nullptr;
  }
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
