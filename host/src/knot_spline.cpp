// The knot curve of the shader table: a monotone cubic Hermite curve through
// equally spaced knots. Slopes at inner knots are the harmonic mean of the
// neighbouring secants (0 where the knots turn or stay flat), and one-sided
// secants at the ends; such slopes never exceed twice a neighbouring secant,
// which keeps every piece within its two knot values. Knots are equally
// spaced, so a lookup is one index computation, never a search.
#include <algorithm>
#include <cmath>

#include "shader_table.h"

namespace hostctl {
namespace {

// Slope at knot i in value per knot step.
Real KnotSlope(const Real* y, LONG count, LONG i) {
  if (i == 0) return y[1] - y[0];
  if (i == count - 1) return y[i] - y[i - 1];
  const Real before = y[i] - y[i - 1];
  const Real after = y[i + 1] - y[i];
  if (before == 0 || after == 0 || (before > 0) != (after > 0)) return 0;
  // Harmonic mean, written so that large secants cannot overflow.
  return 2 / (1 / before + 1 / after);
}

Real HermitePiece(Real y0, Real y1, Real d0, Real d1, Real f) {
  const Real f2 = f * f, f3 = f2 * f;
  const Real v = (2 * f3 - 3 * f2 + 1) * y0 + (f3 - 2 * f2 + f) * d0 + (-2 * f3 + 3 * f2) * y1 + (f3 - f2) * d1;
  // Exact arithmetic stays within the knots; rounding must not step outside.
  return std::clamp(v, std::min(y0, y1), std::max(y0, y1));
}

Real KnotCurve(Real x, const Real* knots, LONG count) {
  if (!knots || count < 1) return 0;
  if (count == 1 || !(x > 0)) return knots[0];
  if (x >= 1) return knots[count - 1];
  const Real u = x * (count - 1);
  const LONG i = std::min(static_cast<LONG>(u), count - 2);
  const Real f = u - i;
  return HermitePiece(knots[i], knots[i + 1], KnotSlope(knots, count, i), KnotSlope(knots, count, i + 1), f);
}

}  // namespace

const HostShaderTable kShaderTable = {&KnotCurve};

}  // namespace hostctl
