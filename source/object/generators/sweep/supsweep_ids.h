// Parameter IDs of the sweep generator (description "Oplug0_0") and the
// values of its dropdowns. Scene files store parameters under these numbers,
// so none of them may ever change. The sweep's sound variation tag keeps its
// targets under the same IDs.
#pragma once

#include "hostsdk/hs_types.h"

namespace sweep_ids {

enum : LONG {
  density_curve_on = 2,          // Bool
  evaluation_switch = 300130,    // LONG, greyed: always 9
  placement_filter = 300135,     // cycle
  make_tag_button = 300140,      // button, greyed
  placement_mode = 300230,       // cycle
  orientation = 300300,          // LONG
  cycle_300550 = 300550,         // cycle the object does not read
  output_kind = 300600,          // cycle
  long_300700 = 300700,          // LONG, read only
  long_300800 = 300800,          // LONG, read only
  curve_300820 = 300820,         // user curve, read only and never blended
  source_link = 300900,          // object link
  spacing = 305100,              // LONG
  spacing_seed = 305150,         // LONG
  density_curve = 305200,        // user curve
  mask_on = 305300,              // Bool
  mask_curve = 305400,           // user curve
  mask_threshold = 305450,       // Real
  range_a_random = 306100,       // LONG
  range_b_random = 306150,       // LONG
  range_a_from = 306200,         // LONG, 1-based
  range_a_to = 306250,           // LONG, 1-based
  range_b_from = 306300,         // LONG
  range_b_to = 306350,           // LONG
  cycle_307000 = 307000,         // cycle, fixed
  range_a_from_mode = 307100,    // cycle, fixed
  range_a_to_mode = 307200,      // cycle, fixed
  range_b_from_mode = 307300,    // cycle
  range_b_to_mode = 307400,      // cycle
  offset_mode = 310100,          // LONG
  size_a = 310200,               // Real
  size_a_variation = 310210,     // Real
  size_b = 310300,               // Real
  size_b_variation = 310310,     // Real
  angle_start = 310400,          // Real
  angle_range = 310410,          // Real
  ellipse_to_rectangle = 310500, // Real
  part_seed = 310600,            // LONG
  turn = 310700,                 // Real
  size_a_curve = 311220,         // user curve
  size_b_curve = 311320,         // user curve
  rail_on = 320100,              // Bool
  rail_link = 320110,            // object link
  rail_mode = 320200,            // LONG
  density_phase_offset = 321000, // Real
  density_phase_rate = 321010,   // Real
  bool_321020 = 321020,          // Bool, read only
  mask_phase_offset = 322000,    // Real
  mask_phase_rate = 322010,      // Real
  mask_curve_mode = 322020,      // Bool
  size_a_phase_rate = 323010,    // Real
  size_a_phase_offset = 323100,  // Real
  size_a_curve_mode = 323120,    // Bool
  size_b_phase_offset = 324000,  // Real
  size_b_phase_rate = 324010,    // Real
  size_b_curve_mode = 324020,    // Bool
  cycle_330500 = 330500,         // cycle the object does not read
  freeze_button = 330600,        // button
};

// Dropdown values.
enum : LONG {
  filter_default = 300136,
  placements_per_segment = 3002310,
  cycle_300550_default = 300551,
  output_instances = 300610,
  output_copies = 300620,
  output_render_instances = 300630,
  cycle_307000_read_default = 307010,
  cycle_307000_fixed = 307020,
  range_mode_fixed = 307110,
  range_b_from_mode_default = 307120,
  range_b_to_mode_default = 307130,
  cycle_330500_default = 330510,
};

// The value of the evaluation switch whatever the container holds.
inline constexpr LONG evaluation_switch_value = 9;

}  // namespace sweep_ids
