// Parameter IDs of the concatenation generator; its sound variation tag keeps
// its target values under the same IDs.
#pragma once

#include "hostsdk/hs_types.h"

enum : LONG {
  concat_joint_position = 600110,  // uniform parameter on the base where the copy is attached
  concat_extent = 600120,          // the base piece runs from 0 to this parameter
  concat_point_count = 600130,     // points of every piece
  concat_reverse = 600135,
  concat_twist_offset = 600140,    // radians, added to the solved twist
  concat_output_mode = 600150,     // read by nothing: the evaluation always builds pieces
  concat_make_sound_tag = 600160,  // button
  concat_rail_link = 600210,
  concat_rail_step_type = 600220,
  concat_goal_link = 600310,
  concat_join_mode = 601100,
  concat_orientation = 601400,
  concat_fallback_direction = 601450,
  concat_goal_mode = 602099,
};

// Join modes: by the copy's origin, or by its start point.
enum : LONG {
  concat_join_by_origin = 601200,
  concat_join_by_start = 601300,
};

// Orientation variants of the copy; every other value is the tangent frame.
enum : LONG {
  concat_orient_tangent_frame_absent = 601500,  // what a container without the entry reads
  concat_orient_rot_y_quarter = 601600,
  concat_orient_rot_y_three_quarters = 601610,
  concat_orient_rot_x_three_quarters = 601700,
  concat_orient_rot_x_quarter = 601710,
  concat_orient_rot_z = 601800,
  concat_orient_rot_z_quarter = 601810,
  concat_orient_tangent_frame = 601900,  // the default of a new node
};

// Goal modes; every value not listed searches nothing.
enum : LONG {
  concat_goal_none = 602100,
  concat_goal_dir_y = 602200,
  concat_goal_dir_z = 602300,
  concat_goal_dir_x = 602400,
  concat_goal_point = 602500,
  concat_goal_x_axis = 602600,
  concat_goal_y_axis = 602700,
  concat_goal_z_axis = 602800,
  concat_goal_rail = 602900,
};

// Joint position and extent are held in units of 1/10000.
inline constexpr Real concat_fraction_units = 10000.0;
