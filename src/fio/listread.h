// List-directed reader of the input data file. One ListRead object is one
// read of one record: it starts on the next line of the unit; items are
// separated by commas and/or blanks and may continue over lines; a slash
// ends the record and every item not yet read keeps its value; an empty item
// between commas keeps its value; r*v repeats a value and r* a null item;
// character items may be quoted ('..' or "..", doubled quote inside) or end
// at a blank, comma or slash. When the read is finished the rest of its last
// line is skipped. After a fault every further item keeps its value.
// A read that requests no item skips one line. Blank lines inside a record
// are skipped; tabs count as blanks. A quoted item that is not closed ends
// at the end of its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torva::fio {

struct ReadFault {
  enum class Kind { kNone, kEndOfFile, kBadInteger, kBadReal, kNotFinite };
  Kind kind = Kind::kNone;
  int64_t line = 0;      // line number on the unit where the fault was met;
                         // at end of file, the number the missing line would
                         // have (lines read + 1)
  int32_t item = 0;      // 1-based position of the item within this read
  std::string text;      // the offending item as written (first 80 characters)
  std::string describe() const;  // e.g. "LINE 12, ITEM 3: 'X1' IS NOT AN INTEGER"
};

class ListRead {
 public:
  explicit ListRead(int32_t unit);
  // A read of the text TEXT (records ending with '\n'), which must outlive
  // the read: no unit is touched, so it may run on any thread.
  explicit ListRead(std::string_view text);
  ~ListRead();
  ListRead(const ListRead&) = delete;
  ListRead& operator=(const ListRead&) = delete;

  ListRead& operator()(int32_t& v);
  ListRead& operator()(double& v);
  // Character item: stored blank-padded (or cut) to width characters.
  ListRead& text(std::string& v, size_t width);

  bool ok() const { return fault_.kind == ReadFault::Kind::kNone; }
  const ReadFault& fault() const { return fault_; }
  // Number of items requested so far in this read.
  int32_t items() const { return nitem_; }
  // The numbers this read leaves unread on its last line: the rest of the
  // line after the last item, up to a slash (blanks trimmed, at most 80
  // characters), when every item of it is a number or a repeat count, as a
  // value typed twice or a decimal comma (2,5 reads as 2 then 5) leaves
  // it; empty when the rest holds a word (a comment), a slash ended the
  // record, the read faulted or requested no item.
  std::string leftover() const;
  // The line being read when the read ended (the line of a fault).
  const std::string& line() const { return line_; }

 private:
  struct Scan;  // the scanner, defined in listread.cpp; nested so it sees the state
  // The next line of the unit or the text into line_; false at the end.
  bool next_line();
  // Lines taken so far from the unit or the text.
  int64_t lines_read() const;
  int32_t unit_ = -1;
  bool from_text_ = false;
  std::string_view text_;
  size_t text_pos_ = 0;
  int64_t text_lines_ = 0;
  int32_t nitem_ = 0;
  ReadFault fault_;
  // Scanning state. The current value is kept as a span of line_ so that
  // repeated values and quoted text need no copy per item.
  std::string line_;       // the line being scanned
  size_t pos_ = 0;         // next character of line_ to scan
  size_t val_begin_ = 0;   // current value: its text within line_ (quotes
  size_t val_len_ = 0;     //   stripped, doubled quotes not yet undone)
  int64_t repeat_ = 0;     // repetitions of the current value still due
  bool val_null_ = false;  // the current (repeated) value is a null item
  bool val_quoted_ = false;
  bool started_ = false;   // a line of this record has been read
  bool ended_ = false;     // a slash ended the record
};

// Whether the text S, up to a slash, holds at least one item and every item
// is a number as this reader reads one (r*v and r* count as their value).
// ITEMS (out, when true): the text from the first item to the end of the last.
bool numbers_only(std::string_view s, std::string_view& items);

// Reads one record as fixed-form text of width characters (blank-padded,
// cut). Returns false at end of file, out then unchanged.
bool read_fixed_text(int32_t unit, std::string& out, size_t width);

}  // namespace torva::fio
