/*
 * Turns a spline's segment records into runs of consecutive points and checks them, so the
 * iterators and tangent getters read only counts that fit the spline.
 */
#include "object/splines/ops/gravitation_splineruns.h"

#include "hostsdk/hs_object.h"

Tspline_runs::Tspline_runs(const SplineObject* spline) {
  if (!spline) return;
  point_count_ = spline->GetPointCount();
  spline_closed_ = spline->IsClosed();
  const LONG records = spline->GetSegmentCount();
  records_ = spline->GetSegmentR();
  if (records == 0 || !records_) {
    records_ = nullptr;
    run_count_ = 1;
    valid_ = true;
    return;
  }
  // The sum is kept in LLONG so that large counts cannot overflow. A sum below the point count is
  // accepted: records 3 and 4 on 10 points give runs starting at 0 and 3.
  LLONG total = 0;
  for (LONG i = 0; i < records; ++i) {
    if (records_[i].cnt < 0) return;
    total += records_[i].cnt;
  }
  if (total > point_count_) return;
  run_count_ = records;
  valid_ = true;
}

Tspline_runs::iterator::iterator(const Tspline_runs* runs, LONG index) : runs_(runs) {
  run_.index = index;
  Load();
}

void Tspline_runs::iterator::Load() {
  if (run_.index >= runs_->count()) return;
  if (!runs_->records_) {
    run_.count = runs_->point_count_;
    run_.closed = runs_->spline_closed_;
    return;
  }
  run_.count = runs_->records_[run_.index].cnt;
  run_.closed = runs_->records_[run_.index].closed;
}

Tspline_runs::iterator& Tspline_runs::iterator::operator++() {
  // first advances by the run just left before index moves on, so each run starts where the one
  // before it ended.
  run_.first += run_.count;
  ++run_.index;
  Load();
  return *this;
}

namespace {
// Without a tangent tag the count is 0, so only a spline with no points passes the check.
LONG tangent_count(const SplineObject* spline) {
  const auto* tag = static_cast<const VariableTag*>(spline->GetTag(HOST_TAG_TANGENT));
  return tag ? tag->GetDataCount() : 0;
}
}  // namespace

const Tangent* spline_tangents_r(const SplineObject* spline) {
  if (!spline || tangent_count(spline) != spline->GetPointCount()) return nullptr;
  return spline->GetTangentR();
}

Tangent* spline_tangents_w(SplineObject* spline) {
  if (!spline || tangent_count(spline) != spline->GetPointCount()) return nullptr;
  return spline->GetTangentW();
}
