#include "curve_math.h"

#include <algorithm>
#include <cmath>

namespace hostimpl {
namespace {

// Knot positions either from an array or the knot indices themselves.
struct ArrayX {
  const Real* xs;
  Real operator()(LONG k) const { return xs[k]; }
};
struct IndexX {
  Real operator()(LONG k) const { return static_cast<Real>(k); }
};

template <typename X>
Real Chord(X xs, const Real* ys, LONG k) { return (ys[k + 1] - ys[k]) / (xs(k + 1) - xs(k)); }

// Slope at knot k: one-sided at the ends, a weighted harmonic mean of the
// chords inside, zero where the chords change sign.
template <typename X>
Real KnotSlope(X xs, const Real* ys, LONG n, LONG k) {
  if (k == 0) return Chord(xs, ys, 0);
  if (k == n - 1) return Chord(xs, ys, n - 2);
  const Real d0 = Chord(xs, ys, k - 1), d1 = Chord(xs, ys, k);
  if (d0 * d1 <= 0) return 0;
  const Real h0 = xs(k) - xs(k - 1), h1 = xs(k + 1) - xs(k);
  const Real w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
  return (w0 + w1) / (w0 / d0 + w1 / d1);
}

// Interval k of the run at x, which lies inside it.
template <typename X>
Real EvaluateInterval(X xs, const Real* ys, LONG n, LONG k, bool straight, Real x) {
  const Real h = xs(k + 1) - xs(k);
  const Real s = (x - xs(k)) / h;
  const Real y0 = ys[k], y1 = ys[k + 1];
  if (straight) return y0 + (y1 - y0) * s;
  const Real m0 = KnotSlope(xs, ys, n, k) * h;
  const Real m1 = KnotSlope(xs, ys, n, k + 1) * h;
  const Real s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * y0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * y1 + (s3 - s2) * m1;
}

}  // namespace

Real EvaluateKnotRun(const KnotRun& run, Real x) {
  const LONG n = run.count;
  if (n < 1) return 0;
  if (std::isnan(x) || x <= run.xs[0]) return run.ys[0];
  if (x >= run.xs[n - 1]) return run.ys[n - 1];
  const LONG k = static_cast<LONG>(std::upper_bound(run.xs, run.xs + n, x) - run.xs) - 1;
  return EvaluateInterval(ArrayX{run.xs}, run.ys, n, k, run.straight && run.straight[k], x);
}

Real CalcSplineEqualSpacing(Real t, const Real* knots, LONG count) {
  if (!knots || count < 1) return 0;
  if (count == 1 || std::isnan(t) || t <= 0) return knots[0];
  if (t >= 1) return knots[count - 1];
  const Real x = t * (count - 1);
  const LONG k = std::min(static_cast<LONG>(x), count - 2);
  return EvaluateInterval(IndexX{}, knots, count, k, false, x);
}

}  // namespace hostimpl
