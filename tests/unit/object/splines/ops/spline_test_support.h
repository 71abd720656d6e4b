// Splines for module tests, and a guard that gives every test an empty spline
// pool and a stand-in host without injected failures.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "object/splines/pool/gravitation_splinehandler.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/spline.h"

// Readable failure messages for segment records.
inline void PrintTo(const Segment& s, std::ostream* os) { *os << "{" << s.cnt << (s.closed ? ", closed}" : ", open}"); }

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

// Pool entries that hold a spline right now.
inline LONG BoundEntries() {
  LONG bound = 0;
  for (TSplineObjectHandlerList* block = firstTSplineObjectHandlerList; block; block = block->next) {
    for (const TSplineObjectHandlerEntry& entry : block->entries) bound += entry.spline ? 1 : 0;
  }
  return bound;
}

// What an operation must give back once its results are gone: the live
// splines and bound pool entries it found.
class PoolBalance {
 public:
  PoolBalance() : splines_(LiveSplines()), entries_(BoundEntries()) {}
  std::int64_t SplinesAdded() const { return LiveSplines() - splines_; }
  LONG EntriesAdded() const { return BoundEntries() - entries_; }

 private:
  std::int64_t splines_;
  LONG entries_;
};

// The points of a spline, for comparing.
inline std::vector<LVector> PointsOf(const SplineObject* spline) {
  if (!spline || spline->GetPointCount() == 0) return {};
  return {spline->GetPointR(), spline->GetPointR() + spline->GetPointCount()};
}

// The points of one segment (one run) of a spline; a spline without segment
// records is one run; a segment it does not have has no points.
inline std::vector<LVector> SegmentPoints(const SplineObject* spline, LONG segment) {
  const Segment* records = spline->GetSegmentR();
  const LONG count = spline->GetSegmentCount();
  if (count == 0) return segment == 0 ? PointsOf(spline) : std::vector<LVector>{};
  if (segment < 0 || segment >= count) return {};
  LONG first = 0;
  for (LONG s = 0; s < segment; ++s) first += records[s].cnt;
  return {spline->GetPointR() + first, spline->GetPointR() + first + records[segment].cnt};
}

// Whether two points lie within `tolerance` of each other.
inline bool Near(const LVector& a, const LVector& b, Real tolerance = 1e-6) {
  return (a - b).GetLength() <= tolerance;
}

// The segment records of a spline, for comparing.
inline std::vector<Segment> SegmentsOf(const SplineObject* spline) {
  if (!spline || spline->GetSegmentCount() == 0) return {};
  return {spline->GetSegmentR(), spline->GetSegmentR() + spline->GetSegmentCount()};
}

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
