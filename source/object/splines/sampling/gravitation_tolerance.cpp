// Per-axis tolerances of a point array, scaled to the array's own size so that
// repeated points are found on small and large splines alike.
#include <algorithm>
#include <cmath>

#include "hostsdk/hs_vector.h"

#include "object/splines/sampling/gravitation_density.h"

namespace {

constexpr Real kExtentFactor = 0.025;
constexpr Real kSpanFactor = 0.0025;
constexpr Real kSpanWithoutPoints = 2.5e305;

void ToleranceFromExtent(const LVector* points, LONG count, Real& eps_x, Real& eps_y, Real& eps_z) {
  LVector extent;
  for (LONG i = 0; i < count; ++i) {
    extent.x = std::max(extent.x, std::fabs(points[i].x));
    extent.y = std::max(extent.y, std::fabs(points[i].y));
    extent.z = std::max(extent.z, std::fabs(points[i].z));
  }
  eps_x = extent.x * kExtentFactor;
  eps_y = extent.y * kExtentFactor;
  eps_z = extent.z * kExtentFactor;
}

// The span runs from the smallest to the largest coordinate, both taken from
// the points alone: a spline far from the origin gets the tolerance of its own
// size, not of its distance from 0.
void ToleranceFromSpan(const LVector* points, LONG count, Real& eps_x, Real& eps_y, Real& eps_z) {
  if (count <= 0) {
    eps_x = eps_y = eps_z = kSpanWithoutPoints;
    return;
  }
  LVector low = points[0], high = points[0];
  for (LONG i = 1; i < count; ++i) {
    low = LVector(std::min(low.x, points[i].x), std::min(low.y, points[i].y), std::min(low.z, points[i].z));
    high = LVector(std::max(high.x, points[i].x), std::max(high.y, points[i].y), std::max(high.z, points[i].z));
  }
  eps_x = std::fabs(high.x - low.x) * kSpanFactor;
  eps_y = std::fabs(high.y - low.y) * kSpanFactor;
  eps_z = std::fabs(high.z - low.z) * kSpanFactor;
}

}  // namespace

void compute_appropiate_eps(const LVector* points, LONG count, LONG mode, Real& eps_x, Real& eps_y, Real& eps_z) {
  switch (mode) {
    case EPS_FROM_EXTENT:
      ToleranceFromExtent(points, count, eps_x, eps_y, eps_z);
      break;
    case EPS_FROM_SPAN:
      ToleranceFromSpan(points, count, eps_x, eps_y, eps_z);
      break;
    default:
      break;
  }
}
