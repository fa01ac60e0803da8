// Runs a bundled example in a throw-away folder and keeps its output files
// with the clock lines (date box, execution time, timings) removed, so that
// runs under different conditions can be compared byte for byte.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/run_dir.h"
#include "torva.h"

namespace torva::test {

// Every bundled example folder.
inline std::vector<fs::path> example_folders() {
  std::vector<fs::path> examples;
  for (const auto& ex : fs::directory_iterator(fs::path(TORVA_SOURCE_DIR) / "examples"))
    if (fs::exists(ex.path() / "Names.dat")) examples.push_back(ex.path());
  return examples;
}

// Every file of run folder `d`, keyed by file name, with the lines that
// hold the clock removed.
inline std::map<std::string, std::string> outputs_without_clock(const RunDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& f : fs::directory_iterator(d.path())) {
    const std::string name = f.path().filename().string();
    std::string kept;
    for (const std::string& l : RunDir::lines(name)) {
      if (l.find("Date:") != std::string::npos || l.find("Execution Time") != std::string::npos ||
          l.find(" processing :") != std::string::npos)
        continue;
      kept += l + "\n";
    }
    out[name] = kept;
  }
  return out;
}

// Every output of a run of example `ex`, keyed by file name, with the lines
// that hold the clock removed.
inline std::map<std::string, std::string> run_example(const fs::path& ex) {
  RunDir d;
  for (const auto& f : fs::directory_iterator(ex))
    fs::copy(f.path(), d.path() / f.path().filename(), fs::copy_options::overwrite_existing);
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0) << ex;
  return outputs_without_clock(d);
}

// The same for an input data file given as text (a run made by a test).
inline std::map<std::string, std::string> run_input(const std::string& input) {
  RunDir d(input);
  d.write_names();
  EXPECT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), 0);
  return outputs_without_clock(d);
}

// The first line where two texts differ, both versions; "" when equal.
inline std::string first_difference(const std::string& a, const std::string& b) {
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  if (k == a.size() && k == b.size()) return "";
  const size_t nl = k == 0 ? std::string::npos : a.rfind('\n', k - 1);
  const size_t from = nl == std::string::npos ? 0 : nl + 1;
  return std::string("'")
      .append(a, from, a.find('\n', k) - from)
      .append("' vs '")
      .append(b, from, b.find('\n', k) - from)
      .append("'");
}

// Two runs of one input that must write the same reports, byte for byte,
// but for the runtime and progress files, which name the thread counts:
// "" or the first file that differs, and where.
inline std::string report_difference(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
  if (a.size() != b.size())
    return "the runs wrote " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " files";
  for (const auto& [name, text] : a) {
    const std::string ext = fs::path(name).extension().string();
    if (ext == ".run" || ext == ".prg") continue;
    const auto it = b.find(name);
    if (it == b.end()) return name + " is written by one run only";
    const std::string d = first_difference(text, it->second);
    if (!d.empty()) return name + ": " + d;
  }
  return "";
}

}  // namespace torva::test
