// One element of the generated axial curves' march, settled from its bottom
// up on its own t-z curve, at the two ends of element_parts: an ordinary
// element short beside the pile's decay length (one part) and an element so
// soft beside its soil that it takes the most parts allowed (kMaxParts). The
// march of an element costs its parts times the few repetitions each part's
// middle takes to settle; the bound is the single part of the ordinary one.
// The counter ns_per_element is the time of one element.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/array.h"
#include "curves/axial/tz_curves.h"

namespace torva {
namespace {

// One t-z curve (stress in psi against movement in in), rising to 10 psi
// at 0.24 in and flat beyond; the element's middle on it.
constexpr int32_t kPoints = 6;
constexpr double kT[kPoints] = {0.0, 3.0, 6.0, 8.5, 10.0, 10.0};
constexpr double kZ[kPoints] = {0.0, 0.02, 0.06, 0.12, 0.24, 1.0};

// A 24-in pipe (perimeter 75.4 in) and a 6-in element, 1E-4 in closure as
// the march of the echo takes it; the tip pushed 0.01 in under 1 kip.
constexpr double kPerimeter = 75.4, kLength = 6.0, kTol = 1.0e-4;
constexpr double kTipMove = 0.01, kTipForce = 1000.0;
// EA of the ordinary element (a steel pipe: 36.9 in2 at 2.9E7 psi), and of
// one whose b = c h / (8 EA) makes element_parts reach its bound.
constexpr double kSteel = 36.91 * 2.9e7, kSoft = 1.0;

enum Kind { kOrdinary, kAtBound };

void BM_ElementParts(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  Array<double, 2> T{"T"}, Z{"Z"};
  Array<int32_t, 1> NPT{"NPT"};
  T.allocate(kPoints, 1);
  Z.allocate(kPoints, 1);
  NPT.allocate(1);
  NPT(1) = kPoints;
  for (int32_t p = 1; p <= kPoints; ++p) {
    T(p, 1) = kT[p - 1];
    Z(p, 1) = kZ[p - 1];
  }
  const TzSpot spot{TzSpot::kOn, 1, 0.0, 0.0};
  const double ea = kind == kOrdinary ? kSteel : kSoft;
  const int32_t parts = element_parts(tz_peak_slope_at_spot(T, Z, NPT, spot) * kPerimeter * kLength, kLength, ea);
  if (parts != (kind == kOrdinary ? 1 : kMaxParts)) {
    state.SkipWithError("the element does not take the parts it stands for");
    return;
  }
  const double hp = kLength / parts;
  auto transfer = [&](double u) { return tz_at_spot(T, Z, NPT, spot, u) * kPerimeter * hp; };
  for (auto _ : state) {
    double Pb = kTipForce, wb = kTipMove;
    if (!settle_parts(Pb, wb, hp, parts, ea, kTol, transfer)) {
      state.SkipWithError("a part did not settle");
      return;
    }
    benchmark::DoNotOptimize(Pb);
    benchmark::DoNotOptimize(wb);
  }
  state.SetLabel(kind == kOrdinary ? "ordinary, 1 part" : "at the bound, 1024 parts");
  state.counters["ns_per_element"] =
      benchmark::Counter(1.0e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ElementParts)->ArgName("kind")->Arg(kOrdinary)->Arg(kAtBound);

}  // namespace
}  // namespace torva
