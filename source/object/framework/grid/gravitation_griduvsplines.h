// The V spline of a grid pass, sampled from the segments of the U spline.
#pragma once

#include "object/framework/grid/gravitation_gridwork.h"
#include "object/splines/lists/gravitation_splinelist.h"

// Cuts the U spline that `u_handle` holds into its U segments (appended to
// `u_segments`, which free them when they go), samples every U segment at
// work.v_positions positions into work.work_b and joins position k of every
// U segment into segment k of the V spline. The V spline is finished (closing
// fix, last segment deleted when asked, tangents, update message) and stored
// in the second spline reference. Null without memory or U segments.
SplineObject* grid_build_v_spline(TSplineObjectHandler& u_handle, Tmyobjlist& u_segments, Hrun_evaluateparms& work);
