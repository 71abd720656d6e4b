/*
 * Two handles read alike when they share one spline, or when counts, interpolation, closure,
 * closed word and world matrix match and the point, segment and tangent arrays agree byte for
 * byte.
 */
#include "object/generators/branch/branch_spline_alike.h"

#include <cstring>

namespace {

template <typename T>
bool same_items(const T* a, const T* b, LONG count) {
  // A null array equals only another null array; otherwise count items are compared bytewise, so
  // 0.0 and -0.0 differ.
  if (!a || !b) return a == b;
  return std::memcmp(a, b, sizeof(T) * static_cast<std::size_t>(count)) == 0;
}

}  // namespace

bool splines_read_alike(TSplineObjectHandler& a, TSplineObjectHandler& b) {
  SplineObject* sa = a.get_spline();
  SplineObject* sb = b.get_spline();
  if (!sa || !sb) return false;
  if (sa == sb) return true;
  const LONG points = sa->GetPointCount();
  const LONG segments = sa->GetSegmentCount();
  return points == sb->GetPointCount() && segments == sb->GetSegmentCount() &&
         sa->GetInterpolationType() == sb->GetInterpolationType() && sa->IsClosed() == sb->IsClosed() &&
         a.closed_word == b.closed_word && a.GetMg() == b.GetMg() &&
         same_items(sa->GetPointR(), sb->GetPointR(), points) &&
         same_items(sa->GetSegmentR(), sb->GetSegmentR(), segments) &&
         same_items(sa->GetTangentR(), sb->GetTangentR(), points);
}
