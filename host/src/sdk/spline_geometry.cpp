/*
 * Evaluates one spline segment, given as a SegmentView, by its natural parameter. CurveOfInterval
 * turns interval i into a cubic Bezier: its two ends, plus handles taken from the stored tangents
 * for Bezier segments or from CubicSlope over the neighbouring points for the other curved types.
 * SegmentPoint and SegmentTangent first find the interval with LocateInterval. DefaultTangents
 * writes the same handles that the cubic types derive.
 */
#include "spline_geometry.h"

#include <algorithm>
#include <cmath>

namespace hostimpl {
namespace {

// Remainder kept in 0..n-1 even for negative i: Wrap(-1, 5) gives (-1 + 5) % 5 = 4.
LONG Wrap(LONG i, LONG n) { return ((i % n) + n) % n; }

// Half the chord across point i: the interpolating cubic's slope per interval.
inline LVector CubicSlope(const LVector* p, LONG n, bool closed, LONG i) {
  // An open segment needs at least 2 points here. A closed segment of 2 points has the same
  // neighbour on both sides, so its slope is zero.
  if (closed) return (p[Wrap(i + 1, n)] - p[Wrap(i - 1, n)]) * 0.5;
  // The ends of an open segment take the one-sided chord, without halving it.
  if (i == 0) return p[1] - p[0];
  if (i == n - 1) return p[n - 1] - p[n - 2];
  return (p[i + 1] - p[i - 1]) * 0.5;
}

struct Handles {
  LVector right;  // leaving the interval's first point
  LVector left;   // arriving at its second point
};

inline Handles IntervalHandles(const SegmentView& s, LONG i, LONG j) {
  switch (s.type) {
    case SPLINETYPE_LINEAR:
      return {};
    case SPLINETYPE_BEZIER:
      // A Bezier segment without tangents gets zero handles, so b = a and c = d.
      if (!s.tangents) return {};
      return {s.tangents[i].vr, s.tangents[j].vl};
    default:
      // A third of the slope makes the Bezier end derivative, 3(b - a), equal to the slope itself.
      return {CubicSlope(s.points, s.count, s.closed, i) / 3.0,
              -CubicSlope(s.points, s.count, s.closed, j) / 3.0};
  }
}

}  // namespace

IntervalCurve CurveOfInterval(const SegmentView& s, LONG i) {
  // The interval's end wraps to the first point only on the closing interval;
  // a comparison, where a remainder would cost a division per interval.
  const LONG j = i + 1 == s.count ? 0 : i + 1;
  IntervalCurve curve;
  curve.a = s.points[i];
  curve.d = s.points[j];
  if (s.type == SPLINETYPE_LINEAR) return curve;
  const Handles h = IntervalHandles(s, i, j);
  curve.b = curve.a + h.right;
  curve.c = curve.d + h.left;
  curve.straight = false;
  return curve;
}

LVector IntervalPoint(const SegmentView& s, LONG i, Real u) { return CurveOfInterval(s, i).At(u); }

LVector SegmentPoint(const SegmentView& s, Real t) {
  if (s.count < 1) return {};
  if (s.count == 1) return s.points[0];
  const IntervalLocation at = LocateInterval(s, t);
  return IntervalPoint(s, at.interval, at.u);
}

LVector SegmentTangent(const SegmentView& s, Real t) {
  if (s.count < 2) return {};
  const IntervalLocation at = LocateInterval(s, t);
  const LONG i = at.interval;
  const LONG j = (i + 1) % s.count;
  const LVector& a = s.points[i];
  const LVector& d = s.points[j];
  const Real intervals = IntervalCount(s);
  // Natural t spans all intervals, so du/dt is the interval count. For an open 3-point segment, d
  // - a is scaled by 2.
  if (s.type == SPLINETYPE_LINEAR) return (d - a) * intervals;
  const Handles h = IntervalHandles(s, i, j);
  const LVector b = a + h.right;
  const LVector c = d + h.left;
  const Real u = at.u, v = 1.0 - u;
  return ((b - a) * (v * v) + (c - b) * (2 * v * u) + (d - c) * (u * u)) * (3.0 * intervals);
}

void DefaultTangents(const LVector* points, LONG count, bool closed, LONG type, Tangent* out) {
  for (LONG i = 0; i < count; ++i) {
    if (type == SPLINETYPE_LINEAR || count < 2) {
      out[i] = Tangent();
      continue;
    }
    // This is the handle IntervalHandles derives for the cubic types, stored with opposite signs
    // on the two sides of the point.
    const LVector h = CubicSlope(points, count, closed, i) / 3.0;
    out[i] = Tangent{-h, h};
  }
}

}  // namespace hostimpl
