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
// The compact table keeps every eighth chord end of a curved interval, its
// start and its middle, and a query measures seven chords at most again: on a
// long segment a smaller table misses the cache less often, which saves more
// than measuring a few more chords costs.
inline constexpr LONG kChordsPerMark = 8;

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
      : IntervalChords(CurveOfInterval(s, interval), total, chords, measured) {}
  // The same from the interval's curve, resolved by the caller.
  IntervalChords(const IntervalCurve& curve, Real total, LONG chords, LONG measured = 0)
      : curve_(curve),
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

// The cumulative lengths of a segment, kept compact: every chord end of a
// straight segment; of a curved one every kChordsPerMark-th chord end and a
// copy of the points its curves are measured from. A query finds the interval
// and the kept end below the target and measures the chords after it again,
// which gives exactly the entries the whole table of BuildCumulativeLengths
// holds, so it answers exactly what NaturalFromArcFraction answers over that
// table. Every chord end would take eight times the memory of the kept ones,
// and on a long segment a query would miss the cache for them.
//
// The interval is found through a bucket index over the length (buckets split
// the total length evenly, about one interval each) and a few steps over the
// interval starts. A curved interval keeps its kept ends, its first point and
// the bucket of its own index side by side: a query asks for the cache lines
// of the intervals around its bucket at once, which on a long segment hold
// all it reads, instead of waiting for the bucket before asking for the
// interval.
class ArcLengthTable {
 public:
  ArcLengthTable() = default;
  // Measures the segment; an empty table for fewer than 2 points.
  explicit ArcLengthTable(const SegmentView& s);

  Real Length() const {
    if (!curved_.empty()) return curved_.back().ends[0];
    return marks_.empty() ? 0.0 : marks_.back();
  }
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
  // one a search. Inline (forced: the library's own calls to it would go
  // through its symbol table), as walks ask it for every point.
  [[gnu::always_inline]] Real NaturalFromArcFractionAfter(Real u, std::size_t& above) const {
    const std::vector<Real>& cumulative = Chords();
    const Real total = Length();
    const Real target = ClampedArcFraction(u) * total;
    // Tables without buckets or chords and the end of the segment take the usual way.
    if (!Bucketed() || cumulative.empty() || !(target < total)) return NaturalFromArcFraction(u);
    if (above == 0 || above >= cumulative.size() || cumulative[above - 1] > target) above = FirstEntryAbove(target);
    // The last entry, the total, lies above the target, so the step ends there at the latest.
    while (cumulative[above] <= target) ++above;
    return NaturalInChord(cumulative, static_cast<std::ptrdiff_t>(above), target);
  }

 private:
  // The kept ends of a curved interval, its start among them.
  static constexpr std::size_t kMarksPerCurvedInterval = kChordsPerCurvedInterval / kChordsPerMark;
  // One curved interval: ends[m] is the cumulative length at the end of its
  // chord m * kChordsPerMark (ends[0]: its start); its first point; and the
  // first interval start above the lowest length of the bucket of the same
  // index. The last one holds only the total, in ends[0].
  struct CurvedInterval {
    Real ends[kMarksPerCurvedInterval] = {};
    LVector point;
    std::uint32_t bucket_first = 0;
  };

  // The whole table: the kept ends themselves when each is one chord; empty while not kept.
  const std::vector<Real>& Chords() const { return curved_.empty() ? marks_ : cumulative_; }
  bool Bucketed() const { return bucket_scale_ > 0.0; }

  // The curve of a curved interval, from the points kept around it.
  IntervalCurve CurveOf(std::size_t interval) const;
  // Appends the cumulative length at every chord end of the kept curves to `out`.
  void AppendChordEnds(std::vector<Real>& out) const;

  // The first entry of the whole table above `target`.
  std::size_t FirstEntryAbove(Real target) const;
  // The natural parameter at `target` inside `interval`, by its chords measured again.
  Real NaturalInInterval(std::size_t interval, Real target) const;
  Real NaturalInCurvedInterval(std::size_t interval, Real target) const;

  // The interval whose start is at or below `target` and whose end is above it.
  std::size_t IntervalHolding(Real target) const;
  // The same, by a binary search over every interval start.
  std::size_t IntervalHoldingBySearch(Real target) const;
  // The bucket index's entry for bucket b.
  std::size_t BucketFirst(std::size_t b) const {
    return curved_.empty() ? bucket_first_[b] : curved_[b].bucket_first;
  }

  std::size_t Intervals() const { return (curved_.empty() ? marks_.size() : curved_.size()) - 1; }
  // The cumulative length at the start of interval i; i == Intervals() gives the total.
  Real StartOf(std::size_t i) const { return curved_.empty() ? marks_[i] : curved_[i].ends[0]; }

  // Asks for the cache lines a query inside the intervals next to bucket b
  // reads: their lengths and the points their curves are made of, in the
  // table and in the spline.
  void PrefetchAround(std::size_t b) const;

  // Straight segments: marks_[i] is the cumulative length at the end of
  // chord i, one per interval; the first is 0, the last the total. Empty for
  // fewer than 2 points.
  std::vector<Real> marks_;
  // Straight segments: bucket_first_[b] is the first interval start above
  // the lowest length of bucket b. Empty when the segment has no finite length.
  std::vector<std::uint32_t> bucket_first_;
  // Curved segments: one entry per interval and one for the total.
  std::vector<CurvedInterval> curved_;
  LONG chords_ = 1;  // per interval
  // The segment as measured: its point count, and the tangents only where its curve reads them.
  std::size_t point_count_ = 0;
  std::vector<Tangent> tangents_;
  bool closed_ = false;
  LONG type_ = SPLINETYPE_LINEAR;
  // Every chord end of a curved segment, as BuildCumulativeLengths makes them, while kept.
  std::vector<Real> cumulative_;
  std::uintptr_t point_hint_ = 0;
  // Buckets per unit of length; 0 when the segment has no finite length.
  Real bucket_scale_ = 0.0;
};

}  // namespace hostimpl
