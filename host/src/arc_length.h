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

// u clamped to 0..1, NaN as 0.
inline Real ClampedArcFraction(Real u) { return std::clamp(std::isnan(u) ? 0.0 : u, 0.0, 1.0); }

// The natural parameter at `target` inside the chord that ends at entry
// `above` (the first entry above the target).
inline Real NaturalInChord(const std::vector<Real>& cumulative, std::ptrdiff_t above, Real target) {
  const Real below = cumulative[above - 1];
  const Real pieces = static_cast<Real>(cumulative.size() - 1);
  const Real fraction = (target - below) / (cumulative[above] - below);
  return (static_cast<Real>(above - 1) + fraction) / pieces;
}

// Chords BuildCumulativeLengths measures per interval of the segment.
LONG ChordsPerInterval(const SegmentView& s);

// cumulative[k] is the length from the segment start to natural parameter
// k / (cumulative.size() - 1); cumulative[0] is 0. Empty for fewer than 2 points.
std::vector<Real> BuildCumulativeLengths(const SegmentView& s);

// The natural parameter at arc-length fraction u (clamped to 0..1). Monotone,
// 0 gives 0 and 1 gives 1; a table of zero length maps u to itself.
Real NaturalFromArcFraction(const std::vector<Real>& cumulative, Real u);

// The same cumulative lengths searched for long segments, answering exactly
// what NaturalFromArcFraction answers. A plain binary search over the chords
// of a long segment misses the cache at almost every step; this one finds the
// interval through a bucket index over the length (buckets split the total
// length evenly, about one interval each), steps from the bucket's first
// interval to the one holding the target by the interval ends, which lie in
// the same cache lines as the chords it then searches.
class ArcLengthTable {
 public:
  ArcLengthTable() = default;
  // `cumulative` as BuildCumulativeLengths makes it, `chords` per interval.
  ArcLengthTable(std::vector<Real> cumulative, LONG chords);

  Real Length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }
  Real NaturalFromArcFraction(Real u) const;
  // The segment's points where they lay when it was measured. A query then
  // asks the processor to fetch the points of the interval it finds, which
  // the point evaluation after it reads: on a long segment both would miss
  // the cache, one after the other. The address is only prefetched, never
  // read, so a spline changed or freed since costs a wasted fetch at most.
  void HintPoints(const LVector* points) { point_hint_ = reinterpret_cast<std::uintptr_t>(points); }
  // The same answer, found by stepping forwards from entry `above` (the first
  // entry above the previous target; 0 before the first), which it updates:
  // rising fractions cost a step or none, a falling one a search. Inline, as
  // walks ask it for every point.
  Real NaturalFromArcFractionAfter(Real u, std::size_t& above) const {
    const Real total = Length();
    const Real target = ClampedArcFraction(u) * total;
    // Tables without buckets and the end of the segment take the usual way.
    if (bucket_first_.empty() || !(target < total)) return NaturalFromArcFraction(u);
    if (above == 0 || above >= cumulative_.size() || cumulative_[above - 1] > target) above = FirstEntryAbove(target);
    // The last entry, the total, lies above the target, so the step ends there at the latest.
    while (cumulative_[above] <= target) ++above;
    return NaturalInChord(cumulative_, static_cast<std::ptrdiff_t>(above), target);
  }

 private:
  // The first entry of the whole table above `target`.
  std::size_t FirstEntryAbove(Real target) const;

  // The interval whose start is at or below `target` and whose end is above it.
  std::size_t IntervalHolding(Real target) const;
  // The same, by a binary search over every interval start.
  std::size_t IntervalHoldingBySearch(Real target) const;

  std::size_t Intervals() const { return (cumulative_.size() - 1) / chords_; }
  // The cumulative length at the start of interval i; i == Intervals() gives the total.
  Real StartOf(std::size_t i) const { return cumulative_[i * chords_]; }

  // Asks for the cache lines of the points around `interval` (a cubic reads
  // its neighbours as well).
  void PrefetchPointsOf(std::size_t interval) const {
    if (!point_hint_) return;
    const std::uintptr_t at = point_hint_ + (interval > 0 ? interval - 1 : 0) * sizeof(LVector);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    __builtin_prefetch(reinterpret_cast<const void*>(at + 3 * sizeof(LVector)));
  }

  std::vector<Real> cumulative_;
  std::size_t chords_ = 1;
  std::uintptr_t point_hint_ = 0;
  // bucket_first_[b]: the first interval start above the lowest length of
  // bucket b; bucket_scale_ buckets per unit of length. Empty when the
  // segment has no finite length.
  std::vector<std::uint32_t> bucket_first_;
  Real bucket_scale_ = 0.0;
};

}  // namespace hostimpl
