// Checks of the plate model: the control counts before any array is sized,
// and the mesh and restraints after the model is read, with the front width
// of the elements in their order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/sp.h"
#include "capplate/capplate.h"
#include "capplate/plate_checks.h"
#include "capplate/plate_io.h"
#include "capplate/plate_state.h"
#include "fio/format.h"
#include "fio/listread.h"

namespace torva {
namespace {

// Front capacity below which the solver's own size is kept.
constexpr int32_t kFrontMin = 60;

bool any_error(int32_t first, int32_t last) {
  for (int32_t k = first; k <= last; ++k)
    if (ERRCNT[k] != 0) return true;
  return false;
}

}  // namespace

bool CHECK1() {
  for (int32_t& c : ERRCNT) c = 0;
  ERRCNT[1] = NPOIN <= 0;
  ERRCNT[2] = static_cast<int64_t>(NPOIN) > static_cast<int64_t>(NELEM) * NNODE;
  ERRCNT[3] = NVFIX < 0 || NVFIX > NPOIN;
  // The element routines know the 4-, 8- and 9-node quadrilaterals only.
  ERRCNT[6] = NNODE != 4 && NNODE != 8 && NNODE != 9;
  ERRCNT[8] = NMATS <= 0 || NMATS > NELEM;
  ERRCNT[10] = NGAUS < 1 || NGAUS > 3;
  // Every count sizes an array: none may be negative, and the model must
  // stay within the module's bounds.
  const int32_t counts[] = {NPOIN, NELEM, NMATS, NVFIX, NNLOD, NNSTI, NDLOD,
                            NDSTI, NCLOD, NCSTI, NELOD, NESTI, NCTSTI};
  for (const int32_t c : counts) {
    ERRCNT[25] |= c < 0;
    ERRCNT[26] |= c > kPlateMaxCount;
  }
  ERRCNT[26] |= NELEM > kPlateMaxElements;
  // A step that is not positive never advances the pseudo-time, and a
  // smallest step that is not positive lets the halving go on for ever.
  ERRCNT[27] = !(DT > 0.0) || !(DTMIN > 0.0);

  bool ok = true;
  for (int32_t k = 1; k <= kPlateErrors; ++k) {
    if (ERRCNT[k] == 0) continue;
    ok = false;
    if (k >= 13 && k <= 24) continue;
    const char* f = "(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)";
    fio::write_fmt(kUnitPlateLog, f, {k});
    fio::write_fmt(kUnitPlateListing, f, {k});
  }
  return ok;
}

bool CHECK2() {
  for (int32_t k = 13; k <= 24; ++k) ERRCNT[k] = 0;
  NFRMAX = kFrontMin;

  // Coincident nodes: every pair at exactly the same point, found among
  // the nodes in coordinate order (k nodes at one point make k(k-1)/2
  // pairs); a coordinate that is not a number meets no other.
  {
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(std::max(NPOIN, 0)));
    for (int32_t n = 1; n <= NPOIN; ++n) {
      bool nan = false;
      for (int32_t d = 1; d <= NDIME; ++d) nan = nan || std::isnan(XYNOD(d, n));
      if (!nan) order.push_back(n);
    }
    auto less = [](int32_t a, int32_t b) {
      for (int32_t d = 1; d <= NDIME; ++d)
        if (XYNOD(d, a) != XYNOD(d, b)) return XYNOD(d, a) < XYNOD(d, b);
      return false;
    };
    std::sort(order.begin(), order.end(), less);
    int64_t pairs = 0;
    for (size_t i = 0, j = 0; i < order.size(); i = j) {
      for (j = i + 1; j < order.size() && !less(order[i], order[j]); ++j) {
      }
      const int64_t k = static_cast<int64_t>(j - i);
      pairs += k * (k - 1) / 2;
    }
    ERRCNT[13] = static_cast<int32_t>(std::min<int64_t>(pairs, INT32_MAX));
  }
  for (int32_t e = 1; e <= NELEM; ++e)
    if (ELMAT(e) < 1 || ELMAT(e) > NMATS) ++ERRCNT[14];
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t n = ELNOD(k, e);
      if (n == 0) ++ERRCNT[15];
      if (n < 0 || n > NPOIN) ++ERRCNT[16];
    }

  // First and last element of every node, and repeated entries of a node
  // within one element.
  std::vector<int32_t> first(static_cast<size_t>(NPOIN) + 1, 0), last(first.size(), 0);
  for (int32_t e = 1; e <= NELEM; ++e)
    for (int32_t k = 1; k <= NNODE; ++k) {
      const int32_t n = ELNOD(k, e);
      if (n < 1 || n > NPOIN) continue;
      bool repeated = false;
      for (int32_t j = 1; j < k; ++j) repeated = repeated || ELNOD(j, e) == n;
      if (repeated) ++ERRCNT[17];
      if (first[n] == 0) first[n] = e;
      last[n] = e;
    }

  // A node enters the front at its first element and leaves it after its
  // last: the running sum over the elements is the front width.
  std::vector<int32_t> front(static_cast<size_t>(NELEM) + 2, 0);
  const double kOff = sp(1.0e-30f);
  for (int32_t n = 1; n <= NPOIN; ++n) {
    if (first[n] == 0) {
      fio::write_fmt(kUnitPlateListing, "(/,' CHECK WHY NODE',I6,' NEVER APPEARS')", {n});
      ++ERRCNT[18];
      if (std::fabs(XYNOD(1, n)) + std::fabs(XYNOD(2, n)) > kOff) ++ERRCNT[19];
      for (int32_t i = 1; i <= NVFIX; ++i)
        if (NODF(i) == n) ++ERRCNT[20];
      continue;
    }
    front[first[n]] += NDOFN;
    if (last[n] < NELEM) front[last[n] + 1] -= NDOFN;
  }
  int32_t width = 0, sum = 0;
  for (int32_t e = 1; e <= NELEM; ++e) {
    sum += front[e];
    if (sum > width) width = sum;
  }
  fio::write_fmt(kUnitPlateListing, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)", {width});
  if (width > kFrontMin) NFRMAX = width + 1;

  for (int32_t i = 1; i <= NVFIX; ++i) {
    if (NODF(i) < 1 || NODF(i) > NPOIN) ++ERRCNT[22];
    bool held = false;
    for (int32_t d = 1; d <= NDOFN; ++d) held = held || CODF(d, i) > 0;
    if (!held) ++ERRCNT[23];
    for (int32_t j = 1; j < i; ++j)
      if (NODF(j) == NODF(i)) ++ERRCNT[24];
  }

  for (int32_t k = 13; k <= 24; ++k)
    if (ERRCNT[k] != 0)
      fio::write_fmt(kUnitPlateListing,
                     "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)",
                     {k, ERRCNT[k]});
  return !any_error(13, 24);
}

void plate_disaster() {
  fio::write_fmt(kUnitPlateListing, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)");
  std::string rec;
  while (fio::read_fixed_text(kUnitPlateModel, rec, 80))
    fio::write_fmt(kUnitPlateListing, "(5X,A)", {rec});
}

namespace {

// What a failed check means for the model, in words; the plate model is
// written by the engine from the pile-cap record, which the words name
// where it is the cause.
const char* check_words(int32_t k) {
  switch (k) {
    case 1: return "THE PLATE MODEL HAS NO NODES";
    case 2: return "THE PLATE MODEL HAS MORE NODES THAN ITS ELEMENTS USE";
    case 3: return "MORE RESTRAINED NODES THAN NODES";
    case 6: return "PLATE ELEMENTS OF OTHER THAN 4, 8 OR 9 NODES";
    case 8: return "FEWER THAN 1 PLATE MATERIAL, OR MORE THAN THE ELEMENTS";
    case 10: return "A GAUSS RULE OF OTHER THAN 1 TO 3 POINTS";
    case 13: return "NODES OF THE PLATE MESH AT THE SAME POINT: THE CAP (CAPLEN, CAPWID) IS TOO SMALL FOR ITS MESH (NXCAP, NYCAP)";
    case 14: return "A PLATE ELEMENT NAMES NO DEFINED MATERIAL";
    case 15: return "A PLATE ELEMENT WITH NODE NUMBER 0";
    case 16: return "A PLATE ELEMENT NODE NUMBER BEYOND THE NODES";
    case 17: return "A NODE REPEATED WITHIN ONE PLATE ELEMENT";
    case 18: return "A NODE THAT NO PLATE ELEMENT USES";
    case 19: return "AN UNUSED NODE AWAY FROM THE ORIGIN";
    case 20: return "A RESTRAINT ON AN UNUSED NODE";
    case 22: return "A RESTRAINT ON A NODE BEYOND THE NODES";
    case 23: return "A RESTRAINT THAT HOLDS NO DEGREE OF FREEDOM";
    case 24: return "A NODE RESTRAINED MORE THAN ONCE";
    case 25: return "A NEGATIVE COUNT IN THE PLATE MODEL";
    case 26: return "A PLATE MODEL LARGER THAN THE PLATE MODULE HOLDS (AT MOST 2500 ELEMENTS, NXCAP TIMES NYCAP)";
    case 27: return "A LOAD STEP OR SMALLEST LOAD STEP NOT ABOVE 0 (CONTROL RECORD OF THE LOAD CASE)";
    default: return "A FAULT OF THE PLATE MODEL";
  }
}

}  // namespace

std::string check_diagnosis(int32_t check) {
  std::string text, words;
  int32_t n = 0;
  for (int32_t k = 1; k <= kPlateErrors; ++k) {
    const bool mesh = k >= 13 && k <= 24;
    if (ERRCNT[k] == 0 || mesh != (check == 2)) continue;
    words += std::string(n == 0 ? "" : "; ") + check_words(k);
    text += n++ == 0 ? "" : ";";
    text += check == 2 ? fio::format_text("(' ERROR',I3,', ASSOCIATED NUMBER',I5)", {k, ERRCNT[k]})
                       : fio::format_text("(' ERROR',I3)", {k});
  }
  // format_text ends each record with a line end: keep the text on one line.
  std::string line;
  for (const char c : text)
    if (c != '\n') line += c;
  return words + " - " + (check == 2 ? "DIAGNOSIS BY CHECK2," : "DIAGNOSIS BY CHECK1,") + line;
}

}  // namespace torva
