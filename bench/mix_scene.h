// A mixing generator in no document over two children of `segments` straight
// open segments each, for the benchmarks.
#pragma once

#include "contour_scene.h"
#include "object/generators/mix/splimix.h"

class MixScene : public ContourScene<MixSpline_EXPeriment> {
 public:
  explicit MixScene(LONG segments) {
    for (Real y : {0.0, 60.0}) {
      SplineObject* child = op() ? Rungs(segments, y) : nullptr;
      if (!child) return;
      child->InsertUnderLast(op());
    }
    SetOk();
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
};
