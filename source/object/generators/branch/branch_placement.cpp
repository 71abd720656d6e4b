#include "object/generators/branch/branch_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Below this sine the tangent counts as parallel to the Y axis.
constexpr Real parallel_tolerance = 1e-12;

// Rotation about the unit axis k by angle a (Rodrigues), as the images of X, Y and Z.
LMatrix rotation_about(const LVector& k, Real a) {
  const Real c = std::cos(a);
  const Real s = std::sin(a);
  auto turn = [&](const LVector& v) { return v * c + (k % v) * s + k * ((k * v) * (1.0 - c)); };
  LMatrix r;
  r.v1 = turn(LVector(1, 0, 0));
  r.v2 = turn(LVector(0, 1, 0));
  r.v3 = turn(LVector(0, 0, 1));
  return r;
}

// The turn of the unit tangent towards +Y by the fraction `turn` of its angle.
LMatrix turn_towards_y(const LVector& unit_tangent, Real turn) {
  const LVector y(0, 1, 0);
  const LVector axis = unit_tangent % y;
  const Real sine = axis.GetLength();
  const Real angle = std::acos(std::clamp(unit_tangent * y, -1.0, 1.0));
  if (sine > parallel_tolerance) return rotation_about(axis / sine, turn * angle);
  // Along +Y nothing turns; along -Y any perpendicular axis serves: Z.
  return unit_tangent.y > 0 ? LMatrix() : rotation_about(LVector(0, 0, 1), turn * std::numbers::pi);
}

}  // namespace

Bool evaluate_richtung_fromarrays(Real t, LVector& out, LONG n, const Real* params, const LVector* directions) {
  if (n < 1 || !params || !directions) {
    out = LVector(0, 0, 0);
    return TRUE;
  }
  if (!(t > params[0])) {
    out = directions[0];
    return TRUE;
  }
  for (LONG k = 0; k + 1 < n; ++k) {
    if (params[k] <= t && t < params[k + 1]) {
      const Real w = (t - params[k]) / (params[k + 1] - params[k]);
      out = directions[k] * (1.0 - w) + directions[k + 1] * w;
      return TRUE;
    }
  }
  out = directions[n - 1];
  return TRUE;
}

LMatrix leaf_adjust_matrix(const LVector& start, const LVector& tangent, Real turn, Real shift) {
  if (turn == 0 && shift == 0) return LMatrix();
  const Real length = tangent.GetLength();
  LMatrix m = turn != 0 && length > 0 ? turn_towards_y(tangent / length, turn) : LMatrix();
  m.off = -m.TransformVector(start * shift);
  return m;
}
