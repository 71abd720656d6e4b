// Per-axis tolerances of a point array, for telling repeated points apart
// from distinct ones.
#pragma once

#include "hostsdk/hostsdk.h"

// Modes of compute_appropiate_eps.
enum : LONG {
  EPS_FROM_MAGNITUDE = 0,  // 0.025 x the largest absolute coordinate (0 without points)
  EPS_FROM_SPAN = 1,       // 0.0025 x the span of the coordinates (2.5e305 without points)
};

// Writes one tolerance per axis. The span is measured from the smallest to the
// largest coordinate actually present, so points far from the origin get
// tolerances as fine as points near it. Another mode leaves the outputs alone.
void compute_appropiate_eps(const LVector* points, LONG count, LONG mode, Real& eps_x, Real& eps_y, Real& eps_z);
