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
Real Secant(X xs, const Real* ys, LONG k) { return (ys[k + 1] - ys[k]) / (xs(k + 1) - xs(k)); }

template <typename X>
Real KnotSlope(X xs, const Real* ys, LONG n, LONG k) {
  if (k == 0) return Secant(xs, ys, 0);
  if (k == n - 1) return Secant(xs, ys, n - 2);
  const Real before = Secant(xs, ys, k - 1), after = Secant(xs, ys, k);
  if (before == 0 || after == 0 || (before > 0) != (after > 0)) return 0;
  // Weighted by the interval widths; the plain harmonic mean for equal ones.
  // Divisions by the secants keep large secants from overflowing.
  const Real h0 = xs(k) - xs(k - 1), h1 = xs(k + 1) - xs(k);
  const Real w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
  return (w0 + w1) / (w0 / before + w1 / after);
}

// Interval k of the run at x, which lies inside it.
template <typename X>
Real EvaluateInterval(X xs, const Real* ys, LONG n, LONG k, bool straight, Real x) {
  const Real h = xs(k + 1) - xs(k);
  const Real f = (x - xs(k)) / h;
  const Real y0 = ys[k], y1 = ys[k + 1];
  if (straight) return y0 + (y1 - y0) * f;
  const Real d0 = KnotSlope(xs, ys, n, k) * h;
  const Real d1 = KnotSlope(xs, ys, n, k + 1) * h;
  const Real f2 = f * f, f3 = f2 * f;
  const Real v = (2 * f3 - 3 * f2 + 1) * y0 + (f3 - 2 * f2 + f) * d0 + (-2 * f3 + 3 * f2) * y1 + (f3 - f2) * d1;
  // Exact arithmetic stays within the knots; rounding must not step outside.
  return std::clamp(v, std::min(y0, y1), std::max(y0, y1));
}

}  // namespace

Real EvaluateKnotRun(const KnotRun& run, Real x) {
  const LONG n = run.count;
  if (!run.xs || !run.ys || n < 1) return 0;
  if (n == 1 || !(x > run.xs[0])) return run.ys[0];
  if (x >= run.xs[n - 1]) return run.ys[n - 1];
  const LONG k = static_cast<LONG>(std::upper_bound(run.xs, run.xs + n, x) - run.xs) - 1;
  return EvaluateInterval(ArrayX{run.xs}, run.ys, n, k, run.straight && run.straight[k], x);
}

Real EvaluateEqualKnots(Real x, const Real* knots, LONG count) {
  if (!knots || count < 1) return 0;
  if (count == 1 || !(x > 0)) return knots[0];
  if (x >= 1) return knots[count - 1];
  const Real u = x * (count - 1);
  const LONG k = std::min(static_cast<LONG>(u), count - 2);
  return EvaluateInterval(IndexX{}, knots, count, k, false, u);
}

}  // namespace hostimpl
