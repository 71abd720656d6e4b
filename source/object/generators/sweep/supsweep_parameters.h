// The sweep generator's working copy of its parameters: refilled from the
// node's container before every evaluation and every request of its sound
// variation tag, then blended with the tag's targets by the tag's value.
#pragma once

#include "hostsdk/hs_object.h"
#include "object/framework/gravitation_usercurve.h"

// A LONG parameter the sound variation tag can vary: the container's value,
// the tag's target, the tag's value (0..1) and the value the evaluation uses.
struct Tvari_long {
  LONG own = 0;
  LONG tag = 0;
  double lambda = 0.0;
  LONG value = 0;
};

// The same for a Real parameter.
struct Tvari_real {
  double own = 0.0;
  double tag = 0.0;
  double lambda = 0.0;
  double value = 0.0;
};

struct Tsweep_parameters {
  // --- Varied by the sound variation tag ---
  Tvari_long evaluation_switch;  // output only while its value is not 0
  Tvari_long range_a_random;
  Tvari_long range_b_random;
  Tvari_long range_a_from;
  Tvari_long range_a_to;
  Tvari_long range_b_from;
  Tvari_long range_b_to;
  Tvari_real mask_threshold;
  Tvari_real size_a;
  Tvari_real size_a_variation;
  Tvari_real size_b;
  Tvari_real size_b_variation;
  Tvari_real angle_start;
  Tvari_real angle_range;
  Tvari_real ellipse_to_rectangle;
  Tvari_real turn;
  Tvari_real density_phase_offset;
  Tvari_real density_phase_rate;
  Tvari_real mask_phase_offset;
  Tvari_real mask_phase_rate;
  Tvari_real size_a_phase_rate;
  Tvari_real size_a_phase_offset;
  Tvari_real size_b_phase_offset;
  Tvari_real size_b_phase_rate;
  // The curves point into the containers' custom data; nothing is owned.
  T_two_UserSpline size_a_curve;
  T_two_UserSpline size_b_curve;
  T_two_UserSpline curve_300820;  // read, never blended
  T_two_UserSpline density_curve;
  T_two_UserSpline mask_curve;

  // --- Not varied ---
  LONG placement_filter = 0;
  LONG placement_mode = 0;
  LONG orientation = 0;
  LONG output_kind = 0;
  LONG long_300700 = 0;
  LONG long_300800 = 0;
  LONG spacing = 0;
  LONG spacing_seed = 0;
  LONG cycle_307000 = 0;
  LONG range_a_from_mode = 0;
  LONG range_a_to_mode = 0;
  LONG range_b_from_mode = 0;
  LONG range_b_to_mode = 0;
  LONG offset_mode = 0;
  LONG part_seed = 0;
  LONG rail_mode = 0;
  Bool density_curve_on = FALSE;
  Bool mask_on = FALSE;
  Bool rail_on = FALSE;
  Bool bool_321020 = FALSE;
  Bool mask_curve_mode = FALSE;
  Bool size_a_curve_mode = FALSE;
  Bool size_b_curve_mode = FALSE;
  BaseObject* source_link = nullptr;
  BaseObject* rail_link = nullptr;
};
