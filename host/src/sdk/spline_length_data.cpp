// Arc-length data of spline segments, and the walk along them.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "arc_length.h"
#include "spline_internal.h"

struct SplineLengthData::Table {
  hostimpl::ArcLengthTable lengths;  // empty while nothing is measured
};

SplineLengthData::SplineLengthData() : table_(nullptr) {}
SplineLengthData::~SplineLengthData() { delete table_; }

SplineLengthData* SplineLengthData::Alloc() {
  // An injected failure is checked before any allocation, so a refused call allocates nothing and
  // counts nothing.
  if (hostimpl::SplineCallRefused(hostimpl::SplineCall::kLengthDataAlloc)) return nullptr;
  auto* data = new (std::nothrow) SplineLengthData();
  if (!data) return nullptr;
  data->table_ = new (std::nothrow) Table();
  // Without its table the object is unusable, so it is deleted and never counted.
  if (!data->table_) {
    delete data;
    return nullptr;
  }
  hostimpl::CountLengthData(+1);
  return data;
}

void SplineLengthData::Free(SplineLengthData*& data) {
  if (!data) return;
  delete data;
  data = nullptr;
  // The live count drops only for a real object, matching the increment Alloc makes on success.
  hostimpl::CountLengthData(-1);
}

Bool SplineLengthData::Init(const SplineObject* spline, LONG segment, const LVector* points) {
  // Cleared first, so a failed Init leaves no table from an earlier segment behind.
  table_->lengths = {};
  if (!spline || hostimpl::SplineCallRefused(hostimpl::SplineCall::kLengthDataInit)) return FALSE;
  hostimpl::SegmentView view;
  // Fewer than 2 points give no interval to measure.
  if (!hostimpl::ViewSegment(*spline, segment, points, &view) || view.count < 2) return FALSE;
  table_->lengths = hostimpl::ArcLengthTable(view);
  table_->lengths.HintPoints(view.points);
  return TRUE;
}

Real SplineLengthData::UniformToNatural(Real t) const {
  return table_->lengths.NaturalFromArcFraction(t);
}

Real SplineLengthData::GetLength() const { return table_->lengths.Length(); }

Bool SplineLengthWalk::Init(const SplineObject* spline, const SplineLengthData* lengths, LONG segment,
                            const LVector* points) {
  *this = SplineLengthWalk();
  if (!spline || !lengths) return FALSE;
  lengths_ = lengths;
  // Walks step from chord to chord; without memory for them each point is a query, with the same answers.
  lengths->table_->lengths.KeepChords();
  hostimpl::SegmentView view;
  // For a segment that does not exist, the walk keeps its reset fields and Init still returns
  // TRUE.
  if (hostimpl::ViewSegment(*spline, segment, points, &view)) {
    // The walk holds the view's pointers, not copies, so those points and tangents must stay alive
    // and unmoved while it walks.
    points_ = view.points;
    tangents_ = view.tangents;
    count_ = view.count;
    closed_ = view.closed;
    type_ = view.type;
  }
  return TRUE;
}

[[gnu::always_inline]] inline Real SplineLengthWalk::NaturalStep(Real t) {
  // Without length data, t is treated as natural, clamped to 0..1 with NaN as 0, just as
  // LocateInterval treats it.
  if (!lengths_) return std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0);
  // above_ is the walk's own member and goes along with each query, so successive steps share it.
  return lengths_->table_->lengths.NaturalFromArcFractionAfter(t, above_);
}

[[gnu::always_inline]] inline LVector SplineLengthWalk::PointStep(Real t) {
  const Real natural = NaturalStep(t);
  if (count_ < 2) return count_ == 1 ? points_[0] : LVector();
  const hostimpl::SegmentView view{points_, tangents_, count_, closed_ != FALSE, type_};
  const hostimpl::IntervalLocation at = hostimpl::LocateInterval(view, natural);
  // The curve is rebuilt only when the interval changes. For example, 100 rising t values over 4
  // intervals build just 4 curves.
  if (at.interval != interval_) {
    const hostimpl::IntervalCurve curve = hostimpl::CurveOfInterval(view, at.interval);
    a_ = curve.a;
    b_ = curve.b;
    c_ = curve.c;
    d_ = curve.d;
    straight_ = curve.straight;
    interval_ = at.interval;
  }
  // Uses the same At as IntervalPoint, so a walk point equals the direct point at the same natural
  // parameter.
  return hostimpl::IntervalCurve{a_, b_, c_, d_, straight_ != FALSE}.At(at.u);
}

Real SplineLengthWalk::NaturalAt(Real t) { return NaturalStep(t); }

LVector SplineLengthWalk::PointAt(Real t) { return PointStep(t); }

void SplineLengthWalk::PointsAt(const Real* t, LVector* out, LONG count) {
  // Each t goes through PointStep in array order, so rising t keeps reusing the cached interval. A
  // count of 0 or less writes nothing.
  for (LONG k = 0; k < count; ++k) out[k] = PointStep(t[k]);
}
