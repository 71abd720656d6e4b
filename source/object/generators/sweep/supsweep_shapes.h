// The outline of the sweep's cross-section: how far an ellipse or a rectangle
// reaches from its centre in a given direction.
#pragma once

#include "hostsdk/hs_vector.h"

// The answer of both shapes when a size is not above sweep_shape_min_size.
inline constexpr Real sweep_shape_no_size = -1.0;
inline constexpr Real sweep_shape_min_size = 0.0001;

// Distance from the centre to the ellipse with semi-axis a at angle 0 and b at
// angle pi/2, in direction theta. `out`, when given, receives the point
// (r cos t, r sin t, 0), t the direction as measured from the longer axis.
// The long is not read.
Real compute_ellipsen_pkt_von_winkel(Real a, Real b, Real theta, LVector* out, LONG unused);
// Distance from the centre to the rectangle with half-extent a at angle 0 and
// b at angle pi/2, in direction theta. `out` and the long are not read.
Real compute_rechteck_pkt_von_winkel(Real a, Real b, Real theta, LVector* out, LONG unused);
