// The mixing generator.
//
// BM_MixBySegments: time of one evaluation over two children of S straight
// segments each, against S = 1 in the same run. The counter `exponent` is
// log(ratio) / log(S): about 1 when the time grows linearly with the
// segments, 2 when it grows with their square (a list walked from its head
// for every segment).
//
// BM_MixPerPointAgainst: the mixing generator's time per output point against
// the helix's and the chaining generator's (one segment per input), timed in
// turns over outputs of about 7000 points each. `mix_ns_per_point` and `other_ns_per_point` are the
// two times per point, `per_point_ratio` the first over the second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "chain_scene.h"
#include "helix_scene.h"
#include "interleaved_ratio.h"
#include "mix_scene.h"

namespace {

void BM_MixBySegments(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  MixScene one(1);
  MixScene many(segments);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the mixing scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  const int batch = segments >= 100 ? 2 : 64;
  ReportInterleavedRatio(state, baseline, measured, "s1_ns", "s_ns", batch);
  if (segments > 1) state.counters["exponent"] = std::log(state.counters["ratio"]) / std::log(double(segments));
}
BENCHMARK(BM_MixBySegments)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Mixing over 1000 segments (7000 points) timed in turns with `other`.
template <typename Other>
void ReportPerPointRatio(benchmark::State& state, const Other& other) {
  const MixScene mix(1000);
  if (!mix.ok() || !other.ok()) {
    state.SkipWithError("a scene could not be made");
    return;
  }
  const double mix_points = mix.OutputPoints();
  const double other_points = other.OutputPoints();
  if (mix_points < 1 || other_points < 1) {
    state.SkipWithError("a scene gave no points");
    return;
  }
  auto baseline = [&other] { other.Evaluate(); };
  auto measured = [&mix] { mix.Evaluate(); };
  ReportInterleavedRatio(state, baseline, measured, "other_ns", "mix_ns", 4);
  const double mix_per_point = state.counters["mix_ns"] / mix_points;
  const double other_per_point = state.counters["other_ns"] / other_points;
  state.counters["mix_ns_per_point"] = mix_per_point;
  state.counters["other_ns_per_point"] = other_per_point;
  state.counters["per_point_ratio"] = mix_per_point / other_per_point;
}

void BM_MixPerPointAgainstHelix(benchmark::State& state) { ReportPerPointRatio(state, HelixScene(143)); }
BENCHMARK(BM_MixPerPointAgainstHelix)->Unit(benchmark::kMillisecond);

void BM_MixPerPointAgainstChain(benchmark::State& state) {
  ChainScene chain(875, false);
  if (chain.ok()) chain.KeepOneSegmentPerInput();
  ReportPerPointRatio(state, chain);
}
BENCHMARK(BM_MixPerPointAgainstChain)->Unit(benchmark::kMillisecond);

}  // namespace
