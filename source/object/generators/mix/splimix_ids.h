// Parameter IDs of the mixing generator; its sound variation tag keeps its
// mix value and its curve under the same IDs.
#pragma once

#include "hostsdk/hs_types.h"

enum : LONG {
  mix_value = 50030,             // 0 gives the first input, 1 the second
  mix_unused_50040 = 50040,      // shown greyed, never read
  mix_make_sound_tag = 50050,    // button, shown greyed
  mix_curve = 50110,             // weight along the spline, read at i/6 for sample i
  mix_curve_on = 50210,
  mix_unused_500500 = 500500,    // shown greyed, never read
  mix_closure = 500600,
  mix_closure_open = 500610,
  mix_closure_closed = 500620,   // every other closure value leaves the output open
  mix_reverse = 500700,
  mix_keep_dependences = 500800,  // TRUE: the evaluation leaves the dependence list alone
};

// The mix value the settings reader takes when the container has none; the
// Init default is 1.0.
inline constexpr Real mix_absent_value = 0.5;
// Every segment of every input is resampled to this many points.
inline constexpr LONG mix_sample_count = 7;
// String resource with the range of the default curve: x min, x max, x step,
// y min, y max, y step, read from its second character.
inline constexpr LONG mix_curve_range_string = 400812;
