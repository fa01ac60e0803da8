// Reading one section of the input data file: its header record, its
// records, and the checks that turn a bad file into status 37 with a message
// naming the section, the item, the value and the limit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fio/listread.h"
#include "run/run.h"

namespace torva {

class InputSection {
 public:
  InputSection(int32_t& ISTAT, std::string_view name) : istat_(ISTAT), name_(name) {}

  // Reads the 80-character header record and writes "     READING " and the
  // header to the runtime file.
  bool header();
  // Checks a finished list-directed read of one record; what names the record.
  bool done(const fio::ListRead& r, std::string_view what);
  // One list-directed record of the input data file: items(r) requests its
  // items in order; what names the record in the message when it cannot be read.
  template <class F>
  bool record(std::string_view what, F&& items) {
    fio::ListRead r(kUnitInput);
    items(r);
    return done(r, what);
  }
  // A record of one count of repeated records: read, checked against limit,
  // then stored in n (a slash or an empty item keeps n). A count below 0
  // means none: it is stored as 0, or as read with keep_negative for a count
  // whose negative value carries a meaning of its own.
  bool read_count(std::string_view what, int32_t& n, int32_t limit, bool keep_negative = false);
  // Fixed-form text record (titles, names) of width characters.
  bool text(std::string& out, size_t width, std::string_view what);
  // A count of repeated records read from the file: value <= limit; a
  // negative value means none and becomes 0.
  bool count(std::string_view item, int32_t& value, int32_t limit);
  // Any other number of things (increments, intervals): 0 <= value <= limit.
  bool amount(std::string_view item, int32_t value, int32_t limit);
  // A reference to something the file defines: lo <= value <= hi.
  bool ref(std::string_view item, int32_t value, int32_t lo, int32_t hi);
  // Any other fault of this section. When a section header earlier in the
  // file reads as that of a later section, the message names the section
  // expected there: a section left out shifts every later one. A hint,
  // when given (or found by the rules below), is the error's second line.
  bool fail(std::string_view what, std::string_view hint = {});
  // What a record of this section that cannot be read more likely means,
  // from the fault and the line it was met on ("" when nothing is known).
  using Hint = std::function<std::string(const fio::ReadFault& fault, std::string_view line)>;
  void on_fault(Hint h) { hint_ = std::move(h); }
  // The hint of the first record of this section that leaves numbers over
  // on its line, from the numbers left ("" when they explain nothing); it
  // stands beside that warning and, when nothing closer explains it, on any
  // later error of the file.
  using LeftoverHint = std::function<std::string(std::string_view rest)>;
  void on_leftover(LeftoverHint h) { leftover_hint_ = std::move(h); }
  // The hint of the error that finds the header of the next section read
  // holding data (the records of this section outnumber its counts); `head`
  // is the line where that header belongs, `after` the line after it when
  // the error was met reading that line ("" otherwise): a count slip leaves
  // the next section's own header there, a header left out leaves data.
  // Several hints given for one header are tried in the order given, and
  // the first that explains the line is used.
  using HeaderDataHint = std::function<std::string(std::string_view head, std::string_view after)>;
  static void on_next_header_data(HeaderDataHint h);
  // The section the file ends with, by the options and the cross sections
  // read (none until they are): a list of that section that meets the end
  // of the file was announced longer than written, where in any other
  // section the file was cut short.
  static void set_last_section(std::string_view section);
  static bool is_last_section(std::string_view section);
  // Whether a line holds the words of the header of the named section.
  static bool reads_as_header(std::string_view line, std::string_view section);
  // The name of the first section after the named one whose header the
  // line reads as; "" when none.
  static std::string header_after(std::string_view line, std::string_view section);
  // A warning on the runtime and echo files: the section's name, then what.
  void warn(std::string_view what) const;
  // Forgets the section headers of the last run's file.
  static void start_file();

  bool failed() const { return istat_ != 0; }
  const std::string& name() const { return name_; }

 private:
  int32_t& istat_;
  std::string name_;
  Hint hint_;
  LeftoverHint leftover_hint_;
};

}  // namespace torva
