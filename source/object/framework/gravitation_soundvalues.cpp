/*
 * Blends a generator's value towards a sound tag's target by the tag's strength.
 */
#include "object/framework/gravitation_soundvalues.h"

#include <cmath>

namespace {
// Keeps a long blend at its base on the way up from 0.49999... to 0.5.
constexpr Real long_rounding_bias = 0.000001;
}  // namespace

Real blend_whole_number(LONG base, LONG target, Real lambda) {
  // For example, base 3, target 10 and lambda 0.5 give 6.500001, which truncates to 6. Base -3 and
  // target -10 give -6.
  return std::trunc(static_cast<Real>(target) * lambda + long_rounding_bias + static_cast<Real>(base) * (1 - lambda));
}

void T_two_Real::blend(Real tag_target, Real lambda) {
  target = tag_target;
  mix = lambda;
  value = (1 - lambda) * base + lambda * target;
}

void T_two_Long::blend(LONG tag_target, Real lambda) {
  target = tag_target;
  mix = lambda;
  const Real whole = blend_whole_number(base, target, lambda);
  // A lambda above 1 can push the blend past the LONG range, and the base is then kept.
  const bool fits = std::isfinite(whole) && whole >= static_cast<Real>(MINLONGl) && whole <= static_cast<Real>(MAXLONGl);
  value = fits ? static_cast<LONG>(whole) : base;
}
