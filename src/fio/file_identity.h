// Whether two paths name one file (the engine's check of its file set and
// the runner's, before either removes or writes a file).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torva::fio {

// Two existing files are one when they are the same file of the system (a
// hard link, or a symbolic link to it, is that file); two paths not made
// yet when they resolve to the same place, a symbolic link to a file not
// made yet naming that file.
bool same_file(const std::string& a, const std::string& b);

// Of the files PATHS, those marked in READ are read and every other one is
// written: the first written path, in order, that is one file with a read
// path or with an earlier written one, and the first such path (found:
// false when none is). A blank path names no file.
struct FileClash {
  bool found = false;
  size_t at = 0;    // index of the written path at fault
  size_t with = 0;  // index of the path it is
};
FileClash first_clash(const std::vector<std::string>& paths, const std::vector<bool>& read);

// The message for clash C of the run's file set PATHS (from run_file_set):
// the record at fault, its path and what it is. CAPITALS: in capitals, as
// the run's files take it; else in sentence case, as the runner's terminal
// does. The paths stay as Names.dat gives them.
std::string clash_message(const FileClash& c, const std::vector<std::string>& paths, bool capitals);

// The files of a run for the check above, from the records of Names.dat
// (RECORDS[r - 1] is record r): Names.dat at index 0, then record r at
// index r, blank where a record names no file (records before the input
// data file's, and any record RECORDS lacks). READ (out) marks the files
// the run reads, the input data file and the moment-curvature listing;
// every other file is written, the stop-request file included (a poll
// creates it, the front end writes and removes it).
std::vector<std::string> run_file_set(const std::vector<std::string>& records, std::vector<bool>& read);

}  // namespace torva::fio
