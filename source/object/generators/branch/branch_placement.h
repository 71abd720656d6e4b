// Placement of a leaf on the trunk: the rail direction between the rail's
// samples, and the adjust matrix that moves a leaf's start point onto the
// attachment point and turns its start tangent towards +Y.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_vector.h"

// The rail direction at parameter t, interpolated linearly between the
// samples (not normalised): before the first sample the first direction,
// from the last on the last. TRUE; with n < 1 the zero vector.
Bool evaluate_richtung_fromarrays(Real t, LVector& out, LONG n, const Real* params, const LVector* directions);

// The matrix that maps a leaf point x to R (x - shift * start), R turning the
// start tangent about tangent x Y by turn times its angle to +Y: turn 1 lays
// the tangent onto +Y, turn 0 leaves it; a tangent along -Y turns about Z. R
// is a proper rotation. Both weights 0 give the identity.
LMatrix leaf_adjust_matrix(const LVector& start, const LVector& tangent, Real turn, Real shift);
