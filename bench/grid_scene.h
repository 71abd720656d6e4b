// A document of grid generators over generated input splines, for the grid
// benchmarks: the module registered as a started module has it, the inputs
// made row by row, one build of the outer grid's output at a time.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>

#include "object/framework/gravitation.h"
#include "object/module/gravitation_register.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "module_registered.h"
#include "my_standards/susi0.h"

namespace grid_bench {

constexpr LONG kPointsPerSpline = 100;
constexpr LONG kOutputType = 600200;
constexpr LONG kOutputSplineList = 0;
constexpr LONG kOutputPolygonMesh = 2;

// A wavy cubic spline of 100 points along x, row `row` of the grid.
inline SplineObject* InputSpline(LONG row) {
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
inline SplineObject* SegmentedInputSpline(LONG row, LONG segments) {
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

inline BaseObject* NewGrid(LONG output_type) {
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
  GridScene(LONG splines, LONG output_type, int depth, LONG segments_per_input = 0)
      : input_points_(static_cast<double>(splines) *
                      (segments_per_input > 0 ? segments_per_input * kPointsPerSegment : kPointsPerSpline)) {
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
  // The points of all input splines together.
  double input_points() const { return input_points_; }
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
  double input_points_ = 0;
};

}  // namespace grid_bench
