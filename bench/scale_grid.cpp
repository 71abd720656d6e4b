// The grid generator's scene scaled by rows (inputs of one 8-point segment)
// and by segments (three inputs of 8-point segments each), output as a spline
// list: its polygon mesh keeps the U and V counts of the settings (3 by 3
// points) whatever the inputs, so only the list grows with them.
#include "grid_scene.h"
#include "scene_scaler.h"

namespace {

BaseDocument* GridOf(LONG rows, LONG segments) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* grid = doc ? grid_bench::NewGrid(grid_bench::kOutputSplineList) : nullptr;
  if (!grid) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->InsertObject(grid, nullptr, nullptr);
  for (LONG row = 0; row < rows; ++row) {
    SplineObject* spline = grid_bench::SegmentedInputSpline(row, segments);
    if (!spline) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    spline->InsertUnderLast(grid);
  }
  return doc;
}

BaseDocument* GridByRows(LONG rows) { return GridOf(rows, 1); }
BaseDocument* GridBySegments(LONG segments) { return GridOf(3, segments); }

void ScaleGrid(benchmark::State& state, BaseDocument* (*make)(LONG), const std::vector<LONG>& sizes) {
  scene_scaler::RunScale(state, {make}, sizes);
}
BENCHMARK_CAPTURE(ScaleGrid, rows, GridByRows, std::vector<LONG>{250, 500, 1000, 2000, 4000})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleGrid, segments, GridBySegments, std::vector<LONG>{250, 500, 1000, 2000, 4000})
    ->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
