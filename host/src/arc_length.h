// Arc length of a spline segment as a table: the cumulative length at evenly
// spaced natural parameters, built once, then searched so a query costs about
// the same however long the segment is.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "spline_geometry.h"

namespace hostimpl {

// Chords measured per interval: one is exact for straight intervals; curved
// ones are measured by enough chords that the error stays far below what a
// generator can place by eye.
inline constexpr LONG kChordsPerCurvedInterval = 16;
// The compact table keeps every fourth chord end of a curved interval: the
// four of an interval share a cache line, and a query measures three chords
// at most again.
inline constexpr LONG kChordsPerMark = 4;

// u clamped to 0..1, NaN as 0.
inline Real ClampedArcFraction(Real u) { return std::clamp(std::isnan(u) ? 0.0 : u, 0.0, 1.0); }

// The natural parameter at `target` inside the chord from `below` to `end`,
// the chord that ends at entry `above` of a table of `pieces` chords.
inline Real NaturalInChord(Real below, Real end, std::size_t above, std::size_t pieces, Real target) {
  const Real fraction = (target - below) / (end - below);
  return (static_cast<Real>(above - 1) + fraction) / static_cast<Real>(pieces);
}

// The same inside the chord that ends at entry `above` (the first entry above
// the target) of a whole table.
inline Real NaturalInChord(const std::vector<Real>& cumulative, std::ptrdiff_t above, Real target) {
  return NaturalInChord(cumulative[above - 1], cumulative[above], static_cast<std::size_t>(above),
                        cumulative.size() - 1, target);
}

// Chords BuildCumulativeLengths measures per interval of the segment.
LONG ChordsPerInterval(const SegmentView& s);

// The chords of one interval measured in order: each chord end's cumulative
// length is the one before plus the chord, so measuring an interval again
// from a kept chord end gives every later entry bit for bit as the whole
// table has it.
class IntervalChords {
 public:
  // From the end of chord `measured` (0: the interval's start), whose cumulative length is `total`.
  IntervalChords(const SegmentView& s, LONG interval, Real total, LONG chords, LONG measured = 0)
      : curve_(CurveOfInterval(s, interval)),
        previous_(curve_.At(static_cast<Real>(measured) / chords)),
        total_(total),
        chords_(chords),
        measured_(measured) {}
  // The cumulative length at the end of the next chord (chords 1, 2, ... in turn).
  Real Next() {
    const LVector next = curve_.At(static_cast<Real>(++measured_) / chords_);
    total_ += (next - previous_).GetLength();
    previous_ = next;
    return total_;
  }

 private:
  IntervalCurve curve_;
  LVector previous_;
  Real total_;
  LONG chords_;
  LONG measured_;
};

// cumulative[k] is the length from the segment start to natural parameter
// k / (cumulative.size() - 1); cumulative[0] is 0. Empty for fewer than 2 points.
std::vector<Real> BuildCumulativeLengths(const SegmentView& s);

// The natural parameter at arc-length fraction u (clamped to 0..1). Monotone,
// 0 gives 0 and 1 gives 1; a table of zero length maps u to itself.
Real NaturalFromArcFraction(const std::vector<Real>& cumulative, Real u);

// The cumulative lengths of a segment, kept compact: every kChordsPerMark-th
// chord end (every one of straight intervals) and a copy of the points its
// curves are measured from. A query finds the interval and the kept end below
// the target and measures the chords after it again, which gives exactly the
// entries the whole table of BuildCumulativeLengths holds, so it answers
// exactly what NaturalFromArcFraction answers over that table. A table of
// every chord end would take four times the memory, and on a long segment a
// query would miss the cache for it.
//
// The interval is found through a bucket index over the length (buckets split
// the total length evenly, about one interval each) and a few steps over the
// interval starts.
class ArcLengthTable {
 public:
  ArcLengthTable() = default;
  // Measures the segment; an empty table for fewer than 2 points.
  explicit ArcLengthTable(const SegmentView& s);

  Real Length() const { return marks_.empty() ? 0.0 : marks_.back(); }
  Real NaturalFromArcFraction(Real u) const;
  // The segment's points where they lay when it was measured. A query then
  // asks the processor to fetch the points of the interval it finds, which
  // the point evaluation after it reads: on a long segment both would miss
  // the cache, one after the other. The address is only prefetched, never
  // read, so a spline changed or freed since costs a wasted fetch at most.
  void HintPoints(const LVector* points) { point_hint_ = reinterpret_cast<std::uintptr_t>(points); }
  // Keeps every chord end as well, for walks, which step from chord to chord
  // instead of measuring each interval again. False without memory: the walk
  // then answers each fraction by a query.
  bool KeepChords();
  // The same answer, found by stepping forwards from entry `above` of the
  // whole table (the first entry above the previous target; 0 before the
  // first), which it updates: rising fractions cost a step or none, a falling
  // one a search. Inline, as walks ask it for every point.
  Real NaturalFromArcFractionAfter(Real u, std::size_t& above) const {
    const std::vector<Real>& cumulative = Chords();
    const Real total = Length();
    const Real target = ClampedArcFraction(u) * total;
    // Tables without buckets or chords and the end of the segment take the usual way.
    if (bucket_first_.empty() || cumulative.empty() || !(target < total)) return NaturalFromArcFraction(u);
    if (above == 0 || above >= cumulative.size() || cumulative[above - 1] > target) above = FirstEntryAbove(target);
    // The last entry, the total, lies above the target, so the step ends there at the latest.
    while (cumulative[above] <= target) ++above;
    return NaturalInChord(cumulative, static_cast<std::ptrdiff_t>(above), target);
  }

 private:
  // The whole table: the kept ends themselves when each is one chord; empty while not kept.
  const std::vector<Real>& Chords() const { return stride_ == 1 ? marks_ : cumulative_; }
  SegmentView View() const;

  // The first entry of the whole table above `target`.
  std::size_t FirstEntryAbove(Real target) const;
  // The natural parameter at `target` inside `interval`, by its chords measured again.
  Real NaturalInInterval(std::size_t interval, Real target) const;

  // The interval whose start is at or below `target` and whose end is above it.
  std::size_t IntervalHolding(Real target) const;
  // The same, by a binary search over every interval start.
  std::size_t IntervalHoldingBySearch(Real target) const;

  std::size_t Intervals() const { return (marks_.size() - 1) / marks_per_interval_; }
  // The cumulative length at the start of interval i; i == Intervals() gives the total.
  Real StartOf(std::size_t i) const { return marks_[i * marks_per_interval_]; }

  // Asks for the cache lines of `interval`: its kept ends, and the points
  // around it (a cubic reads its neighbours as well) in the copy and in the
  // spline.
  void PrefetchInterval(std::size_t interval) const {
    const Real* marks = marks_.data() + interval * marks_per_interval_;
    __builtin_prefetch(marks);
    __builtin_prefetch(marks + marks_per_interval_);
    const std::size_t first = interval > 0 ? interval - 1 : 0;
    if (!points_.empty()) {
      __builtin_prefetch(points_.data() + first);
      __builtin_prefetch(points_.data() + std::min(first + 3, points_.size() - 1));
    }
    if (!point_hint_) return;
    const std::uintptr_t at = point_hint_ + first * sizeof(LVector);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    __builtin_prefetch(reinterpret_cast<const void*>(at + 3 * sizeof(LVector)));
  }

  // marks_[m]: the cumulative length at the end of chord m * stride_; the
  // first is 0, the last the total. Empty for fewer than 2 points.
  std::vector<Real> marks_;
  LONG chords_ = 1;  // per interval
  LONG stride_ = 1;  // chords per kept end
  std::size_t marks_per_interval_ = 1;
  // The segment as measured; the points only where intervals are curved, the
  // tangents only where its curve reads them.
  std::vector<LVector> points_;
  std::vector<Tangent> tangents_;
  bool closed_ = false;
  LONG type_ = SPLINETYPE_LINEAR;
  // Every chord end, as BuildCumulativeLengths makes them, while kept.
  std::vector<Real> cumulative_;
  std::uintptr_t point_hint_ = 0;
  // bucket_first_[b]: the first interval start above the lowest length of
  // bucket b; bucket_scale_ buckets per unit of length. Empty when the
  // segment has no finite length.
  std::vector<std::uint32_t> bucket_first_;
  Real bucket_scale_ = 0.0;
};

}  // namespace hostimpl
