// Parameter IDs of the growth and morph objects and of their sound variation
// tag, whose targets use the same IDs.
#pragma once

#include "hostsdk/hs_types.h"

namespace gromo_ids {

enum : LONG {
  growth_end = 600110,      // real: up to where along each segment the spline is built (0..1)
  growth_start = 600120,    // real: from where along each segment
  point_count = 600130,     // long: points per grown segment; shown disabled, the evaluation uses 7
  closure = 500100,         // choice: closure_open or closure_closed
  density_on = 50210,       // bool: distribute the points by the density curve
  density_curve = 50110,    // user curve
  sequence_on = 505100,     // bool: morph through the children over time
  sequence_curve = 505220,  // user curve: time fraction to position in the child sequence
  reverse_on = 600140,      // bool
  show_children = 600170,   // bool: FALSE hides the children in editor and render
  recorder_word = 600500,   // long: shown disabled, read by nothing
  make_tag_a = 600150,      // button: makes the object's sound variation tag and opens it
  make_tag_b = 600160,      // button: the same
  timing_mode = 56305,      // choice: 30, 10, 20, 40, 50, 60
  timing_start = 56310,     // real: seconds
  timing_stop = 56320,      // real: seconds
  timing_before = 56350,    // choice, as timing_mode
  timing_after = 56360,     // choice, as timing_mode
  timing_set_start = 56330, // button: timing_start := document time
  timing_set_stop = 56340,  // button: timing_stop := document time
};

enum : LONG {
  closure_open = 500110,
  closure_closed = 500120,
};

// The sound variation tag's own switch.
inline constexpr LONG tag_on = 503100;

}  // namespace gromo_ids
