// Interpolation through knot values that never overshoots them: a monotone
// cubic Hermite curve whose slope at an inner knot is the weighted harmonic
// mean of the neighbouring secants (zero where the knots turn or stay flat)
// and the one-sided secant at an end knot. Such slopes keep every piece within
// its two knot values, so rising knots give a rising curve. Used by the knot
// curve of the shader table and by user curves.
#pragma once

#include "hostsdk/hs_types.h"

namespace hostimpl {

// A sorted run of knots (xs strictly increasing), evaluated at x. Interval k
// is straight when straight[k] is true (straight may be null). Outside the
// knots the end values hold; NaN reads as the first knot; no knots give 0.
struct KnotRun {
  const Real* xs = nullptr;
  const Real* ys = nullptr;
  LONG count = 0;
  const bool* straight = nullptr;
};
Real EvaluateKnotRun(const KnotRun& run, Real x);

// The same curve through `count` knots at equal steps k / (count - 1) over
// 0..1: one index computation, never a search.
Real EvaluateEqualKnots(Real x, const Real* knots, LONG count);

}  // namespace hostimpl
