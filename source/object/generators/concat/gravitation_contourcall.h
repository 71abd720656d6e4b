// The call record a generator hands to each pairing of its contour build.
#pragma once

#include "object/framework/gravitation.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class Tpath_rail_handler;

struct Gravitation_::HContour_II_help1 {
  LONG leading_a = 0;  // not read
  LONG leading_b = 0;  // not read
  // The pair: base input first, the other input second.
  TSplineObjectHandler* pair = nullptr;
  TSplineObjectHandler* rail = nullptr;  // unbound without rail
  BaseObject* goal = nullptr;            // may be null
  Tpath_rail_handler* path_rail = nullptr;
  LONG segment_index = 0;                // the base input's segment to use
  LONG base_segment_count = 0;           // written by the pairing
};
