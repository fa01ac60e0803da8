// Whether two paths of a run name one file.
#include "fio/file_identity.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "torva.h"

namespace torva::fio {
namespace {

namespace fs = std::filesystem;

// What a path names: an existing file by its device and inode (every link
// followed); a file not made yet by its absolute path, with a symbolic link
// at its end that leads nowhere yet replaced by the path it leads to and
// the folders above it resolved, so that the link and its future target
// compare equal.
struct FileKey {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string path;
};

FileKey key_of(const std::string& path) {
  FileKey k;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    k.exists = true;
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    return k;
  }
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  // A chain of dangling links ends at a name that is no link; a loop is
  // cut after the system's own limit of links.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  p = fs::weakly_canonical(p, ec);
  k.path = p.lexically_normal().string();
  return k;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  const FileKey ka = key_of(a), kb = key_of(b);
  if (ka.exists != kb.exists) return false;
  return ka.exists ? ka.dev == kb.dev && ka.ino == kb.ino : ka.path == kb.path;
}

FileClash first_clash(const std::vector<std::string>& paths, const std::vector<bool>& read) {
  for (size_t r = 0; r < paths.size(); ++r) {
    if (read[r] || paths[r].empty()) continue;
    for (size_t q = 0; q < paths.size(); ++q) {
      if (q == r || paths[q].empty() || (q > r && !read[q])) continue;
      if (same_file(paths[r], paths[q])) return {true, r, q};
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
  for (size_t r = TORVA_RECORD_INPUT; r < paths.size() && r <= records.size(); ++r) paths[r] = records[r - 1];
  return paths;
}

}  // namespace torva::fio
