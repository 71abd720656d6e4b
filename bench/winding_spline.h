// The winding cubic the spline benchmarks measure on.
#pragma once

#include <cmath>

#include "object/splines/pool/gravitation_splinehandler.h"

// Point i of the winding cubic, raised by `lift` along Z.
inline LVector WindingPoint(LONG i, Real lift) {
  return LVector(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3) + lift);
}

// A winding cubic spline of n points, bound to `handle` and owned by the pool.
inline void BindWindingSpline(TSplineObjectHandler& handle, LONG n, Real lift = 0) {
  SplineObject* spline = SplineObject::Alloc(n, SPLINETYPE_CUBIC);
  LVector* p = spline->GetPointW();
  for (LONG i = 0; i < n; ++i) p[i] = WindingPoint(i, lift);
  handle.set_spline(spline, owner_level_pool, 0);
  handle.set_owner(owner_level_pool, 0, 0);
}
