// Whole runs of the bundled plate example: its input with the cap model
// chosen, and the status lines that end a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run/run_dir.h"

namespace torva::test {

// The bundled plate example with KCAPFE = kcapfe.
inline std::string example_input(int32_t kcapfe) {
  std::string in = RunDir::read((fs::path(TORVA_SOURCE_DIR) / "examples" / "capplate" / "capplate.inp").string());
  const std::string from = "1 3 3 2 0";
  const size_t at = in.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return in;
  in.replace(at, from.size(), "1 3 3 " + std::to_string(kcapfe) + " 0");
  return in;
}

// The final status lines of the runtime file (after its blank line).
inline std::vector<std::string> final_message(const std::string& runtime) {
  const auto lines = RunDir::lines(runtime);
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("* ERROR IN ANALYSIS *") != std::string::npos ||
        lines[i] == "     ANALYSIS COMPLETED")
      out.assign(lines.begin() + static_cast<long>(i), lines.end() - 2);
  return out;
}

// Model text that replaces the road's model of a point (seam->plate_model).
inline std::string g_model_text;

}  // namespace torva::test
