// A helix generator in no document over a linear path of `segments` open
// segments, each four points up +Z beside the one before (49 helix points per
// segment), for the benchmarks.
#pragma once

#include "contour_scene.h"
#include "object/generators/helix/Hel_X.h"

class HelixScene : public ContourScene<Hel_X_EXPeriment> {
 public:
  explicit HelixScene(LONG segments) {
    SplineObject* path = op() ? SegmentedPath(segments) : nullptr;
    if (!path) return;
    path->InsertUnderLast(op());
    SetOk();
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
};
