// The frame-construction self-test of the spline handles.
#pragma once

#include "hostsdk/hs_types.h"

// Orientation modes of the frame self-test: a quarter or three-quarter turn
// about X (6016x0), Y (6017x0) or Z (6018x0), x = 0 for the quarter.
enum : LONG {
  FRAMETEST_X_QUARTER = 601600,
  FRAMETEST_X_THREE_QUARTERS = 601610,
  FRAMETEST_Y_QUARTER = 601700,
  FRAMETEST_Y_THREE_QUARTERS = 601710,
  FRAMETEST_Z_QUARTER = 601800,
  FRAMETEST_Z_THREE_QUARTERS = 601810,
};
// Frame-construction self-test: for one of the modes above, turns the tangent
// direction of an unbound spline handle at parameter position x 0.0001 by the
// mode's turn composed with a fixed turn about the following axis, and builds
// a rectangular frame around it. Every result is dropped; other modes do
// nothing.
void test(LONG mode, LONG position);
