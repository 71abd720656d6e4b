// The record the path-to-spline command hands the growth object (a
// generator above the command) for each recorded spline.
#pragma once

#include "hostsdk/hs_spline.h"

// What the path-to-spline command hands the growth object for one recorded
// spline, by address.
struct T_P2S_gromo_parms {
  LONG step = 0;             // 1, 2, 3, 4 or 99
  LONG sub_step = -1;        // must be negative
  LONG spline_index = 0;     // not read
  LONG sample_count = 0;     // time samples of the run
  LONG reserved_a = 0;       // not read
  SplineObject* spline = nullptr;  // built from the recorded positions
  void* column = nullptr;          // not read
  const Real* sample_times = nullptr;  // seconds, sample_count entries
  LONG unused = 0;
  LONG first_sample = 0;     // sample of the spline's first point
  LONG last_sample = 0;      // sample of its last point
  LONG reserved_b = 0;       // not read
};
