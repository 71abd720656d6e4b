/*
 * Computes one tolerance per axis from a point array, as a share of either the largest absolute
 * coordinate or the span of the coordinates. A three-pointer array lets one loop write x, y and z
 * in turn.
 */
#include "gravitation_splineeps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Real kMagnitudeShare = 0.025;
constexpr Real kSpanShare = 0.0025;
constexpr Real kSpanWithoutPoints = 2.5e305;

Real axis(const LVector& p, int a) { return a == 0 ? p.x : (a == 1 ? p.y : p.z); }

}  // namespace

void compute_appropiate_eps(const LVector* points, LONG count, LONG mode, Real& eps_x, Real& eps_y, Real& eps_z) {
  Real* out[3] = {&eps_x, &eps_y, &eps_z};
  if (mode != EPS_FROM_MAGNITUDE && mode != EPS_FROM_SPAN) return;
  for (int a = 0; a < 3; ++a) {
    if (count <= 0 || !points) {
      *out[a] = mode == EPS_FROM_SPAN ? kSpanWithoutPoints : 0.0;
      continue;
    }
    if (mode == EPS_FROM_MAGNITUDE) {
      Real largest = 0.0;
      for (LONG i = 0; i < count; ++i) largest = std::max(largest, std::fabs(axis(points[i], a)));
      *out[a] = largest * kMagnitudeShare;
    } else {
      // Example: x values 10, 14 and 12 give lo 10, hi 14 and a span of 4, so eps_x becomes 0.01.
      Real lo = axis(points[0], a), hi = lo;
      for (LONG i = 1; i < count; ++i) {
        lo = std::min(lo, axis(points[i], a));
        hi = std::max(hi, axis(points[i], a));
      }
      *out[a] = std::fabs(hi - lo) * kSpanShare;
    }
  }
}
