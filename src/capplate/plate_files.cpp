// The plate files of a run, their file list, and the plate module's opening
// and closing of them.
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "capplate/capplate.h"
#include "capplate/plate_io.h"
#include "fio/file_identity.h"
#include "run/run.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

bool plate_unit(int32_t unit) { return unit >= kUnitPlateControl && unit <= kUnitPlateRecords; }

// Takes the file failures kept for the plate units; those of the run's own
// files are kept again for the run's end.
std::vector<fio::FileFault> take_plate_faults() {
  std::vector<fio::FileFault> mine;
  for (fio::FileFault& f : fio::take_file_faults()) {
    if (plate_unit(f.unit))
      mine.push_back(std::move(f));
    else
      fio::keep_file_fault(f.unit, f.path, f.what.c_str());
  }
  return mine;
}

}  // namespace

PlateFiles PLFILE(int32_t& ISTAT) {
  // Every plate file sits beside the input data file and takes its stem:
  // two runs in two folders never share one, and no run file is reused.
  const fs::path stem = fs::path(FINPUT).replace_extension();
  PlateFiles f;
  std::string* const all[] = {&f.control, &f.model,           &f.keyword,      &f.listing,       &f.steps,
                              &f.log,     &f.scratch_element, &f.scratch_elim, &f.scratch_elim2, &f.trace};
  constexpr const char* kExtensions[] = {TORVA_PLATE_EXTENSIONS};
  static_assert(std::size(kExtensions) == std::size(all));
  for (size_t k = 0; k < std::size(all); ++k) *all[k] = stem.string() + kExtensions[k];
  // Compared as files: a link from a plate file's name to a file of the
  // run, to Names.dat or to another plate file is that file. The plate
  // files' keys follow the run's; each is formed once.
  std::vector<bool> read;
  std::vector<std::string> paths = run_paths(read);
  const size_t first = paths.size();
  for (const std::string* p : all) paths.push_back(*p);
  const std::vector<fio::FileKey> keys = fio::file_keys(paths);
  for (size_t p = first; p < keys.size(); ++p) {
    bool clash = false;
    for (size_t q = 0; q < p; ++q) clash = clash || fio::same_file(keys[p], keys[q]);
    if (clash) {
      plate_error(ISTAT, "PLATE FILE " + paths[p] + " IS A FILE OF THE RUN");
      return f;
    }
  }
  return f;
}

void FENAME(std::string& model, std::string& keyword, int32_t& ISTAT) {
  const PlateFiles f = PLFILE(ISTAT);
  if (ISTAT != 0) return;
  if (!plate_open(kUnitPlateControl, f.control, fio::Mode::kWriteBlocks, "FILE LIST", ISTAT)) return;
  // Each record is the path padded with blanks to the 75 columns of the
  // field; a longer path is written whole (a cut one would name another
  // file), and the module reads the whole record.
  for (const std::string* p : {&f.keyword, &f.model, &f.listing, &f.steps, &f.log}) {
    std::string rec = *p;
    if (rec.size() < kPlatePathWidth) rec.resize(kPlatePathWidth, ' ');
    fio::write_fmt(kUnitPlateControl, "(A)", {rec});
  }
  plate_close_all(ISTAT);
  model = f.model;
  keyword = f.keyword;
}

bool plate_open(int32_t unit, const std::string& path, fio::Mode mode, const char* what,
                int32_t& ISTAT) {
  if (fio::open_unit(unit, path, mode)) return true;
  take_plate_faults();
  if (ISTAT == 0) plate_error(ISTAT, std::string("CANNOT OPEN THE PLATE ") + what + " " + path);
  return false;
}

void plate_close_all(int32_t& ISTAT) {
  for (int32_t u = kUnitPlateControl; u <= kUnitPlateRecords; ++u) fio::close_unit(u);
  const std::vector<fio::FileFault> faults = take_plate_faults();
  if (!faults.empty() && ISTAT == 0) plate_error(ISTAT, "CANNOT WRITE THE PLATE FILE " + faults[0].path);
}

}  // namespace torva
