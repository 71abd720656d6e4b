// The grid generator's memory: the most heap a build holds at once beyond
// what its scene holds already, per input point, by rows of short inputs and
// by segments per input. Host and module allocations both count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "counting_heap.h"
#include "grid_scene.h"
#include "hostctl/host.h"

namespace {

using grid_bench::GridScene;
using grid_bench::kOutputSplineList;

// A build's heap peak above what was live before it: the whole heap's and
// the module's own part (what it allocates through the host table; the rest
// is the host's: the splines the module asks for, their length data, the
// state the host keeps for each input it evaluates).
struct BuildPeak {
  std::size_t bytes = 0;
  std::int64_t module_bytes = 0;
};

BuildPeak PeakOfBuild(const GridScene& scene) {
  const std::size_t before = counting_heap::LiveBytes();
  const std::int64_t module_before = hostctl::GetAllocStats().live_bytes;
  counting_heap::ResetPeak();
  hostctl::ResetPeakLiveBytes();
  scene.Build();
  return {counting_heap::PeakBytes() - before, hostctl::GetAllocStats().peak_live_bytes - module_before};
}

// first_peak_bytes_per_point: the first build of a new scene over the input
// points (it also makes what the scene keeps for later builds, such as the
// pool's blocks and the host's state of every input);
// peak_bytes_per_point, module_peak_bytes_per_point: the builds after it;
// scene_bytes_per_point: what the scene itself holds, for scale.
void ReportPeakPerPoint(benchmark::State& state, LONG rows, LONG segments) {
  const std::size_t before_scene = counting_heap::LiveBytes();
  const GridScene scene(rows, kOutputSplineList, 1, segments);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  const std::size_t scene_bytes = counting_heap::LiveBytes() - before_scene;
  const BuildPeak first = PeakOfBuild(scene);
  BuildPeak repeated;
  for (auto _ : state) {
    const BuildPeak peak = PeakOfBuild(scene);
    repeated.bytes = std::max(repeated.bytes, peak.bytes);
    repeated.module_bytes = std::max(repeated.module_bytes, peak.module_bytes);
  }
  const double points = scene.input_points();
  state.counters["first_peak_bytes_per_point"] = static_cast<double>(first.bytes) / points;
  state.counters["peak_bytes_per_point"] = static_cast<double>(repeated.bytes) / points;
  state.counters["module_peak_bytes_per_point"] = static_cast<double>(repeated.module_bytes) / points;
  state.counters["scene_bytes_per_point"] = static_cast<double>(scene_bytes) / points;
}

// Rows of one segment of 8 points each.
void BM_GridPeakHeapByRows(benchmark::State& state) {
  ReportPeakPerPoint(state, static_cast<LONG>(state.range(0)), 1);
}
BENCHMARK(BM_GridPeakHeapByRows)->Arg(3000)->Arg(30000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// Three rows of inputs with a growing number of segments of 8 points.
void BM_GridPeakHeapBySegments(benchmark::State& state) {
  ReportPeakPerPoint(state, 3, static_cast<LONG>(state.range(0)));
}
BENCHMARK(BM_GridPeakHeapBySegments)->Arg(8)->Arg(128)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
