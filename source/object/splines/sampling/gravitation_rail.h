// Turning a frame along a path towards a rail spline.
//
// The set-up samples the rail once into a table of world points; each step
// then gives the frame at one path point: a forward axis along the path, a
// toward-rail axis and a side axis. The plane method aims at the place where
// the rail crosses the plane normal to the path; the same-parameter method
// aims at the rail point at the path point's own parameter.
#pragma once

#include "hostsdk/hs_vector.h"

#include "object/splines/lists/gravitation_splineinfo.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// How a step found its frame (Trail_result::method).
enum : LONG {
  RAIL_METHOD_SAME_PARAMETER = 0,
  RAIL_METHOD_CROSSING = 1,    // the rail crosses the plane between two table points
  RAIL_METHOD_FROM_FIRST = 2,  // crossing extrapolated from the first two table points
  RAIL_METHOD_FROM_LAST = 3,   // crossing extrapolated from the last two table points
};

// Rail modes of the set-up and the step; every other mode uses the plane method.
enum : LONG {
  RAIL_MODE_KEEP_TABLE = 1,      // a repeated set-up keeps the table it has
  RAIL_MODE_TOWARDS_ORIGIN = 2,  // same-parameter method with the world origin as the rail point
  RAIL_MODE_SAME_PARAMETER = 3,  // same-parameter method
};

inline constexpr LONG kRailTablePoints = 1000;

// The frame of one step. `valid` is the success signal of a step: a step that
// fails leaves the whole record as it was, so a caller that needs to know
// clears `valid` first.
struct Trail_result {
  LONG valid = 0;
  LONG method = 0;
  LVector path_point;
  LVector toward_rail;  // unit length
  LVector side;
  LVector forward;      // the path direction, unit length
};

// Lives for one build of its owner's output; frees its table and lets go of
// both handles when it goes. The two older spline records are the owner's to
// fill: set-up and steps never touch them, and each record frees the length
// data (and a baked spline) it holds when the handler goes.
class Tpath_rail_handler {
 public:
  Tpath_rail_handler() = default;
  ~Tpath_rail_handler();
  Tpath_rail_handler(const Tpath_rail_handler&) = delete;
  Tpath_rail_handler& operator=(const Tpath_rail_handler&) = delete;

  // Takes copies of both handles and samples the rail into the world table at
  // uniform parameters 0, 1/999, ..., 1. With RAIL_MODE_KEEP_TABLE a table
  // already there is kept as it is; any other mode replaces it. 1 when the
  // table is ready; 0 (and no table) without memory or when the rail has no
  // spline to sample.
  LONG neu_call_path_rail_handling0(TSplineObjectHandler& path, TSplineObjectHandler& rail, LONG mode);

  // The frame at path point `point` (world) with path direction `direction`
  // (world, the callers pass unit length) at uniform parameter t. The two
  // handle arguments are not read: the step works on the set-up's copies.
  // Modes RAIL_MODE_TOWARDS_ORIGIN and RAIL_MODE_SAME_PARAMETER go to
  // neu_call_path_rail_handling1_2. Every other mode uses the plane method:
  // 1 with the result filled; 0 with the result untouched when there is no
  // table (no set-up yet) or the rail never meets the plane and both end
  // pieces of the table run parallel to it.
  LONG neu_call_path_rail_handling1(TSplineObjectHandler& path, TSplineObjectHandler& rail, LVector& point,
                                    LVector& direction, Real t, LONG mode, Trail_result& result);

  // The same-parameter method. Always answers 0; the result's `valid` tells
  // whether it filled the record (method RAIL_METHOD_SAME_PARAMETER). Where
  // the rail point lies on the path's tangent line, it nudges the aim by small
  // offsets from a generator seeded anew on every call, a bounded number of
  // times, and then falls back on a frame built around the direction alone. A
  // zero direction has no frame: the result stays untouched.
  LONG neu_call_path_rail_handling1_2(TSplineObjectHandler& path, TSplineObjectHandler& rail, LVector& point,
                                      LVector& direction, Real t, LONG mode, Trail_result& result);

  TmySplineInfo& path_info() { return path_info_; }
  TmySplineInfo& rail_info() { return rail_info_; }
  const LVector* rail_table() const { return rail_table_; }
  TSplineObjectHandler& path_handler() { return path_; }
  TSplineObjectHandler& rail_handler() { return rail_; }

 private:
  LONG PlaneStep(const LVector& point, const LVector& direction, Trail_result& result) const;
  void FreeTable();

  TmySplineInfo path_info_;
  TmySplineInfo rail_info_;
  LVector* rail_table_ = nullptr;  // kRailTablePoints world points, from the host allocator
  TSplineObjectHandler path_;
  TSplineObjectHandler rail_;
};
