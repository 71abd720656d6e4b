// Geometry of one spline segment by natural parameter (its rule is stated in
// hostsdk/hs_spline.h): the host's point and tangent evaluation and its
// default tangents, as pure functions over arrays.
//
// Linear segments are straight between their points; Bezier segments are the
// cubic Bezier curves through each point pair with the stored tangents as
// handles (point + right tangent, next point + left tangent). The cubic, Akima
// and B-spline types share one interpolating cubic whose handles come from the
// neighbouring points (a third of half the chord across each point), which is
// also what SetDefaultCoeff stores as their tangents.
#pragma once

#include <algorithm>
#include <cmath>

#include "hostsdk/hs_spline.h"

namespace hostimpl {

struct SegmentView {
  const LVector* points = nullptr;   // the segment's first point
  const Tangent* tangents = nullptr; // parallel to points; null when the spline has none
  LONG count = 0;
  bool closed = false;
  LONG type = SPLINETYPE_LINEAR;
};

// Intervals of the segment by the rule above: 0 for fewer than 2 points.
inline LONG IntervalCount(const SegmentView& s) {
  if (s.count < 2) return 0;
  return s.closed ? s.count : s.count - 1;
}

// Point at natural parameter t; the only point of a one-point segment; zero
// for an empty one.
LVector SegmentPoint(const SegmentView& s, Real t);

// Derivative of the point with respect to the natural parameter; zero for
// fewer than 2 points and wherever the segment does not move.
LVector SegmentTangent(const SegmentView& s, Real t);

// Point at local position u in 0..1 of interval i (no clamping of i).
LVector IntervalPoint(const SegmentView& s, LONG i, Real u);

// The curve of one interval, resolved once so that many points on it cost
// only the evaluation: its ends a and d and, unless it is straight, the
// handles' ends b and c of its cubic Bezier form.
struct IntervalCurve {
  LVector a, b, c, d;
  bool straight = true;
  // The point at local position u, exactly as IntervalPoint answers it.
  LVector At(Real u) const {
    if (straight) return a + (d - a) * u;
    const Real v = 1.0 - u;
    return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
  }
};
IntervalCurve CurveOfInterval(const SegmentView& s, LONG i);

// Where natural parameter t (clamped to 0..1, NaN as 0) lies on a segment of
// at least 2 points: its interval and the local position u in it.
struct IntervalLocation {
  LONG interval;
  Real u;
};
// Inline, as walks along a segment locate every point.
inline IntervalLocation LocateInterval(const SegmentView& s, Real t) {
  const LONG intervals = IntervalCount(s);
  const Real x = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0) * intervals;
  const LONG i = std::min(static_cast<LONG>(x), intervals - 1);
  return {i, x - i};
}

// The tangents SetDefaultCoeff stores for a segment of `type`: zero for linear
// segments, the interpolating cubic's handles for every other type.
void DefaultTangents(const LVector* points, LONG count, bool closed, LONG type, Tangent* out);

}  // namespace hostimpl
