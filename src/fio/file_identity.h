// Whether two paths name one file (the engine's check of its file set and
// the runner's, before either removes or writes a file).
//
// Platforms: on POSIX systems (Linux, the BSDs, macOS) a file is known by
// its device and inode, so that a hard or a symbolic link to a file of the
// run is that file. Elsewhere (Windows, whose stat gives no inode) two
// paths are one file when their absolute paths, with the links the system
// resolves, are equal; a hard link is not seen there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace torva::fio {

// What a path names, formed once per path and check (one resolution of the
// path, one stat): an existing file by its device and inode, every link
// followed; a file not made yet by the folder it would be made in (device
// and inode) and its name, a symbolic link at its end that leads nowhere
// yet replaced by the path it leads to, so that the link and its future
// target are one; a blank path names no file.
struct FileKey {
  enum Kind { kNone, kFile, kPlace, kPath } kind = kNone;
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  std::string name;  // kPlace: the name in its folder; kPath: the whole path
};
FileKey file_key(const std::string& path);
// The keys of PATHS, in order (a folder met again is not stat'ed again).
std::vector<FileKey> file_keys(const std::vector<std::string>& paths);
// Whether A and B are one file (never when either names none).
bool same_file(const FileKey& a, const FileKey& b);

// Of the files keyed KEYS, those marked in READ are read and every other
// one is written: the first written file, in order, that is one file with
// a read file or with an earlier written one, and the first such file
// (found: false when none is).
struct FileClash {
  bool found = false;
  size_t at = 0;    // index of the written file at fault
  size_t with = 0;  // index of the file it is
};
FileClash first_clash(const std::vector<FileKey>& keys, const std::vector<bool>& read);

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
