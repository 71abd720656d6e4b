// Moving spline points through matrices, line objects of splines, blends of
// two splines, and the stored form of spline types.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_spline.h"

// Every point p of the spline becomes m * p and every tangent t becomes m's
// axes applied to t (no offset), so the curve is carried over whole. The
// object's matrix stays. Null is harmless.
void matmul_splinepnts(SplineObject* spline, LMatrix& m);
// The same for any point object (splines with their tangents); nothing when
// flag is not 0.
void Matrix_times_PointObject(LONG flag, LMatrix& m, PointObject* object);
// target[i] = m * source[i] for i in 0..count-1; nothing when flag is not 0,
// count is below 1 or an array is missing. target may be source.
void apply_matrix_on_pnts(LVector* target, const LVector* source, LMatrix& m, LONG count, LONG flag);

// Modes of create_LineObjectA that build a line object (both alike).
enum : LONG {
  LINE_OBJECT_MODE_A = 2,
  LINE_OBJECT_MODE_B = 3,
};
// Error code of a line object the host did not make.
inline constexpr LONG LINE_OBJECT_ERROR = 33;

struct Hcreate_LineObjectA_parms {
  LONG mode = 0;
  LONG intermediate_points = 0;
  LONG unused = 0;
  LONG error_flag = 0;  // set to 1 on failure
  LONG error_code = 0;  // set to LINE_OBJECT_ERROR on failure
};

// The spline's line object with `intermediate_points` points between each two
// of its own, owned by the caller (LineObject::Free). Null for another mode
// (no error set) and when the host makes none (error set). The spline's
// intermediate-point settings are as before afterwards.
LineObject* create_LineObjectA(SplineObject* spline, Hcreate_LineObjectA_parms& parms);

// A new spline (caller owns it) that blends a towards b by t over the points
// both have: point i = t * (b[i] in a's space) + (1 - t) * a[i]. It gets a's
// global matrix, the type Long_to_SPLINETYPE(type) and default tangents. Null
// for a missing spline or when the host makes none. The fourth argument is
// not read.
SplineObject* spline_morph(SplineObject* a, SplineObject* b, double t, LONG unused, LONG type);

// 0 linear, 1 cubic, 2 Akima, 3 B-spline; every other value Bezier (4).
SPLINETYPE Long_to_SPLINETYPE(LONG value);
LONG SPLINETYPE_to_Long(SPLINETYPE type);
