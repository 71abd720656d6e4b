/*
 * Checks a spline result for values that are not finite numbers and replaces an unusable one:
 * finite_spline_or_empty asks spline_is_finite, then frees the rejected result before allocating
 * an empty spline in its place.
 */
#include "my_standards/scene/susi0_emptyresult.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "hostsdk/hs_tag.h"
#include "my_standards/math/susi0_geometry.h"

namespace {

bool tangent_is_finite(const Tangent& t) { return vector_is_finite(t.vl) && vector_is_finite(t.vr); }

}  // namespace

bool spline_is_finite(const SplineObject* spline) {
  // A null spline or one with no points has nothing to test and counts as finite.
  if (!spline || spline->GetPointCount() <= 0) return true;
  const auto count = static_cast<std::size_t>(spline->GetPointCount());
  const LVector* points = spline->GetPointR();
  if (points && !std::ranges::all_of(std::span(points, count), vector_is_finite)) return false;
  // Tangents are kept one per point.
  const Tangent* tangents = spline->GetTangentR();
  return !tangents || std::ranges::all_of(std::span(tangents, count), tangent_is_finite);
}

SplineObject* finite_spline_or_empty(SplineObject* result) {
  if (spline_is_finite(result)) return result;
  SplineObject::Free(result);
  return empty_spline_object();
}
