// Frames along a path: the three axes of a frame and their products, and a
// frame taken from the path itself (its tangent and how the tangent turns).
//
// Every unit vector here follows the host's rule: a zero vector stays zero.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_string.h"

class TSplineObjectHandler;

// A frame: read as a 3x3 matrix its three axes are the columns.
struct Tdreibein {
  LVector axis1;
  LVector axis2;
  LVector axis3;
};

// v.x * axis1 + v.y * axis2 + v.z * axis3.
LVector Vector_in_Tdreibein_sys(Tdreibein& frame, LVector& v);
LVector Td_m_Vc(Tdreibein& frame, LVector v);
// The matrix product f * g: its k-th axis is f applied to the k-th axis of g.
Tdreibein Td_m_Td(Tdreibein& f, Tdreibein& g);
// Writes f * g into out.
void new_dir_drei(Tdreibein& f, Tdreibein& out, Tdreibein& g);
// A debugging aid that prints nothing.
void showTdreibein(String label, Tdreibein frame);

// Mode of compute_spline_dreibein.
enum : LONG { DREIBEIN_FROM_TANGENT_TURN = 3 };

// The normal of the path at uniform parameter t: the way the world tangent
// direction turns between t - 0.01, t and t + 0.01 (only the side that lies
// within 0..1 and evaluates), made unit length; the zero vector on a straight
// stretch. `tangent` is the path's direction at t in world coordinates. 1 with
// the normal written; 0 when no neighbouring tangent could be evaluated (or a
// pointer is null), the normal then untouched. The matrix is not read.
LONG compute_spline_normale(const LVector* tangent, TSplineObjectHandler& path, Real t, LMatrix* matrix,
                            LVector* normal);
// The normal as above and the binormal unit(normal x tangent). Only mode
// DREIBEIN_FROM_TANGENT_TURN is defined: 1 with both written, else 0 and
// nothing written.
LONG compute_spline_dreibein(LVector* tangent, TSplineObjectHandler& path, Real t, LMatrix* matrix,
                             LVector* normal, LVector* binormal, LONG mode);

// Takes among the axes of m, each with either sign, the one most nearly along
// `dir` (ties prefer the first axis, then the third), and builds an
// orthonormal frame that puts unit(dir) in that axis' place, signed like it,
// with the next axis of m (cyclically) made perpendicular to dir as the
// following one. Writes the frame's inverse with offset 0 into out and answers
// 89999. A zero dir gives the identity.
LONG help_matsys_directions(LVector& dir, LMatrix& m, LMatrix& out);
