// Parameters a sound variation tag may vary: each keeps the generator's own
// value, the tag's target, the tag's strength and the value in effect.
#pragma once

#include "hostsdk/hs_types.h"

// A real parameter. After reading, base, target and value are the
// container's value and mix is 0.
struct T_two_Real {
  Real base = 0.0;
  Real target = 0.0;
  Real mix = 0.0;
  Real value = 0.0;

  void read(Real v) { base = target = value = v, mix = 0.0; }
  // value = (1 - lambda) * base + lambda * target.
  void blend(Real tag_target, Real lambda);
};

// The whole-number blend every sound variation applies, truncated towards
// zero: trunc(target * lambda + 0.000001 + base * (1 - lambda)). The small
// addend keeps a result that lands on a whole number from truncating one
// below it. Answered as a Real: each caller decides what a value beyond the
// LONG range, or no number, means for its parameter.
Real blend_whole_number(LONG base, LONG target, Real lambda);

// A whole-number parameter, blended in doubles and truncated towards zero.
struct T_two_Long {
  LONG base = 0;
  LONG target = 0;
  Real mix = 0.0;
  LONG value = 0;

  void read(LONG v) { base = target = value = v, mix = 0.0; }
  // value = trunc(target * lambda + 0.000001 + base * (1 - lambda)); a blend
  // that is no number or leaves the LONG range keeps the base.
  void blend(LONG tag_target, Real lambda);
};
