// Whether two paths of a run name one file.
#include "fio/file_identity.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "torva.h"

namespace torva::fio {
namespace {

namespace fs = std::filesystem;

// A path whose folder cannot be known: by its absolute, normal form.
FileKey path_key(const fs::path& p) {
  // The error code keeps the call from throwing; the error itself is not looked at.
  std::error_code ec;
  FileKey k;
  k.kind = FileKey::kPath;
  k.name = fs::absolute(p, ec).lexically_normal().string();
  return k;
}

#if defined(_WIN32)

FileKey key_of(const std::string& path, std::vector<std::pair<std::string, FileKey>>&) {
  std::error_code ec;
  // weakly_canonical resolves the links of the part of the path that exists and normalizes the
  // rest, so a file not made yet still gets a key; the folder list is not used on this platform.
  return path_key(fs::weakly_canonical(fs::path(path), ec));
}

#else

// The device and inode of what PATH names, every link followed.
bool stat_key(const std::string& path, FileKey& k) {
  struct stat st {};
  // stat follows links, so it fails for a missing file and for a link that leads nowhere; both go
  // on to the folder key below.
  if (::stat(path.c_str(), &st) != 0) return false;
  k.dev = static_cast<std::uint64_t>(st.st_dev);
  k.ino = static_cast<std::uint64_t>(st.st_ino);
  return true;
}

// FOLDERS: the folders met in this check, with their keys.
FileKey key_of(const std::string& path, std::vector<std::pair<std::string, FileKey>>& folders) {
  FileKey k;
  if (stat_key(path, k)) {
    k.kind = FileKey::kFile;
    return k;
  }
  // A chain of dangling links ends at a name that is no link; a loop is
  // cut after the system's own limit of links.
  fs::path p(path);
  std::error_code ec;
  // Follows links at the end of the path by hand, since stat could not; 40 hops stops a loop.
  for (int hops = 0; hops < 40; ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    // read_symlink fails once P is not a link, which ends the chain at the name a file would be
    // made under.
    if (ec) break;
    // A relative link target is taken from the link's own folder.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  const fs::path name = p.filename();
  // With no usable last name there is no folder to key by, so the whole path is the key.
  if (name.empty() || name == "." || name == "..") return path_key(p);
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  // A folder already met reuses its stat; one that could not be stat'ed falls back to the path
  // form.
  for (const auto& [f, key] : folders)
    if (f == folder) {
      if (key.kind == FileKey::kNone) return path_key(p);
      k = key;
      k.kind = FileKey::kPlace;
      k.name = name.string();
      return k;
    }
  FileKey at;
  at.kind = stat_key(folder, at) ? FileKey::kPlace : FileKey::kNone;
  folders.emplace_back(folder, at);
  if (at.kind == FileKey::kNone) return path_key(p);
  at.name = name.string();
  return at;
}

#endif

}  // namespace

// One path through the batch form, with a folder list of its own.
FileKey file_key(const std::string& path) { return file_keys({path})[0]; }

std::vector<FileKey> file_keys(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, FileKey>> folders;
  std::vector<FileKey> keys(paths.size());
  for (size_t k = 0; k < paths.size(); ++k)
    if (!paths[k].empty()) keys[k] = key_of(paths[k], folders);
  return keys;
}

bool same_file(const FileKey& a, const FileKey& b) {
  // Keys of different kinds never match, so an existing file is never one with a not-yet-made one.
  if (a.kind != b.kind || a.kind == FileKey::kNone) return false;
  if (a.kind == FileKey::kPath) return a.name == b.name;
  // kFile matches by device and inode alone; kPlace also needs the same name in that folder.
  return a.dev == b.dev && a.ino == b.ino && (a.kind == FileKey::kFile || a.name == b.name);
}

FileClash first_clash(const std::vector<FileKey>& keys, const std::vector<bool>& read) {
  for (size_t r = 0; r < keys.size(); ++r) {
    if (read[r]) continue;
    for (size_t q = 0; q < keys.size(); ++q) {
      // Each written file R is tested against every read file and only the written files before
      // it, so a written pair is reported once, at the later one: written 5 and 7 naming one file
      // give at = 7, with = 5.
      if (q == r || (q > r && !read[q])) continue;
      if (same_file(keys[r], keys[q])) return {true, r, q};
    }
  }
  return {};
}

std::string clash_message(const FileClash& c, const std::vector<std::string>& paths, bool capitals) {
  // Only the fixed words change case: a path is the user's.
  const auto text = [capitals](std::string s) {
    if (capitals)
      for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  };
  // Index 0 is Names.dat itself and is shown by its path.
  const std::string what = c.with == 0                      ? paths[0]
                           : c.with == TORVA_RECORD_INPUT   ? text("the input data file")
                           : c.with == TORVA_RECORD_LISTING ? text("the moment-curvature listing")
                                                            : text("also record ") + std::to_string(c.with);
  return text("record ") + std::to_string(c.at) + text(" of ") + "Names.dat, " + paths[c.at] + text(", is ") + what +
         text(": an output may not be an input or share its file");
}

std::vector<std::string> run_file_set(const std::vector<std::string>& records, std::vector<bool>& read) {
  std::vector<std::string> paths(TORVA_NAMES_RECORDS + 1);
  read.assign(paths.size(), false);
  paths[0] = "Names.dat";
  read[0] = read[TORVA_RECORD_INPUT] = read[TORVA_RECORD_LISTING] = true;
  // Stops at the last record given; later indices stay blank.
  for (size_t r = TORVA_RECORD_INPUT; r < paths.size() && r <= records.size(); ++r) paths[r] = records[r - 1];
  return paths;
}

}  // namespace torva::fio
