// The tween's point morph against a plain lerp loop over the same arrays, in
// turns in the same run: the ratio says what the parabolas through the
// neighbouring inputs cost over a straight blend, per point count and mode.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "interleaved_ratio.h"
#include "object/generators/tween/tween_morph.h"

namespace {

// Four inputs' point arrays and the output array, all of n points.
struct MorphArrays {
  explicit MorphArrays(LONG n) : prev(Make(n, 0)), p1(Make(n, 1)), p2(Make(n, 2)), next(Make(n, 3)), out(n) {}
  static std::vector<LVector> Make(LONG n, int input) {
    std::vector<LVector> points(static_cast<size_t>(n));
    for (LONG i = 0; i < n; ++i) points[static_cast<size_t>(i)] = LVector(i, input * std::sin(i * 0.01), input);
    return points;
  }
  std::vector<LVector> prev, p1, p2, next, out;
};

void PlainLerp(LONG n, Real x, LVector* dst, const LVector* a, const LVector* b) {
  for (LONG i = 0; i < n; ++i) dst[i] = a[i] * (1 - x) + b[i] * x;
}

void BM_PointMorphAgainstLerp(benchmark::State& state) {
  const auto n = static_cast<LONG>(state.range(0));
  const auto mode = static_cast<LONG>(state.range(1));
  MorphArrays arrays(n);
  const Real x = 0.37;
  auto lerp = [&] {
    PlainLerp(n, x, arrays.out.data(), arrays.p1.data(), arrays.p2.data());
    benchmark::DoNotOptimize(arrays.out.data());
  };
  auto morph = [&] {
    handle_point_morph(n, x, arrays.out.data(), arrays.prev.data(), arrays.p1.data(), arrays.p2.data(),
                       arrays.next.data(), mode, 1);
    benchmark::DoNotOptimize(arrays.out.data());
  };
  ReportInterleavedRatio(state, lerp, morph, "lerp_ns", "morph_ns", n > 10000 ? 4 : 256);
  state.counters["points"] = static_cast<double>(n);
}

BENCHMARK(BM_PointMorphAgainstLerp)
    ->ArgNames({"points", "mode"})
    ->Args({1000, point_morph_linear})
    ->Args({1000, point_morph_both})
    ->Args({100000, point_morph_linear})
    ->Args({100000, point_morph_both});

}  // namespace
