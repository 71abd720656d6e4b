/*
 * Both functions first make a the longer extent, swapping a and b and turning theta by pi/2 to
 * match. They then answer sweep_shape_no_size when either extent is not above
 * sweep_shape_min_size. The ellipse gives its distance from the polar form about its centre. The
 * rectangle splits the turn into octants to find which side the ray meets.
 */
#include "object/generators/sweep/supsweep_shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "my_standards/math/susi0_angles.h"

namespace {
constexpr Real half_pi = std::numbers::pi / 2;

bool sizes_usable(Real a, Real b) { return a > sweep_shape_min_size && b > sweep_shape_min_size; }
}  // namespace

Real compute_ellipsen_pkt_von_winkel(Real a, Real b, Real theta, LVector* out, LONG) {
  if (!(a >= b)) {
    std::swap(a, b);
    theta += half_pi;
  }
  if (!sizes_usable(a, b)) return sweep_shape_no_size;
  // Example: a = 2, b = 1, theta = 0 gives e = sqrt(3)/2 and r = 1/sqrt(1 - 3/4) = 2, the end of
  // the long axis.
  const Real e = std::sqrt(a * a - b * b) / a * std::cos(theta);
  const Real r = b / std::sqrt(1 - e * e);
  if (out) *out = LVector(r * std::cos(theta), r * std::sin(theta), 0);
  return r;
}

Real compute_rechteck_pkt_von_winkel(Real a, Real b, Real theta, LVector* out, LONG unused) {
  LONG octant = 1;
  theta = normiere_winkel8(theta, &octant);
  if (a < b) return compute_rechteck_pkt_von_winkel(b, a, theta + half_pi, out, unused);
  if (!sizes_usable(a, b)) return sweep_shape_no_size;
  const Real k = b / a;
  const Real pi = std::numbers::pi;
  Real x = theta;
  switch (octant) {
    case 2:
      return b / std::cos(half_pi - theta);
    case 3:
      return b / std::cos(theta - half_pi);
    case 6:
      return b / std::cos(3 * half_pi - theta);
    case 7:
      return b / std::cos(theta - 3 * half_pi);
    case 4:
      x = pi - theta;
      break;
    case 5:
      x = theta - pi;
      break;
    case 8:
      x = 2 * pi - theta;
      break;
    default:
      break;
  }
  // The ray meets the end side while tan x is at most b/a; for example, a = 2, b = 1, x = 0 gives
  // 2/cos 0 = 2.
  return k >= std::tan(x) ? a / std::cos(x) : b / std::sin(x);
}
