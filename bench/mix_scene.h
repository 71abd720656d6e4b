// A mixing generator in no document over two children of `segments` straight
// open segments each, for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "module_registered.h"
#include "object/generators/mix/splimix.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class MixScene {
 public:
  explicit MixScene(LONG segments) {
    op_ = ModuleRegistered() ? BaseObject::Alloc(MixSpline_EXPeriment::plugin_id) : nullptr;
    for (Real y : {0.0, 60.0}) {
      SplineObject* child = op_ ? Rungs(segments, y) : nullptr;
      if (!child) return;
      child->InsertUnderLast(op_);
    }
    ok_ = true;
  }
  ~MixScene() {
    BaseObject::Free(op_);
    TSplineObjectHandlerList::free_pool();
  }
  MixScene(const MixScene&) = delete;
  MixScene& operator=(const MixScene&) = delete;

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
  // A linear spline of `segments` open two-point segments at height y, each
  // beside the one before.
  static SplineObject* Rungs(LONG segments, Real y) {
    const LONG points = 2 * segments;
    SplineObject* spline = SplineObject::Alloc(points, SPLINETYPE_LINEAR);
    if (!spline || !spline->ResizeObject(points, segments)) {
      SplineObject::Free(spline);
      return nullptr;
    }
    LVector* p = spline->GetPointW();
    for (LONG s = 0; s < segments; ++s) {
      spline->GetSegmentW()[s] = Segment{2, FALSE};
      p[2 * s] = LVector(0, y, 10.0 * s);
      p[2 * s + 1] = LVector(60, y, 10.0 * s);
    }
    return spline;
  }
  SplineObject* Build() const {
    SplineObject* out = static_cast<MixSpline_EXPeriment*>(op_->GetNodeData())->GetContour(op_, nullptr, 0, nullptr);
    benchmark::DoNotOptimize(out);
    return out;
  }

  BaseObject* op_ = nullptr;
  bool ok_ = false;
};
