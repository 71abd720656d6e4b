// Splines: the spline object, its line object and its arc-length data.
//
// A spline keeps its points, tangents and segment records in variable tags
// (HOST_TAG_POINT, HOST_TAG_TANGENT, HOST_TAG_SEGMENT). A spline without
// segment records is one run of all its points, closed when its container
// entry SPLINEOBJECT_CLOSED says so; with records, segment k holds the next
// `cnt` points and its own closed flag.
//
// Positions along one segment use the natural parameter 0..1, which gives
// every interval between neighbouring points the same share: an open segment
// of n points has I = n - 1 intervals, a closed one I = n (the last running
// back to the first point). Interval i covers t in [i / I, (i + 1) / I); t is
// clamped to 0..1 and t = 1 ends the last interval. Linear and Bezier
// segments are exact; the cubic, Akima and B-spline types share one
// interpolating cubic through the points. SplineLengthData maps the uniform
// (arc-length) parameter onto the natural one.
#pragma once

#include <cstddef>

#include "hostsdk/hs_tag.h"

class BaseThread;
class LineObject;

enum SPLINETYPE : LONG {
  SPLINETYPE_LINEAR = 0,
  SPLINETYPE_CUBIC = 1,
  SPLINETYPE_AKIMA = 2,
  SPLINETYPE_BSPLINE = 3,
  SPLINETYPE_BEZIER = 4,
};

enum : LONG {
  HOST_OBJECT_LINE = 5137,
};

// Container entries of a spline.
enum : LONG {
  SPLINEOBJECT_TYPE = 1000,           // SPLINETYPE
  SPLINEOBJECT_INTERPOLATION = 1001,  // intermediate points of the line object
  SPLINEOBJECT_CLOSED = 1002,
  SPLINEOBJECT_SUB = 1003,            // intermediate points per interval
};

// Values of SPLINEOBJECT_INTERPOLATION.
enum : LONG {
  SPLINEOBJECT_INTERPOLATION_NONE = 0,     // the line object holds the points only
  SPLINEOBJECT_INTERPOLATION_NATURAL = 1,  // and SPLINEOBJECT_SUB more per interval
};

// An object made of points (the records of its HOST_TAG_POINT tag).
class PointObject : public BaseObject {
 public:
  LONG GetPointCount() const;
  // Null when the object has no points. Valid until the object is resized.
  const LVector* GetPointR() const;
  LVector* GetPointW();

 protected:
  PointObject(LONG type, LONG info);
  ~PointObject() override;

  // The records of the object's variable tag of that type: their count (0
  // without the tag) and their address (null without the tag or records).
  LONG RecordCount(LONG tag_type) const;
  const void* RecordsR(LONG tag_type) const;
  void* RecordsW(LONG tag_type);
};

class SplineObject : public PointObject {
 public:
  // A new spline of `pcnt` points at the origin, in no document; null for a
  // negative count or when the host cannot make it.
  static SplineObject* Alloc(LONG pcnt, SPLINETYPE type);
  static void Free(SplineObject*& op);

  // Null when the spline has no tangent data.
  const Tangent* GetTangentR() const;
  Tangent* GetTangentW();
  // 0 for a spline without segment records.
  LONG GetSegmentCount() const;
  const Segment* GetSegmentR() const;
  Segment* GetSegmentW();

  // Keeps the leading points, tangents and records and zero-fills new ones;
  // scnt 0 removes the segment records. FALSE (spline unchanged) for negative
  // counts or when the host cannot resize it.
  Bool ResizeObject(LONG pcnt, LONG scnt);
  Bool IsClosed() const;
  SPLINETYPE GetInterpolationType() const;
  // Recomputes the tangents for the spline's type (zero for linear splines,
  // the interpolating cubic's handles otherwise); FALSE without memory.
  Bool SetDefaultCoeff();

  // Point and tangent (derivative by the natural parameter) of `segment` at
  // natural parameter t; `pnts`, laid out like the spline's point array,
  // replaces its points when given. Zero for a segment that does not exist.
  LVector GetSplinePoint(Real t, LONG segment = 0, const LVector* pnts = nullptr) const;
  LVector GetSplineTangent(Real t, LONG segment = 0, const LVector* pnts = nullptr) const;

  // A new line object of the spline as its entries SPLINEOBJECT_INTERPOLATION
  // and SPLINEOBJECT_SUB ask for, owned by the caller; null without memory.
  LineObject* GetLineObject(BaseDocument* doc, Real lod, BaseThread* thread = nullptr) const;

 protected:
  SplineObject(LONG type, LONG info);
  ~SplineObject() override;

 private:
  friend struct HostNodeAccess;
};

// The straight-line form of a spline: points, one segment record per spline
// segment, and one LinePosition per point (HOST_TAG_LINE_POSITION) telling
// where on its segment the point lies.
//
// With SPLINEOBJECT_INTERPOLATION natural and k = SPLINEOBJECT_SUB
// intermediate points (k = 0 without interpolation), a segment of n points
// and I intervals gives k + 1 line points per interval: line point
// i * (k + 1) + m of the segment lies at interval i, step m, and its position
// is (i + m / (k + 1)) / I. An open segment adds its last point at 1.0; a
// closed one ends before returning to its first point. A segment of one
// point gives one line point at 0.0. Positions start again at 0.0 for every
// segment.
class LineObject : public PointObject {
 public:
  static void Free(LineObject*& op);
  LONG GetSegmentCount() const;
  const Segment* GetSegmentR() const;

 protected:
  LineObject(LONG type, LONG info);
  ~LineObject() override;

 private:
  friend struct HostNodeAccess;
};

// Arc-length table of one segment of a spline.
class SplineLengthData {
 public:
  // Null when the host has no memory for it.
  static SplineLengthData* Alloc();
  // Frees and clears the pointer; null is harmless.
  static void Free(SplineLengthData*& data);

  // Measures `segment` of `spline` (reading `points` instead of the spline's
  // own when given). FALSE for a missing spline, a segment that does not exist
  // or has fewer than 2 points; the data then reads as not measured.
  Bool Init(const SplineObject* spline, LONG segment = 0, const LVector* points = nullptr);
  // The natural parameter at arc-length fraction t, t clamped to 0..1; t (so
  // clamped) while nothing is measured or the segment has no length.
  Real UniformToNatural(Real t) const;
  // Length of the measured segment; 0 while nothing is measured.
  Real GetLength() const;

  SplineLengthData(const SplineLengthData&) = delete;
  SplineLengthData& operator=(const SplineLengthData&) = delete;

 private:
  friend class SplineLengthWalk;
  SplineLengthData();
  ~SplineLengthData();
  struct Table;
  Table* table_;
};

// A walk along one segment by arc length, for callers that ask for many
// fractions in rising order (resampling a spline into many points). Its
// answers are exactly those of the queries one point at a time:
//   NaturalAt(t) == lengths->UniformToNatural(t)
//   PointAt(t)   == spline->GetSplinePoint(lengths->UniformToNatural(t), segment)
// A fraction at or above the previous one steps forwards along the table and
// reuses the curve of the interval it stays in; a lower one searches the
// table again, so any order is answered, only more slowly.
//
// The walk reads the spline's points and the length data in place. The first
// walk on a length data has it keep the length of every chord as well (the
// data answers queries from less); walks allocate nothing else. A walk holds
// while neither is changed, resized or freed; start it again after any change.
class SplineLengthWalk {
 public:
  SplineLengthWalk() = default;

  // Starts the walk on `segment` of `spline` (reading `points` instead of
  // the spline's own when given, as GetSplinePoint does) with `lengths`.
  // FALSE for a missing spline or length data; the walk then answers t
  // clamped to 0..1 and the zero point. A segment that does not exist gives
  // the zero point, as GetSplinePoint does.
  Bool Init(const SplineObject* spline, const SplineLengthData* lengths, LONG segment = 0,
            const LVector* points = nullptr);
  Real NaturalAt(Real t);
  LVector PointAt(Real t);
  // out[k] = PointAt(t[k]) for k = 0 .. count - 1, in that order: a run of
  // points for one call, which resampling asks for.
  void PointsAt(const Real* t, LVector* out, LONG count);

 private:
  // NaturalAt and PointAt, inline where the walk steps through a run.
  Real NaturalStep(Real t);
  LVector PointStep(Real t);

  const SplineLengthData* lengths_ = nullptr;
  // The segment as the host reads it.
  const LVector* points_ = nullptr;
  const Tangent* tangents_ = nullptr;
  LONG count_ = 0;
  Bool closed_ = FALSE;
  LONG type_ = SPLINETYPE_LINEAR;
  // The first table entry above the previous fraction; 0 before the first.
  std::size_t above_ = 0;
  // The interval whose curve (ends a, d and handle ends b, c) is kept; -1: none.
  LONG interval_ = -1;
  LVector a_, b_, c_, d_;
  Bool straight_ = TRUE;
};
