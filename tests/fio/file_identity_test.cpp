// Whether two paths of a run name one file: by what the system makes of
// them, not by their text, for files that exist and files not made yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fio/file_identity.h"
#include "temp_path.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, PathsAreOneFileAsTheSystemResolvesThem) {
  const fs::path d = test::temp_dir();
  fs::create_directories(d / "real" / "sub");
  fs::create_directory_symlink("real", d / "link");
  std::ofstream(d / "file") << "x";
  fs::create_hard_link(d / "file", d / "hard");
  fs::create_symlink("file", d / "soft");
  // A chain of links to a file not made yet, and a loop of links.
  fs::create_symlink("chain", d / "dangling");
  fs::create_symlink("real/target", d / "chain");
  fs::create_symlink("loopb", d / "loopa");
  fs::create_symlink("loopa", d / "loopb");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"out", "out", true},
      {"out", "real/../out", true},
      {"out", "out2", false},
      {"link/out", "real/out", true},             // a folder reached through a link
      {"link/sub/../out", "real/out", true},      // ".." taken in the folder the link leads to
      {"dangling", "real/target", true},          // the link and the file it will make
      {"dangling", "link/target", true},
      {"hard", "file", true},
      {"soft", "file", true},
      {"file", "out", false},                     // one exists, the other not
      {"real", "link", true},                     // folders are files too
      {"no_folder/x", "no_folder/./x", true},     // a folder that is missing: by the path
      {"no_folder/x", "no_folder/y", false},
      {"loopa", "out", false},                    // a loop of links ends, and names no file of the run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const std::vector<fio::FileKey> keys = fio::file_keys({(d / c.a).string(), (d / c.b).string()});
    EXPECT_EQ(fio::same_file(keys[0], keys[1]), c.same);
    // Formed alone or in one pass with others, a key is the same.
    EXPECT_EQ(fio::same_file(fio::file_key((d / c.a).string()), keys[1]), c.same);
  }
  // A blank path names no file, not even the blank one.
  const std::vector<fio::FileKey> blank = fio::file_keys({"", ""});
  EXPECT_FALSE(fio::same_file(blank[0], blank[1]));
}

// Of a set with its read files marked, the first written file that is a
// read one or an earlier written one, and which.
TEST(FileIdentity, FirstClashIsTheFirstWrittenFileAtFault) {
  const fs::path d = test::temp_dir();
  auto at = [&d](const char* name) { return (d / name).string(); };
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    std::vector<bool> read;
    bool found;
    size_t where, with;
  };
  const Case cases[] = {
      {"all apart", {at("in"), at("a"), at("b")}, {true, false, false}, false, 0, 0},
      {"an output is the input", {at("in"), at("a"), at("in")}, {true, false, false}, true, 2, 0},
      {"two outputs: the later is at fault", {at("in"), at("a"), at("a")}, {true, false, false}, true, 2, 1},
      {"a read file after the output", {at("in"), at("in")}, {false, true}, true, 0, 1},
      {"two read files may be one", {at("in"), at("in")}, {true, true}, false, 0, 0},
      {"blank records are no files", {"", at("a"), ""}, {true, false, false}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fio::FileClash f = fio::first_clash(fio::file_keys(c.paths), c.read);
    EXPECT_EQ(f.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(f.at, c.where);
    EXPECT_EQ(f.with, c.with);
  }
}

}  // namespace
}  // namespace torva
