// Report banner, file list and date box.
#include "run/banner.h"

#include <array>
#include <cstdint>

#include "base/text.h"
#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"

namespace torva {
namespace {

// The drive keeps at most 3 characters, the extension at most 6, counting its period.
constexpr size_t kDriveWidth = 3;
constexpr size_t kExtWidth = 6;

// Framed banner: a rule of 73 '=' indented 5 columns, a blank line, the version line, a blank
// line, the rule again, then two blank lines.
constexpr const char* kBanner =
    "(5X,73('='),/,/,20X,'  TORVA for Windows, Version ',A,/,/,5X,73('='),/,/)";

// Files with the date box, in the order they get it.
constexpr int32_t kDateBoxUnits[] = {kUnitRuntime, kUnitResults2, kUnitResults, kUnitSummary,
                                     kUnitEcho};

// Both separators count, so a path mixing '\' and '/' still splits at its last one.
bool separator(char c) { return c == '\\' || c == '/'; }

std::string rtrim(std::string_view s) { return std::string(trim_right(s)); }

std::string name_ext(const std::string& path) {
  const PathPieces p = split_path(path);
  return p.name + p.ext;
}

// The input file is shown with its drive and directory; every other file by its name and extension
// only.
void write_file_list(int32_t unit) {
  const PathPieces in = split_path(FINPUT);
  fio::write_fmt(unit, "(5X,'Path to file locations      : ',A,A)", {in.drive, in.dir});
  fio::write_fmt(unit, "(5X,'Name of input data file     : ',A,A)", {in.name, in.ext});
  fio::write_fmt(unit, "(5X,'Name of output echo file    : ',A)", {name_ext(FECHO)});
  fio::write_fmt(unit, "(5X,'Name of output results file : ',A)", {name_ext(FRESLT)});
  fio::write_fmt(unit, "(5X,'Name of output summary file : ',A)", {name_ext(FSUMRY)});
  fio::write_fmt(unit, "(5X,'Name of plot output file    : ',A)", {name_ext(FPLOT)});
  fio::write_fmt(unit, "(5X,'Name of runtime file        : ',A,/,/)", {name_ext(FRUNTM)});
}

// The framed heading is written even when the month is out of range; only the date line is dropped
// then.
void write_date_box(int32_t unit, const std::tm& when) {
  static constexpr std::array<const char*, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  fio::write_fmt(unit, "(5X,73('-'),/,26X,'Time and Date of Analysis',/,5X,73('-'),/)");
  // tm_mon runs from 0, so tm_mon 11 gives month 12 and index 11, "December"; tm_year counts from
  // 1900.
  const int month = when.tm_mon + 1;
  if (month < 1 || month > 12) return;
  fio::write_fmt(unit,
                 "(15X,'Date:  ',A,1X,I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
                 {kMonths[static_cast<size_t>(month - 1)], when.tm_mday, when.tm_year + 1900,
                  when.tm_hour, when.tm_min, when.tm_sec});
}

// The reentrant variant on each platform fills this local tm.
std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
#ifdef _WIN32
  localtime_s(&t, &now);
#else
  localtime_r(&now, &t);
#endif
  return t;
}

}  // namespace

// Example: "C:\runs\pile.in" gives drive "C:", rest "\runs\pile.in"; the last separator at index 5
// gives dir "\runs\", rest "pile.in"; the period at 4 gives ext ".in" and name "pile".
PathPieces split_path(std::string_view path) {
  std::string_view rest = path;
  PathPieces p;
  // Drive: a letter and a colon.
  if (rest.size() >= 2 && rest[1] == ':') {
    p.drive = rtrim(rest.substr(0, 2).substr(0, kDriveWidth));
    rest.remove_prefix(2);
  }
  // Directory: everything up to and including the last separator.
  size_t cut = std::string_view::npos;
  // Counting down with k-- > 0 stops at index 0 and does nothing on an empty rest.
  for (size_t k = rest.size(); k-- > 0;)
    if (separator(rest[k])) {
      cut = k;
      break;
    }
  if (cut != std::string_view::npos) {
    p.dir = rtrim(rest.substr(0, cut + 1));
    rest.remove_prefix(cut + 1);
  }
  // Extension: from the last period of the file name on.
  const size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    p.ext = rtrim(rest.substr(dot).substr(0, kExtWidth));
    rest = rest.substr(0, dot);
  }
  p.name = rtrim(rest);
  return p;
}

void write_banners(const std::tm& when) {
  fio::write_fmt(kUnitSummary, kBanner, {VERSN});

  fio::write_fmt(kUnitRuntime, "(/,10X,'  TORVA for Windows, Version ',A,/)", {VERSN});
  fio::flush_unit(kUnitRuntime);

  for (const int32_t unit : {kUnitResults, kUnitResults2, kUnitEcho}) {
    fio::write_fmt(unit, kBanner, {VERSN});
    write_file_list(unit);
  }

  // The date box comes after the banners and file lists, so on the results and echo files it
  // follows the file list.
  DATTIM(when);
  fio::write_fmt(kUnitResults2, "()");
}

void write_banners() { write_banners(local_now()); }

void DATTIM(const std::tm& when) {
  for (const int32_t unit : kDateBoxUnits) write_date_box(unit, when);
}

void DATTIM() { DATTIM(local_now()); }

}  // namespace torva
