// The goal test of the chaining generator: how a piece placed at a point with
// two directions lies relative to a goal point and a goal direction.
#pragma once

#include "hostsdk/hs_vector.h"

// Goal modes of Tcheck_goal.
enum : LONG {
  GOAL_DIR1_Y = 4096,         // (v, v, -v) for v = 100 x dir1.y
  GOAL_DIR1_Z = 4352,         // ... dir1.z
  GOAL_DIR1_X = 4608,         // ... dir1.x
  GOAL_TOWARDS_POINT = 8192,  // how the goal point lies to the plane of both directions
  GOAL_ALONG_DIRECTION_A = 8448,  // (v, v, v) for v = dir1 . goal direction
  GOAL_ALONG_DIRECTION_B = 8704,
  GOAL_ALONG_DIRECTION_C = 8960,
  GOAL_TOWARDS_POINT_B = 9216,
  GOAL_PLANE_AND_AHEAD = -47486,  // both plane values, then how far ahead the point lies
};

// Where the goal test records what it looked at, when asked: at `index`, the
// point, the point + 100 x dir1 and the point + 120 x dir2, each into its own
// array when its switch is on. Nothing is written outside 0 <= index < capacity.
struct Tcheck_goal_trace {
  LONG index = 0;
  LONG capacity = 0;
  Bool keep_point = FALSE;
  Bool keep_dir1 = FALSE;
  Bool keep_dir2 = FALSE;
  LVector* points = nullptr;
  LVector* dir1_points = nullptr;
  LVector* dir2_points = nullptr;
};

// A goal point followed by a goal direction.
struct Tcheck_goal_data {
  LVector point;
  LVector direction;
};

struct Tcheck_goal {
  LONG goal_mode = 0;
  const Tcheck_goal_data* goal_data = nullptr;  // not owned
  LVector last_result;

  void init() {}
  // The three goal values of a piece at `point` with directions dir1 and dir2
  // (a Tcheck_goal_trace or null as `trace`); also kept as last_result. Modes
  // that are not listed, and modes that need the goal without goal data, give
  // (9.000000202358129e18, 9.000000202358129e18, 0).
  LVector check_goal_a(LVector& point, LVector& dir1, LVector& dir2, void* trace);
};
