// Parameter IDs of the helix generator; its sound variation tag keeps its
// target values under the same IDs.
#pragma once

#include "hostsdk/hs_types.h"

enum : LONG {
  helix_make_sound_tag = 700010,  // button, shown disabled
  helix_point_count = 701010,     // shown disabled; only the tag's entry is read
  helix_reverse = 701020,
  helix_start_angle = 701030,     // turns
  helix_end_angle = 701040,
  helix_start_position = 701050,  // fraction of the path's length
  helix_end_position = 701060,
  helix_show_inputs = 701070,
  helix_phase = 701080,           // turns
  helix_unused_701090 = 701090,   // shown disabled, never read
  helix_density_on = 702010,
  helix_density_curve = 702011,
  helix_percentage_on = 702510,
  helix_percentage_curve = 702511,
  helix_start_radius = 703010,
  helix_end_radius = 703020,
  helix_radius_curve_on = 704010,
  helix_radius_curve = 704011,
};

// What the settings reader takes when the container has no entry; these are
// not the Init defaults.
inline constexpr Real helix_absent_end_angle = 2.0;
inline constexpr Real helix_absent_end_position = 1.0;
inline constexpr Real helix_absent_start_radius = 200.0;
