// Interpolation through knot values that never overshoots them: between two
// knots the curve stays within their values, so monotone knots give a
// monotone curve. Used by the knot-spline service of the host's function
// table and by user curves.
#pragma once

#include "hostsdk/hs_types.h"

namespace hostimpl {

// A sorted run of knots (xs strictly increasing), evaluated at x. Interval k
// is straight when straight(k) says so, otherwise a cubic Hermite piece whose
// slopes are the weighted harmonic means of the neighbouring chords (zero at
// a local extremum). Outside the knots the end values hold.
struct KnotRun {
  const Real* xs = nullptr;
  const Real* ys = nullptr;
  LONG count = 0;
  // Optional: non-null and true for interval k marks it straight.
  const bool* straight = nullptr;
};
Real EvaluateKnotRun(const KnotRun& run, Real x);

// The knot-spline service: `count` equally spaced values over 0..1, so
// F(0) = knots[0] and F(1) = knots[count - 1]; 0 without knots.
Real CalcSplineEqualSpacing(Real t, const Real* knots, LONG count);

}  // namespace hostimpl
