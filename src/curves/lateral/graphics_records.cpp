// Records of the graphics data file in either form.
#include "curves/lateral/graphics_records.h"

#include <vector>

#include "fio/format.h"
#include "fio/units.h"
#include "run/run.h"
#include "run/tables_options.h"

namespace torva::gdf {
namespace {

constexpr int32_t kU = kUnitGraphics;

// KBINPL is read at every record, so each record takes the form the option has when it is written.
bool unformatted() { return KBINPL != 0; }

// Shared by the file header and the three-integer curve header, so both have the same layout in
// either form.
void ints3(int32_t a, int32_t b, int32_t c) {
  if (unformatted())
    fio::write_record(kU, fio::UnfRecord().i32(a).i32(b).i32(c));
  else
    fio::write_fmt(kU, "(3I10)", {a, b, c});
}

}  // namespace

void header(int32_t a, int32_t b, int32_t c) { ints3(a, b, c); }
void curve(int32_t a, int32_t b, int32_t c) { ints3(a, b, c); }

void curve(int32_t a, int32_t b) {
  // The text form reuses the 3I10 line with only two items, so it matches the three-integer curve
  // header's columns.
  if (unformatted())
    fio::write_record(kU, fio::UnfRecord().i32(a).i32(b));
  else
    fio::write_fmt(kU, "(3I10)", {a, b});
}

void station(int32_t k, double x) {
  if (unformatted())
    fio::write_record(kU, fio::UnfRecord().i32(k).f64(x));
  else
    fio::write_fmt(kU, "(I10,F10.4)", {k, x});
}

void point(int32_t k, double y, double f) {
  if (unformatted())
    fio::write_record(kU, fio::UnfRecord().i32(k).f64(y).f64(f));
  else
    fio::write_fmt(kU, "(I10,1P,2(1X,G15.8))", {k, y, f});
}

void row(std::span<const double> v) {
  // One unformatted record holds every value of v, however many there are.
  if (unformatted()) {
    fio::UnfRecord r;
    for (double x : v) r.f64(x);
    fio::write_record(kU, r);
    return;
  }
  std::vector<fio::Arg> args(v.begin(), v.end());
  fio::write_fmt_list(kU, "(10X,1P,6(1X,G15.8))", args);
}

// Views the list's own array as a span, so both overloads share one writer.
void row(std::initializer_list<double> v) { row(std::span<const double>(v.begin(), v.size())); }

}  // namespace torva::gdf
