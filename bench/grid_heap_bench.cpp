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

// peak_bytes_per_point: the build's heap peak over the input points;
// module_peak_bytes_per_point: the part of it the module allocates itself,
// through the host table (the rest is the host's: the splines the module
// asks for, their length data);
// scene_bytes_per_point: what the scene itself holds, for scale.
void ReportPeakPerPoint(benchmark::State& state, LONG rows, LONG segments) {
  const std::size_t before_scene = counting_heap::LiveBytes();
  const GridScene scene(rows, kOutputSplineList, 1, segments);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  // The first build also makes the pool and the host's tables, which later
  // builds reuse.
  scene.Build();
  const std::size_t before_build = counting_heap::LiveBytes();
  const std::int64_t module_before_build = hostctl::GetAllocStats().live_bytes;
  std::size_t peak = 0;
  std::int64_t module_peak = 0;
  for (auto _ : state) {
    counting_heap::ResetPeak();
    hostctl::ResetPeakLiveBytes();
    scene.Build();
    peak = std::max(peak, counting_heap::PeakBytes() - before_build);
    module_peak = std::max(module_peak, hostctl::GetAllocStats().peak_live_bytes - module_before_build);
  }
  state.counters["peak_bytes_per_point"] = static_cast<double>(peak) / scene.input_points();
  state.counters["module_peak_bytes_per_point"] = static_cast<double>(module_peak) / scene.input_points();
  state.counters["scene_bytes_per_point"] = static_cast<double>(before_build - before_scene) / scene.input_points();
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
