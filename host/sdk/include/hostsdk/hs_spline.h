// Splines: the spline object, its line object and its arc-length data.
//
// A spline keeps its points, tangents and segment records in variable tags of
// the types below. A spline without segment records is one run of all its
// points, closed when entry SPLINEOBJECT_CLOSED of its container says so; with
// records, segment k holds the next `cnt` points and its own closed flag.
//
// Positions along one segment use the natural parameter 0..1, which gives
// every interval between neighbouring points the same share (an open segment
// of n points has n - 1 intervals, a closed one n). SplineLengthData maps the
// uniform (arc-length) parameter onto it.
#pragma once

#include "hostsdk/hs_vector.h"

enum SPLINETYPE : LONG {
  SPLINETYPE_LINEAR = 0,
  SPLINETYPE_CUBIC = 1,
  SPLINETYPE_AKIMA = 2,
  SPLINETYPE_BSPLINE = 3,
  SPLINETYPE_BEZIER = 4,
};

// Variable tag types of a spline's data.
enum : LONG {
  Tpoint = 5600,    // one LVector per point
  Ttangent = 5617,  // one Tangent per point
  Tsegment = 5672,  // one Segment per segment
};

// Container entries of a spline.
enum : LONG {
  SPLINEOBJECT_INTERPOLATION = 1001,  // intermediate-point mode of the line object
  SPLINEOBJECT_CLOSED = 1002,
  SPLINEOBJECT_SUB = 1003,            // intermediate points per interval
};

// Bezier handles of a point, relative to it: vl arrives, vr leaves.
struct Tangent {
  LVector vl;
  LVector vr;
};

struct Segment {
  LONG cnt = 0;
  Bool closed = FALSE;
};

class SplineObject;

// Arc-length table of one segment of a spline.
class SplineLengthData {
 public:
  // Null when the host has no memory for it (or a test says so).
  static SplineLengthData* Alloc();
  // Frees and clears the pointer; null is harmless.
  static void Free(SplineLengthData*& data);

  // Measures `segment` of `spline`, reading `points` (laid out like the
  // spline's own point array) instead of the spline's points when given.
  // FALSE for a missing spline, a segment that does not exist or has fewer
  // than 2 points; the data then reads as not measured.
  Bool Init(const SplineObject* spline, LONG segment = 0, const LVector* points = nullptr);
  // The natural parameter at arc-length fraction t (clamped to 0..1); t itself
  // while nothing is measured or the segment has no length.
  Real UniformToNatural(Real t) const;
  // Length of the measured segment; 0 while nothing is measured.
  Real GetLength() const;

  SplineLengthData(const SplineLengthData&) = delete;
  SplineLengthData& operator=(const SplineLengthData&) = delete;

 private:
  SplineLengthData();
  ~SplineLengthData();
  struct Table;
  Table* table_;
};
