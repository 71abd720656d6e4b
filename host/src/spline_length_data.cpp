// Arc-length data of spline segments.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "arc_length.h"
#include "spline_internal.h"

// Held through a pointer that Alloc creates. Every object handed out by Alloc has one.
struct SplineLengthData::Table {
  hostimpl::ArcLengthTable lengths;  // empty while nothing is measured
};

SplineLengthData::SplineLengthData() : table_(nullptr) {}
SplineLengthData::~SplineLengthData() { delete table_; }

// The injected refusal is checked before any allocation. The counter goes up only when both
// allocations succeed, which matches the single decrement in Free.
SplineLengthData* SplineLengthData::Alloc() {
  if (hostimpl::SplineCallRefused(hostctl::SplineCall::kLengthDataAlloc)) return nullptr;
  auto* data = new (std::nothrow) SplineLengthData();
  if (!data) return nullptr;
  data->table_ = new (std::nothrow) Table();
  if (!data->table_) {
    delete data;
    return nullptr;
  }
  hostimpl::CountLengthData(+1);
  return data;
}

// Nulls the caller's pointer. A null argument leaves the counter untouched.
void SplineLengthData::Free(SplineLengthData*& data) {
  if (!data) return;
  delete data;
  data = nullptr;
  hostimpl::CountLengthData(-1);
}

Bool SplineLengthData::Init(const SplineObject* spline, LONG segment, const LVector* points) {
  // The old table is cleared first, so a refused or failed Init leaves an unmeasured table rather
  // than the previous segment's lengths.
  table_->lengths = {};
  if (!spline || hostimpl::SplineCallRefused(hostctl::SplineCall::kLengthDataInit)) return FALSE;
  hostimpl::SegmentView view;
  // A segment needs at least two points to have an interval to measure.
  if (!hostimpl::ViewSegment(*spline, segment, points, &view) || view.count < 2) return FALSE;
  table_->lengths = hostimpl::ArcLengthTable(hostimpl::BuildCumulativeLengths(view), hostimpl::ChordsPerInterval(view));
  return TRUE;
}

Real SplineLengthData::UniformToNatural(Real t) const {
  return table_->lengths.NaturalFromArcFraction(t);
}

Real SplineLengthData::GetLength() const { return table_->lengths.Length(); }
