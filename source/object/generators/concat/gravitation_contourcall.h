// The call record a generator hands to each pairing of its contour build.
#pragma once

#include "object/framework/gravitation.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class Tconcat_piece_store;
class Tpath_rail_handler;
class Tsegment_piece;

struct HContour_II_help1 {
  LONG leading_a = 0;  // not read
  LONG leading_b = 0;  // not read
  // The pair: base input first, the other input second (read for its points
  // only: its segments come through other_segments).
  TSplineObjectHandler* pair = nullptr;
  TSplineObjectHandler* rail = nullptr;  // unbound without rail
  BaseObject* goal = nullptr;            // may be null
  Tpath_rail_handler* path_rail = nullptr;
  // The base input's segment the copies are attached to, cut as a spline of
  // its own.
  TSplineObjectHandler* base_piece = nullptr;
  // The other input's segments, read one at a time.
  Tsegment_piece* other_segments = nullptr;
  // Where the pairing's pieces go.
  Tconcat_piece_store* pieces = nullptr;
};
