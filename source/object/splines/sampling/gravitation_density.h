// Resampling a spline into n points, evenly by arc length or by a density law,
// and the solver that inverts the density law.
//
// Positions along the spline are whole numbers in units of 1e-8 of the spline,
// stepped with an error accumulator, so the points carry no rounding drift and
// the last one lands exactly on the end of the range. They are 64-bit, so a
// closed spline may be sampled over any number of turns.
//
// The density law is the host's knot curve F (CalcSpline) through a caller's
// knot table; it is expected to rise from F(0) = 0 to F(1) = 1.
#pragma once

#include "hostsdk/hs_matrix.h"

class TSplineObjectHandler;

// Feature bits of Tevalsplineparms::flags.
enum : ULONG {
  EVALSPLINE_NATURAL = 0x02,         // evaluate at the natural instead of the uniform parameter
  EVALSPLINE_DENSITY = 0x04,         // the parameter goes through the knot curve
  EVALSPLINE_REMAP = 0x08,           // the parameter goes through the remap function
  EVALSPLINE_M1_INLINE = 0x10,       // apply the first matrix, inline
  EVALSPLINE_M1_POINTER = 0x20,      // apply the first matrix, by pointer (wins over inline)
  EVALSPLINE_M2_INLINE = 0x40,       // the second matrix, inline
  EVALSPLINE_M2_POINTER = 0x80,      // the second matrix, by pointer (wins over inline)
  EVALSPLINE_HOOK1 = 0x100,          // hook 1, before the first matrix
  EVALSPLINE_HOOK2 = 0x200,          // hook 2, between the matrices
  EVALSPLINE_HOOK3 = 0x400,          // hook 3, after the second matrix
  EVALSPLINE_AT_LEAST_3 = 0x10000,   // at least 3 points (the resampled spline is closed)
};

// Answers of FillVectorArrayFromSpline, also kept in the status field.
enum : LONG {
  EVALSPLINE_OK = 0,
  EVALSPLINE_NO_SPLINE = 1,
  EVALSPLINE_NO_LENGTH = 2,     // not bound to a pool entry, or no arc-length data
  EVALSPLINE_TOO_FEW = 3,       // n below 2 (below 3 with EVALSPLINE_AT_LEAST_3)
};

// Range ends are in ten-thousandths of the spline.
inline constexpr LONG kEvalRangeWhole = 10000;

using EvalRemapFunc = Real (*)(Real t, LONG unused1, LONG unused2, void* user);
// Takes a point, its parameter and the hook's user pointer; answers the point
// that replaces it.
using EvalHookFunc = LVector (*)(LVector point, Real t, void* user);

// A plain record that the caller fills field by field and may use for several
// splines in turn. The output array, the knot table and the pointed-to
// matrices stay the caller's.
struct Tevalsplineparms {
  ULONG flags = 0;
  LONG status = EVALSPLINE_OK;
  LMatrix matrix1;
  LMatrix matrix2;
  // A feature whose matrix pointer or function is null is left out.
  const LMatrix* matrix1_pointer = nullptr;
  const LMatrix* matrix2_pointer = nullptr;
  LVector* output = nullptr;   // room for at least n points
  LONG n = 0;
  LONG knot_count = 0;
  Real* knots = nullptr;
  void* remap_user = nullptr;
  EvalRemapFunc remap = nullptr;
  void* hook1_user = nullptr;
  EvalHookFunc hook1 = nullptr;
  void* hook2_user = nullptr;
  EvalHookFunc hook2 = nullptr;
  void* hook3_user = nullptr;
  EvalHookFunc hook3 = nullptr;
  LONG range_start = 0;
  LONG range_end = kEvalRangeWhole;

  Tevalsplineparms() = default;

  // Writes the n points of the spline in order into `output` and answers
  // EVALSPLINE_OK; on any other answer nothing is written and the answer is
  // kept in `status`. The points are the spline's local coordinates passed
  // through the chosen matrices (a caller that wants world points passes the
  // spline's world matrix as the first matrix).
  //
  // The range runs from range_start to range_end (swapped when reversed). On
  // an open spline it is clamped into 0..10000; on a closed one it may cross
  // the seam and run over several turns. With the density law alone (first
  // matrix, EVALSPLINE_DENSITY, no other feature) the range is honoured on the
  // spline and the law decides how the points crowd inside it; in every other
  // combination the law maps the range positions themselves.
  LONG FillVectorArrayFromSpline(TSplineObjectHandler& spline);
};

// x in [lo, hi] with F(x) = target: false position first, section search when
// that gives up. A target at or below F(lo) answers lo, at or above F(hi) hi.
void solve_equ_density(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x);
// Bracketed false position with midpoint steps; section search. Both answer 1
// with x found, or 0 when the target lies outside [F(lo), F(hi)]: x is then
// the nearer end (lo when F(lo) is not below the target, else hi). Both stop
// after 101 iterations or once the bracket is no wider than 1e-7.
LONG solve_equ_densityC(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x);
LONG solve_equ_densityG(Real* knots, LONG count, Real lo, Real hi, Real target, Real& x);

// Modes of compute_appropiate_eps.
enum : LONG {
  EPS_FROM_EXTENT = 0,   // per axis 0.025 x the largest absolute coordinate
  EPS_FROM_SPAN = 1,     // per axis 0.0025 x the span of the coordinates
};
// Per-axis tolerances of a point array for telling repeated points apart.
// Without points: 0 (extent) or 2.5e305 (span). Other modes write nothing.
void compute_appropiate_eps(const LVector* points, LONG count, LONG mode, Real& eps_x, Real& eps_y, Real& eps_z);
