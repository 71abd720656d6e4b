// User curves: the response curves a user draws in the host's curve control.
//
// The module reads and writes every curve in unit coordinates (x and y from 0
// to 1) whatever host runs it. Hosts below API version 13000 keep curves in the
// unit square; newer hosts give each curve a range, into which the module's
// SplineData functions map unit coordinates (and back, for y). All curve
// operations run through the host's spline-control library; a missing library
// or function answers quietly (-1, the zero vector, 0 or FALSE).
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_vector.h"

// The spline-control library as fetched for the range, point and knot
// functions, and as fetched for the type and linear-interpolation functions.
extern HostLibrary* lib_SplineControl;
extern HostLibrary* lib_SplineControl_zwei;

// A blend of two curves: (1 - mix) x first + mix x second. When second equals
// first, the first curve alone is read and mix is ignored. Generators keep
// their own data (such as a curve's integral table) right after these fields.
struct T_two_UserSpline {
  SplineData* first = nullptr;
  SplineData* second = nullptr;
  Real mix = 0;
};

// The blended point at x; mode 1 replaces its y by the chord remapping, which
// sends the straight line between the curve's end values to their mean.
// Without a first curve: the zero vector.
LVector evaluate_SplineData(T_two_UserSpline& curves, Real x, LONG mode);
LVector evaluate_SplineData(SplineData* curve, Real x, LONG mode);

// Integrands over x in 0..1 for the module's integral tables.
// data -> SplineData*: 1 - y.
Real evaluate_user_curve_B(Real x, void* data);
// data -> T_two_UserSpline: 1 - blended y.
Real evaluate_user_curve_B_mit_T_two_UserSpline(Real x, void* data);
// As above with the blended y clamped to 0..1 first.
Real evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1(Real x, void* data);
// data -> SplineData*: y.
Real evaluate_user_curve_A(Real x, void* data);

// The host's knot curve (the shader table's CalcSpline) at t; label and
// number are not read.
Real callCalcSpline(Real t, Real* knots, LONG count, String label, LONG number);

// The curve stored under `id` in a container; null without a container, an
// entry or a curve in it. The container keeps it.
SplineData* container_curve(BaseContainer* bc, LONG id);
// A new copy of curve for the caller to free (SplineData::Free); null for
// no curve or when no copy can be made.
SplineData* new_curve_copy(const SplineData* curve);

// Stores under `id` a new curve flat at half height over x 0..100 and y 0..100
// (x step 0, y step 0.01); FALSE, storing nothing, when no curve can be made.
Bool store_flat_half_curve(BaseContainer& bc, LONG id);
