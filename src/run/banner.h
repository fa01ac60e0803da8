// Heads of the run's reports: the framed banner with the version, the list
// of the run's files, and the box with the date and time of the analysis.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace torva {

// A file path split into its drive ("C:", at most 3 characters), directory
// (with its leading and trailing separators), name and extension (with its
// period, at most 6 characters); either separator, "\" or "/", is accepted.
struct PathPieces {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};
PathPieces split_path(std::string_view path);

// write_banners: banner on the summary file; short version line on the
// runtime file (flushed); banner and file list on the results, second
// results and echo files; the date box on the runtime, second results,
// results, summary and echo files; an empty line on the second results file.
// The files must be open. The second form takes the date and time given
// instead of the local clock.
void write_banners();
void write_banners(const std::tm& when);

// DATTIM: the date box with the local date and time on its five files; the
// second form with the date and time given. A month outside 1..12 leaves
// the date line out.
void DATTIM();
void DATTIM(const std::tm& when);

}  // namespace torva
