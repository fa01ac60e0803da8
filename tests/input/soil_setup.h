// Soil profiles for the soil tests: layers given in the user's units (feet,
// pcf, psf, degrees, pci, or metres, kN/m3, kPa in SI), stored into the
// soil-layer input in internal units, and files captured for the warnings
// and the echo.
#pragma once

#include "temp_path.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fio/units.h"
#include "input/soil.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva::test {

// Values at a layer point, as the user gives them.
struct SoilPoint {
  double gamma = 0, coh = 0, phi = 0, k = 0, er = 0, e50 = 0, rqd = 0, fs = 0, qt = 0;
};
struct Layer {
  int32_t code;
  double top, bottom;  // ft (m in SI)
  SoilPoint at_top, at_bottom;
};

// Stores the layers in internal units (US: in, pci for unit weight, psi for
// stresses; rock strength as given) and builds the soil tables.
inline void set_profile(const std::vector<Layer>& layers, int32_t units = 1) {
  IUNITS = units;
  TOLTHN = 1.0E-6;
  const bool us = units != 2;
  NLAYRD = static_cast<int32_t>(layers.size());
  for (int32_t l = 1; l <= NLAYRD; ++l) {
    const Layer& y = layers[static_cast<size_t>(l - 1)];
    KSOILR(l) = y.code;
    ZTOPRD(l) = us ? y.top * 12.0 : y.top;
    ZBOTRD(l) = us ? y.bottom * 12.0 : y.bottom;
    for (int32_t r = 1; r <= 2; ++r) {
      const SoilPoint& p = r == 1 ? y.at_top : y.at_bottom;
      const bool rock = y.code == 6 || y.code == 9;
      SOILRD(l, r, 1) = us ? p.gamma / 1728.0 : p.gamma;
      SOILRD(l, r, 2) = us && !rock ? p.coh / 144.0 : p.coh;
      SOILRD(l, r, 3) = p.phi;
      SOILRD(l, r, 4) = p.k;
      SOILRD(l, r, 5) = p.er;
      SOILRD(l, r, 6) = p.e50;
      SOILRD(l, r, 7) = p.rqd;
      SOILRD(l, r, 8) = us ? p.fs / 144.0 : p.fs;
      SOILRD(l, r, 9) = us ? p.qt / 144.0 : p.qt;
    }
  }
  build_soil_tables();
}

// A unit opened on a temporary file for the life of the object.
class CapturedUnit {
 public:
  explicit CapturedUnit(int32_t unit) : unit_(unit) {
    path_ = test::temp_path("u" + std::to_string(unit) + ".txt");
    fio::open_unit(unit_, path_.string(), fio::Mode::kWrite);
  }
  ~CapturedUnit() {
    fio::close_unit(unit_);
    std::filesystem::remove(path_);
  }
  // Everything written so far, as lines without their trailing blanks.
  std::vector<std::string> lines() {
    fio::flush_unit(unit_);
    std::ifstream in(path_);
    std::vector<std::string> out;
    std::string s;
    while (std::getline(in, s)) {
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }
  std::string text() {
    std::string all;
    for (const std::string& s : lines()) all += s + "\n";
    return all;
  }

 private:
  int32_t unit_;
  std::filesystem::path path_;
};

}  // namespace torva::test
