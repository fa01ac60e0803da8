// Run folders whose Names.dat makes a file the run writes one file with
// Names.dat, an input, or another output: by the record's path, or through a
// hard or a symbolic link. Shared by the engine's and the runner's tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_dir.h"

namespace torva::test {

struct Collision {
  const char* what;
  int record;          // the record at fault (1-based)
  std::string path;    // its path in Names.dat ("": the standard one)
  enum Link { kNone, kHard, kSymbolic } link;
  std::string target;  // kHard, kSymbolic: what the record's file is made a link to
  int with;            // what it is: 0 for Names.dat, else the record
};

inline const std::vector<Collision>& collisions() {
  static const std::vector<Collision> cases = {
      {"stop file is the input", 18, "run.inp", Collision::kNone, "", 5},
      {"stop file is Names.dat", 18, "./Names.dat", Collision::kNone, "", 0},
      {"stop file is the moment-curvature listing", 18, "run.mph", Collision::kNone, "", 27},
      {"echo is Names.dat", 6, "Names.dat", Collision::kNone, "", 0},
      {"runtime file is Names.dat", 10, "Names.dat", Collision::kNone, "", 0},
      {"runtime file is the input", 10, "./run.inp", Collision::kNone, "", 5},
      {"results file is the input", 7, "run.inp", Collision::kNone, "", 5},
      {"second results file is the results file", 12, "run.out", Collision::kNone, "", 7},
      {"echo is a hard link to the input", 6, "", Collision::kHard, "run.inp", 5},
      {"results file is a symbolic link to the input", 7, "", Collision::kSymbolic, "run.inp", 5},
      {"plot file is a hard link to the results of an earlier run", 9, "", Collision::kHard, "run.out", 7},
      {"summary is a symbolic link to the echo, not made yet", 8, "", Collision::kSymbolic, "run.ech", 6},
  };
  return cases;
}

// The path of the record at fault, as Names.dat gives it.
inline std::string collision_path(const Collision& c) {
  return c.path.empty() ? set_files()[static_cast<size_t>(c.record - 5)] : c.path;
}

// Makes case C in FOLDER: the input, a moment-curvature listing, Names.dat
// with the case's record, and the case's link (to an earlier output of that
// name when the link is hard and nothing is there).
inline void make_collision(const std::filesystem::path& folder, const Collision& c) {
  namespace fs = std::filesystem;
  std::ofstream(folder / "run.inp") << kEmptyInput;
  std::ofstream(folder / "run.mph") << "M-PHI LISTING\n";
  std::string names = "VER 1.0\nunused two\nunused three\nunused four\n";
  for (size_t k = 0; k < set_files().size(); ++k)
    names += (static_cast<int>(k) + 5 == c.record && !c.path.empty() ? c.path : set_files()[k]) + "\n";
  std::ofstream(folder / "Names.dat") << names;
  const fs::path link = folder / set_files()[static_cast<size_t>(c.record - 5)];
  if (c.link == Collision::kHard) {
    if (!fs::exists(folder / c.target)) std::ofstream(folder / c.target) << "EARLIER RUN\n";
    fs::create_hard_link(folder / c.target, link);
  } else if (c.link == Collision::kSymbolic) {
    fs::create_symlink(c.target, link);
  }
}

// Every name in FOLDER with what it holds ("->" and the target for a link
// to nothing).
inline std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string& text = files[e.path().filename().string()];
    if (!fs::exists(e.path())) {
      text = "-> " + fs::read_symlink(e.path()).string();
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  return files;
}

}  // namespace torva::test
