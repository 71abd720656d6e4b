// A helix generator in no document over a linear path of `segments` open
// segments, each four points up +Z beside the one before (49 helix points per
// segment), for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "module_registered.h"
#include "object/generators/helix/Hel_X.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class HelixScene {
 public:
  explicit HelixScene(LONG segments) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(Hel_X_EXPeriment::plugin_id) : nullptr;
    SplineObject* path = op_ ? SegmentedPath(segments) : nullptr;
    if (path) path->InsertUnderLast(op_);
    ok_ = path != nullptr;
  }
  ~HelixScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  HelixScene(const HelixScene&) = delete;
  HelixScene& operator=(const HelixScene&) = delete;

  bool ok() const { return ok_; }
  void Evaluate() const {
    SplineObject* out = Build();
    SplineObject::Free(out);
  }
  // Points of one evaluation's output.
  LONG OutputPoints() const {
    SplineObject* out = Build();
    const LONG points = out ? out->GetPointCount() : 0;
    SplineObject::Free(out);
    return points;
  }

 private:
  static constexpr LONG kPointsPerSegment = 4;

  static SplineObject* SegmentedPath(LONG segments) {
    const LONG points = segments * kPointsPerSegment;
    SplineObject* path = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
    if (!path || !path->ResizeObject(points, segments)) {
      SplineObject::Free(path);
      return nullptr;
    }
    for (LONG s = 0; s < segments; ++s) path->GetSegmentW()[s] = Segment{kPointsPerSegment, FALSE};
    LVector* p = path->GetPointW();
    for (LONG i = 0; i < points; ++i) {
      p[i] = LVector(100.0 * (i / kPointsPerSegment), 0, 100.0 * (i % kPointsPerSegment));
    }
    return path;
  }
  SplineObject* Build() const {
    SplineObject* out = static_cast<Hel_X_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0, nullptr);
    benchmark::DoNotOptimize(out);
    return out;
  }

  BaseObject* op_ = nullptr;
  bool ok_ = false;
};
