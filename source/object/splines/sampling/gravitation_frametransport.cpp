#include "object/splines/sampling/gravitation_frametransport.h"

#include <cmath>
#include <numbers>

#include "my_standards/math/susi0_geometry.h"

namespace {

// A component larger than this counts as non-zero when choosing axes.
constexpr Real axis_tolerance = 5e-6;
// Below this length the projected axis has no usable direction.
constexpr Real projection_tolerance = 1e-9;

bool has_component_above(const LVector& v, Real limit) {
  return std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit;
}

// The start frame at a tangent, turned by the phase (in turns).
void start_frame(const LVector& tangent, Real phase, LVector& u, LVector& w) {
  const LVector candidates[] = {LVector(1, 0, 0), LVector(0, 1, 0), LVector(0, 0, 1)};
  const LVector* chosen = nullptr;
  for (const LVector& k : candidates) {
    if (has_component_above(tangent % k, axis_tolerance)) {
      chosen = &k;
      break;
    }
  }
  if (!chosen) {
    u = w = LVector(0, 0, 0);
    return;
  }
  const LVector q = tangent % *chosen;
  const LVector b = !(q % tangent);
  const LVector a = !(tangent % (q % tangent));
  const Real turn = 2 * std::numbers::pi * phase;
  const LVector v = !(b * std::cos(turn) + a * std::sin(turn));
  const LVector second = v % tangent;
  w = !second;
  u = !(tangent % second);
}

// v turned by the rotation that takes unit vector from onto unit vector to;
// v unchanged when they are parallel.
LVector rotate_like(const LVector& v, const LVector& from, const LVector& to) {
  const LVector axis = from % to;
  const Real sine = axis.GetLength();
  if (sine == 0) return v;
  const LVector k = axis / sine;
  const Real cosine = from * to;
  return v * cosine + (k % v) * sine + k * ((k * v) * (1 - cosine));
}

}  // namespace

void transport_frames_along_path(LONG count, LVector* tangents, LVector* first_axes, LVector* second_axes,
                                 Real phase) {
  if (count <= 0 || !tangents || !first_axes || !second_axes) return;
  start_frame(tangents[0], phase, first_axes[0], second_axes[0]);
  for (LONG i = 1; i < count; ++i) {
    const LVector e = dircomp_unit_direction(tangents[i]);
    const LVector& previous = first_axes[i - 1];
    LVector u, w;
    if (previous.GetSquaredLength() == 0) {
      start_frame(e, phase, u, w);
    } else {
      const LVector x = previous % e;
      const LVector y = e % x;
      // Past the tolerance the length is not zero, so dividing by it is the
      // unit vector the length was measured for.
      const Real y_length = y.GetLength();
      if (y_length > projection_tolerance) {
        u = y / y_length;
        w = !x;
      } else {
        u = !rotate_like(previous, !tangents[i - 1], e);
        w = !(u % e);
      }
    }
    first_axes[i] = u;
    second_axes[i] = w;
    tangents[i] = e;
  }
}
