// What a generator answers when it has nothing to build: an empty null
// object, so the host shows nothing instead of keeping an older result; a
// spline generator answers an empty spline.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

// A new null object without children, or null when the host cannot make one.
inline BaseObject* empty_null_object() { return BaseObject::Alloc(HOST_OBJECT_NULL); }

// A new linear spline of no points, or null when the host cannot make one.
inline SplineObject* empty_spline_object() { return SplineObject::Alloc(0, SPLINETYPE_LINEAR); }

// A generator never hands the host a point that is no finite number. Settings
// that are finite one by one can still overflow together (a radius of 1e308
// turned about an axis); such a result is answered as an unusable input is.
// TRUE when every point and tangent of the spline is a finite number; a null
// spline is TRUE.
bool spline_is_finite(const SplineObject* spline);
// The result when it is finite; otherwise it is freed and a new empty spline
// (or null when none can be made) is answered.
SplineObject* finite_spline_or_empty(SplineObject* result);
