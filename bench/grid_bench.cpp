// The grid generator: time of one build of its output, by the number of
// input splines (100 points each) for the spline list and the polygon mesh,
// by the segments per input and by the rows of short inputs, and by the depth
// of grids nested inside each other (one build, and one evaluation of a
// document).
#include <benchmark/benchmark.h>

#include <cmath>

#include "object/framework/gravitation.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "module_registered.h"
#include "my_standards/susi0.h"

namespace {

constexpr LONG kPointsPerSpline = 100;
constexpr LONG kOutputType = 600200;
constexpr LONG kOutputSplineList = 0;
constexpr LONG kOutputPolygonMesh = 2;

// A wavy cubic spline of 100 points along x, row `row` of the grid.
SplineObject* InputSpline(LONG row) {
  SplineObject* spline = SplineObject::Alloc(kPointsPerSpline, SPLINETYPE_CUBIC);
  if (!spline) return nullptr;
  LVector* p = spline->GetPointW();
  for (LONG i = 0; i < kPointsPerSpline; ++i) {
    p[i] = LVector(10.0 * i, 20 * std::sin(0.2 * i + 0.3 * row), 10.0 * row);
  }
  return spline;
}

constexpr LONG kPointsPerSegment = 8;

// An open cubic spline of `segments` open segments of 8 points each, row
// `row` of the grid: every segment is one pass of the build.
SplineObject* SegmentedInputSpline(LONG row, LONG segments) {
  const LONG points = segments * kPointsPerSegment;
  SplineObject* spline = SplineObject::Alloc(points, SPLINETYPE_CUBIC);
  if (!spline) return nullptr;
  if (!spline->MakeVariableTag(HOST_TAG_SEGMENT, segments) || !spline->GetSegmentW() || !spline->GetPointW()) {
    SplineObject::Free(spline);
    return nullptr;
  }
  Segment* segment = spline->GetSegmentW();
  for (LONG s = 0; s < segments; ++s) segment[s] = Segment{kPointsPerSegment, FALSE};
  LVector* p = spline->GetPointW();
  for (LONG i = 0; i < points; ++i) {
    const LONG along = i % kPointsPerSegment;
    const LONG segment_index = i / kPointsPerSegment;
    p[i] = LVector(10.0 * along, 20 * std::sin(0.2 * i + 0.3 * row), 10.0 * row + segment_index);
  }
  return spline;
}

BaseObject* NewGrid(LONG output_type) {
  BaseObject* grid = BaseObject::Alloc(Gravitation_::grid_plugin_id);
  if (grid) grid->GetDataInstance()->SetLong(kOutputType, output_type);
  return grid;
}

// An open, active document holding grids nested `depth` deep (the outer one
// with the given output type, the inner ones giving spline lists), the
// innermost over `splines` input splines.
class GridScene {
 public:
  // Inputs of `segments_per_input` segments of 8 points each when it is
  // given, otherwise of one segment of 100 points.
  GridScene(LONG splines, LONG output_type, int depth, LONG segments_per_input = 0) {
    BaseDocument* doc = ModuleRegistered() ? BaseDocument::Alloc() : nullptr;
    if (!doc) return;
    doc_ = doc;
    hostctl::OpenDocument(doc);
    hostctl::SetActiveDocument(doc);
    BaseObject* parent = nullptr;
    for (int level = 0; level < depth; ++level) {
      BaseObject* grid = NewGrid(level == 0 ? output_type : kOutputSplineList);
      if (!grid) return;
      doc->InsertObject(grid, parent, nullptr);
      if (!outer_) outer_ = grid;
      parent = grid;
    }
    for (LONG row = 0; row < splines; ++row) {
      SplineObject* spline =
          segments_per_input > 0 ? SegmentedInputSpline(row, segments_per_input) : InputSpline(row);
      if (!spline) return;
      spline->InsertUnderLast(parent);
    }
    ok_ = outer_ != nullptr;
  }
  ~GridScene() {
    hostctl::CloseAllDocuments();
    TSplineObjectHandlerList::free_pool();
  }
  GridScene(const GridScene&) = delete;
  GridScene& operator=(const GridScene&) = delete;

  bool ok() const { return ok_; }
  // One build of the outer grid's output, freed again.
  void Build() const {
    auto* data = static_cast<Gravitation_*>(outer_->GetNodeData());
    BaseObject* output = data->Obvious_GetVirtualObjects_A_II(outer_, nullptr);
    benchmark::DoNotOptimize(output);
    BaseObject::Free(output);
  }
  // One evaluation of the whole document, as the host program runs it.
  void Evaluate() const { doc_->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0); }

 private:
  BaseDocument* doc_ = nullptr;
  BaseObject* outer_ = nullptr;
  bool ok_ = false;
};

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
