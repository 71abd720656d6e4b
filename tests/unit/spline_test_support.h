// Splines for module tests, and a guard that gives every test an empty spline
// pool and a stand-in host without injected failures.
#pragma once

#include <cstdint>
#include <vector>

#include "gravitation_splinehandler.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/spline.h"

namespace spline_test {

// A new spline through `points` with one run (no segment records), in no document.
inline SplineObject* MakeSpline(const std::vector<LVector>& points, SPLINETYPE type = SPLINETYPE_LINEAR,
                                bool closed = false) {
  SplineObject* spline = SplineObject::Alloc(static_cast<LONG>(points.size()), type);
  if (!spline) return nullptr;
  std::copy(points.begin(), points.end(), spline->GetPointW());
  spline->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
  return spline;
}

// A spline with one segment record per entry of `segments`.
inline SplineObject* MakeSegmented(const std::vector<LVector>& points, const std::vector<Segment>& segments) {
  SplineObject* spline = MakeSpline(points);
  if (!spline || !spline->ResizeObject(static_cast<LONG>(points.size()), static_cast<LONG>(segments.size()))) {
    SplineObject::Free(spline);
    return nullptr;
  }
  std::copy(segments.begin(), segments.end(), spline->GetSegmentW());
  return spline;
}

inline std::int64_t LiveSplines() { return hostctl::LiveNodes(HOST_OBJECT_SPLINE); }

class SplinePoolGuard {
 public:
  SplinePoolGuard() { Reset(); }
  ~SplinePoolGuard() { Reset(); }
  SplinePoolGuard(const SplinePoolGuard&) = delete;
  SplinePoolGuard& operator=(const SplinePoolGuard&) = delete;

 private:
  static void Reset() {
    TSplineObjectHandlerList::free_pool();
    hostctl::ClearSplineFailures();
    hostctl::SetSplineControlLibraryInstalled(true);
    hostctl::ClearAllocationFailures();
  }
};

}  // namespace spline_test
