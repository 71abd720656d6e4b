// The helix generator: time of one evaluation over a path of Q segments of
// four points each (49 helix points per segment), against Q = 1 in the same
// run. The counter `exponent` is log(ratio) / log(Q): about 1 when the time
// grows linearly with the segments, 2 when it grows with their square.
#include <benchmark/benchmark.h>

#include <cmath>

#include "helix_scene.h"
#include "interleaved_ratio.h"

namespace {

void BM_HelixBySegments(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  HelixScene one(1);
  HelixScene many(segments);
  if (!one.ok() || !many.ok()) {
    state.SkipWithError("the helix scene could not be made");
    return;
  }
  auto baseline = [&one] { one.Evaluate(); };
  auto measured = [&many] { many.Evaluate(); };
  const int batch = segments >= 100 ? 2 : 64;
  ReportInterleavedRatio(state, baseline, measured, "q1_ns", "q_ns", batch);
  if (segments > 1) state.counters["exponent"] = std::log(state.counters["ratio"]) / std::log(double(segments));
}
BENCHMARK(BM_HelixBySegments)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
