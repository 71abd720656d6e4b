// Frames around a direction, turning one axis towards another, and small
// conversions between the host's vector and matrix types.
//
// Vectors made unit length keep the host's rule: a zero vector stays zero.
// Every function works only on its arguments (H_dircomp_helper only on the
// record it is called on); any thread may call them.
#pragma once

#include "hostsdk/hs_matrix.h"

// Two unit vectors a and b perpendicular to v with (a, b, v) right-handed:
// a = unit(h x v), b = unit(v x a), where the helper axis h is X unless
// |v.x| >= 0.6, then Y unless |v.y| >= 0.6, then Z. v is not normalised.
void build_rectangular_system(const LVector& v, LVector* a, LVector* b);

// A record that a caller fills with a direction and asks for a frame around it.
struct H_dircomp_helper {
  LVector hdc_dir;       // the direction to examine; set before the call
  LONG hdc_chosen = 0;   // index 0..25 of the candidate the last call chose
  LVector hdc_axis1;     // stored axes of the last call (see below)
  LVector hdc_axis2;
  LVector hdc_axis3;

  // A right-handed frame (e1, e2, e3) with e3 the unit direction: among 26
  // fixed candidate directions (the axes, the face diagonals and the space
  // diagonals) the one most nearly perpendicular to hdc_dir is chosen, the
  // first in table order on ties; e1 is its part perpendicular to hdc_dir.
  // The record keeps the chosen index and the frame built from the opposite
  // candidate, so the stored axes 1 and 2 are the negatives of e1 and e2.
  // A direction no candidate is clearly off (every component of each cross
  // product within 5e-6 of 0, or the product without a length: NaN) leaves
  // the record as it was and answers the identity axes.
  void hdc_get_system_1st_B(LVector* e1, LVector* e2, LVector* e3);
};

// The third axis hdc_get_system_1st_B answers for the direction v, bit for
// bit, without choosing a candidate or building a frame: unit(v), or (0, 0, 1)
// where the frame falls back to the identity axes. For callers that keep only
// the direction.
LVector dircomp_unit_direction(const LVector& v);

// Turns unit vector A towards unit vector B by the fraction t in their common
// plane: out lies at angle t * theta from A and (1 - t) * theta from B, where
// theta is the angle between them. For axes that are parallel or opposite
// (1 - (A.B)^2 at most 1e-12) out = B and the answer is FALSE; else TRUE.
// A dot product rounded past +-1 counts as +-1.
Bool achseA_drehen_nach_B(const LVector& A, const LVector& B, LVector& out, Real t);

// `out` is m turned about its third axis by `angle`: offset and third axis
// kept, the first two axes turned in their plane, each keeping its length.
void rotate_around_z_axis(const LMatrix& m, Real angle, LMatrix* out);

// TRUE when a and b are clearly not parallel: |a x b| > 0.001.
Bool vcross_neq_0(LVector& a, LVector& b);

// TRUE when every component is a finite number.
bool vector_is_finite(const LVector& v);
bool matrix_is_finite(const LMatrix& m);

// Copies all twelve numbers of src into dst.
void MatrixToLMatrix(LMatrix& dst, LMatrix& src);
SVector Vector_to_SVector(LVector v);
LVector SVector_to_Vector(SVector v);
