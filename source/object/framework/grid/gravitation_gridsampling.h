// Sample positions along a spline for the grid generator: count parameters
// from 0 to 1, ascending. The samplers only compute numbers.
#pragma once

#include "hostsdk/hs_spline.h"

#include "object/framework/grid/gravitation_gridwork.h"

// A sampling request, filled by the caller.
struct Hfill_argarr_parms {
  SplineObject* spline = nullptr;  // drives the per-point sampler; the even ones ignore it
  LONG count = 0;                  // positions to write
  LONG spacing = 0;                // grid_spacing_*
};

// Every sampler writes out[0 .. request.count - 1] and nothing beyond: counts
// 0, 1 and 2 give nothing, [0] and [0, 1]; a negative count writes nothing.
// The last argument is not read.
//
// Positions that follow the spline's control points, the rest spread over its
// segments. Even positions when the spline has no segment or its line objects
// cannot be read.
void fill_argarr_0x10(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms& work, LONG unused);
// Even positions, periodic when work.v_closed_copy is set and the request's
// spline is closed (else the last is 1.0); spacing 30 maps
// them through the U (0x20) or V (0x30) density table, when there is one.
void fill_argarr_0x20(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms& work, LONG unused);
void fill_argarr_0x30(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms& work, LONG unused);
// The two halves of the per-point sampler, reading positions from line
// objects: closed (filla) and open (fillb) splines. counts holds the extra
// samples of every segment, the larger counts first. Even positions when the
// list cannot be completed from them.
void help_fill_argarr_filla(SplineObject* spline, const LONG* counts, double* out, LONG count, LONG smallest,
                            LONG largest, LONG unused);
void help_fill_argarr_fillb(SplineObject* spline, const LONG* counts, double* out, LONG count, LONG smallest,
                            LONG largest, LONG unused);
