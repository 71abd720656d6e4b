// The grid generator: time of one build of its output, by the number of
// input splines (100 points each) for the spline list and the polygon mesh,
// by the segments per input and by the rows of short inputs, and by the depth
// of grids nested inside each other (one build, and one evaluation of a
// document).
#include <benchmark/benchmark.h>

#include "grid_scene.h"
#include "interleaved_ratio.h"

namespace {

using grid_bench::GridScene;
using grid_bench::kOutputPolygonMesh;
using grid_bench::kOutputSplineList;

template <LONG output_type>
void BM_GridBySplineCount(benchmark::State& state) {
  const auto splines = static_cast<LONG>(state.range(0));
  GridScene scene(splines, output_type, 1);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  for (auto _ : state) scene.Build();
  state.SetComplexityN(splines);
}
BENCHMARK_TEMPLATE(BM_GridBySplineCount, kOutputSplineList)->Arg(3)->Arg(30)->Arg(300)->Complexity();
BENCHMARK_TEMPLATE(BM_GridBySplineCount, kOutputPolygonMesh)->Arg(3)->Arg(30)->Arg(300)->Complexity();

// Three rows of inputs with a growing number of segments: one pass per
// segment, each pass working on one segment of every input.
void BM_GridBySegmentsPerInput(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  GridScene scene(3, kOutputSplineList, 1, segments);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  for (auto _ : state) scene.Build();
  state.SetComplexityN(segments);
}
BENCHMARK(BM_GridBySegmentsPerInput)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Complexity()->Unit(benchmark::kMicrosecond);

// A growing number of rows, each one segment of 8 points. The first build of
// a large grid also grows the heap; a few seconds of builds keep that from
// being all the measure shows.
void BM_GridByRows(benchmark::State& state) {
  const auto rows = static_cast<LONG>(state.range(0));
  GridScene scene(rows, kOutputSplineList, 1, 1);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  for (auto _ : state) scene.Build();
  state.SetComplexityN(rows);
}
BENCHMARK(BM_GridByRows)
    ->Arg(3)
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(100000)
    ->MinTime(3.0)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// Growth of a build between two sizes, fitted in one run: each scene is
// built once before the timing, so the heap has grown to what a build needs
// and only the builds themselves are compared.
void ReportGridGrowth(benchmark::State& state, const GridScene& small, const GridScene& large, double small_n,
                      double large_n) {
  if (!small.ok() || !large.ok()) {
    state.SkipWithError("the grid scenes could not be made");
    return;
  }
  small.Build();
  large.Build();
  ReportGrowthExponent(state, [&] { small.Build(); }, [&] { large.Build(); }, small_n, large_n);
}

// Rows of one segment of 8 points each: 30 000 against 100 000.
void BM_GridRowsGrowth(benchmark::State& state) {
  constexpr LONG kFewRows = 30000, kManyRows = 100000;
  const GridScene few(kFewRows, kOutputSplineList, 1, 1);
  const GridScene many(kManyRows, kOutputSplineList, 1, 1);
  ReportGridGrowth(state, few, many, kFewRows, kManyRows);
}
BENCHMARK(BM_GridRowsGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

// Three rows of inputs of 8 against 128 segments.
void BM_GridSegmentsGrowth(benchmark::State& state) {
  constexpr LONG kFewSegments = 8, kManySegments = 128;
  const GridScene few(3, kOutputSplineList, 1, kFewSegments);
  const GridScene many(3, kOutputSplineList, 1, kManySegments);
  ReportGridGrowth(state, few, many, kFewSegments, kManySegments);
}
BENCHMARK(BM_GridSegmentsGrowth)->Unit(benchmark::kMillisecond);

void BM_NestedGrid(benchmark::State& state) {
  const auto depth = static_cast<int>(state.range(0));
  GridScene scene(3, kOutputSplineList, depth);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  for (auto _ : state) scene.Build();
}
BENCHMARK(BM_NestedGrid)->DenseRange(1, 3);

// Nested grids in a document evaluated by the host: each nested grid is built
// once per evaluation, so the cost grows linearly with the depth.
void BM_NestedGridDocument(benchmark::State& state) {
  const auto depth = static_cast<int>(state.range(0));
  GridScene scene(3, kOutputSplineList, depth);
  if (!scene.ok()) {
    state.SkipWithError("the grid scene could not be made");
    return;
  }
  for (auto _ : state) scene.Evaluate();
  state.SetComplexityN(depth);
}
BENCHMARK(BM_NestedGridDocument)->Arg(10)->Arg(100)->Arg(300)->Complexity();

}  // namespace
