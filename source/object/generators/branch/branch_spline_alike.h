// Whether two spline handles read alike: what is worked out from one of them
// (samples along it, its rail) holds for the other.
#pragma once

#include "object/splines/pool/gravitation_splinehandler.h"

// The same spline, or one alike in every bit that sampling it and its world
// matrix read; false when either handle has no spline.
bool splines_read_alike(TSplineObjectHandler& a, TSplineObjectHandler& b);
