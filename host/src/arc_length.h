// Arc length of a spline segment as a table: the cumulative length at evenly
// spaced natural parameters, built once, then searched by binary search so a
// query costs O(log n) however long the segment is.
#pragma once

#include <vector>

#include "spline_geometry.h"

namespace hostimpl {

// Chords measured per interval: one is exact for straight intervals; curved
// ones are measured by enough chords that the error stays far below what a
// generator can place by eye.
inline constexpr LONG kChordsPerCurvedInterval = 16;

// cumulative[k] is the length from the segment start to natural parameter
// k / (cumulative.size() - 1); cumulative[0] is 0. Empty for fewer than 2 points.
std::vector<Real> BuildCumulativeLengths(const SegmentView& s);

// The natural parameter at arc-length fraction u (clamped to 0..1). Monotone,
// 0 gives 0 and 1 gives 1; a table of zero length maps u to itself.
Real NaturalFromArcFraction(const std::vector<Real>& cumulative, Real u);

}  // namespace hostimpl
