#include "arc_length.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace hostimpl {

LONG ChordsPerInterval(const SegmentView& s) { return s.type == SPLINETYPE_LINEAR ? 1 : kChordsPerCurvedInterval; }

std::vector<Real> BuildCumulativeLengths(const SegmentView& s) {
  const LONG intervals = IntervalCount(s);
  if (intervals < 1) return {};
  const LONG chords = ChordsPerInterval(s);
  std::vector<Real> cumulative;
  cumulative.reserve(static_cast<size_t>(intervals) * chords + 1);
  cumulative.push_back(0.0);
  for (LONG i = 0; i < intervals; ++i) {
    IntervalChords measure(s, i, cumulative.back(), chords);
    for (LONG k = 1; k <= chords; ++k) cumulative.push_back(measure.Next());
  }
  return cumulative;
}

Real NaturalFromArcFraction(const std::vector<Real>& cumulative, Real u) {
  const Real t = ClampedArcFraction(u);
  if (cumulative.size() < 2) return t;
  const Real total = cumulative.back();
  if (!(total > 0.0)) return t;
  const Real target = t * total;
  // The last table entry at or below the target starts the piece it lies in.
  const auto above = std::upper_bound(cumulative.begin(), cumulative.end(), target);
  if (above == cumulative.end()) return 1.0;
  return NaturalInChord(cumulative, above - cumulative.begin(), target);
}

namespace {

// Asks for every cache line of `bytes` bytes from `start`.
void PrefetchSpan(const void* start, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto first = reinterpret_cast<std::uintptr_t>(start);
  for (std::uintptr_t line = first & ~(kLine - 1); line < first + bytes; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

}  // namespace

ArcLengthTable::ArcLengthTable(const SegmentView& s) {
  const LONG intervals = IntervalCount(s);
  if (intervals < 1) return;
  chords_ = ChordsPerInterval(s);
  point_count_ = static_cast<std::size_t>(s.count);
  closed_ = s.closed;
  type_ = s.type;
  if (chords_ == 1) {
    // Straight intervals are one chord each: their ends are the whole table.
    marks_ = BuildCumulativeLengths(s);
  } else {
    curved_.resize(static_cast<std::size_t>(intervals) + 1);
    for (std::size_t k = 0; k < point_count_; ++k) curved_[k].point = s.points[k];
    if (s.type == SPLINETYPE_BEZIER && s.tangents) tangents_.assign(s.tangents, s.tangents + s.count);
    for (LONG i = 0; i < intervals; ++i) {
      const auto interval = static_cast<std::size_t>(i);
      IntervalChords measure(s, i, curved_[interval].ends[0], chords_);
      // The last chord's end is the next interval's start.
      for (LONG k = 1; k <= chords_; ++k) {
        const Real end = measure.Next();
        if (k % kChordsPerMark != 0) continue;
        const auto mark = static_cast<std::size_t>(k / kChordsPerMark);
        if (mark < kMarksPerCurvedInterval) {
          curved_[interval].ends[mark] = end;
        } else {
          curved_[interval + 1].ends[0] = end;
        }
      }
    }
  }
  const Real total = Length();
  if (!std::isfinite(total)) {
    // Lengths that overflow are searched in the whole table, without buckets.
    KeepChords();
    return;
  }
  if (!(total > 0.0)) return;
  // About one interval per bucket when the intervals are alike in length.
  const Real scale = static_cast<Real>(intervals) / total;
  if (curved_.empty()) bucket_first_.resize(Intervals() + 1);
  // The buckets' lowest lengths rise, so one sweep over the starts finds each
  // bucket's first start above its lowest length.
  std::size_t above = 0;
  for (std::size_t b = 0; b <= Intervals(); ++b) {
    const Real lowest = static_cast<Real>(b) / scale;
    while (above <= Intervals() && StartOf(above) <= lowest) ++above;
    (curved_.empty() ? bucket_first_[b] : curved_[b].bucket_first) = static_cast<std::uint32_t>(above);
  }
  bucket_scale_ = scale;
}

IntervalCurve ArcLengthTable::CurveOf(std::size_t interval) const {
  // The points the curve reads, from the one before the interval to the one
  // after its end, seen as an open segment of their own: a cubic's handles
  // come out of the same differences, and the end rules of an open segment
  // apply exactly where the whole segment's do. A closed segment's points
  // wrap around, so none of its interval ends is an end there.
  std::size_t taken[4];
  std::size_t count = 4, local = 1;
  const bool near_an_end = interval == 0 || interval + 2 >= point_count_;
  if (!near_an_end) {
    for (std::size_t k = 0; k < count; ++k) taken[k] = interval - 1 + k;
  } else if (closed_) {
    for (std::size_t k = 0; k < count; ++k) taken[k] = (interval + point_count_ - 1 + k) % point_count_;
  } else {
    const std::size_t first = interval > 0 ? interval - 1 : 0;
    count = std::min(interval + 2, point_count_ - 1) - first + 1;
    local = interval - first;
    for (std::size_t k = 0; k < count; ++k) taken[k] = first + k;
  }
  LVector points[4];
  for (std::size_t k = 0; k < count; ++k) points[k] = curved_[taken[k]].point;
  SegmentView window{points, nullptr, static_cast<LONG>(count), false, type_};
  if (tangents_.empty()) return CurveOfInterval(window, static_cast<LONG>(local));
  Tangent tangents[4];
  for (std::size_t k = 0; k < count; ++k) tangents[k] = tangents_[taken[k]];
  window.tangents = tangents;
  return CurveOfInterval(window, static_cast<LONG>(local));
}

void ArcLengthTable::AppendChordEnds(std::vector<Real>& out) const {
  out.push_back(0.0);
  for (std::size_t i = 0; i < Intervals(); ++i) {
    IntervalChords measure(CurveOf(i), out.back(), chords_);
    for (LONG k = 1; k <= chords_; ++k) out.push_back(measure.Next());
  }
}

bool ArcLengthTable::KeepChords() {
  if (curved_.empty() || !cumulative_.empty()) return true;
  try {
    std::vector<Real> cumulative;
    cumulative.reserve(Intervals() * static_cast<std::size_t>(chords_) + 1);
    AppendChordEnds(cumulative);
    cumulative_ = std::move(cumulative);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void ArcLengthTable::PrefetchAround(std::size_t b) const {
  // A bucket's intervals lie within one of its own index where the intervals
  // are alike in length; a curve reads a point before its interval and two after.
  const std::size_t first = b > 1 ? b - 2 : 0;
  const std::size_t last = std::min(b + 3, Intervals());
  // Every interval starts at a point, so the points from `first` on are at least one.
  const std::size_t points = std::min(last + 1, point_count_) - first;
  if (!curved_.empty()) {
    PrefetchSpan(curved_.data() + first, (last - first + 1) * sizeof(CurvedInterval));
    if (!tangents_.empty()) PrefetchSpan(tangents_.data() + first, points * sizeof(Tangent));
  } else {
    PrefetchSpan(marks_.data() + first, (last - first + 1) * sizeof(Real));
  }
  if (point_hint_) {
    PrefetchSpan(reinterpret_cast<const void*>(point_hint_ + first * sizeof(LVector)), points * sizeof(LVector));
  }
}

std::size_t ArcLengthTable::IntervalHolding(Real target) const {
  // Steps a bucket of evenly long intervals never needs; more send the target
  // to the binary search.
  constexpr int kMostSteps = 8;
  const std::size_t intervals = Intervals();
  const Real scaled = target * bucket_scale_;
  const std::size_t b = scaled < static_cast<Real>(intervals) ? static_cast<std::size_t>(scaled) : intervals - 1;
  PrefetchAround(b);
  // The start of interval 0 is 0, never above a bucket's lowest length, so the bucket's entry is at least 1.
  std::size_t interval = BucketFirst(b) - 1;
  // Far from its bucket, the interval's lines are asked for as soon as it is known.
  if (interval + 1 < b || interval > b + 1) PrefetchAround(interval);
  // The total lies above the target, so the step ends before the last interval start at the latest.
  for (int step = 0; step < kMostSteps && StartOf(interval + 1) <= target; ++step) ++interval;
  // Rounding may put a target next to its bucket's edges: the guess is taken
  // only where it provably holds the target.
  const bool holds = StartOf(interval) <= target && target < StartOf(interval + 1);
  return holds ? interval : IntervalHoldingBySearch(target);
}

std::size_t ArcLengthTable::IntervalHoldingBySearch(Real target) const {
  // The first interval start above the target, among starts 1 .. Intervals()
  // (the last of them, the total, lies above it).
  std::size_t low = 1, high = Intervals();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (StartOf(middle) <= target) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low - 1;
}

Real ArcLengthTable::NaturalInInterval(std::size_t interval, Real target) const {
  if (!curved_.empty()) return NaturalInCurvedInterval(interval, target);
  // A straight interval is one chord, from its start to the next one's.
  return NaturalInChord(marks_[interval], marks_[interval + 1], interval + 1, Intervals(), target);
}

Real ArcLengthTable::NaturalInCurvedInterval(std::size_t interval, Real target) const {
  const auto chords = static_cast<std::size_t>(chords_);
  // Chords per kept end. Read from the table rather than a constant, so the
  // compiler keeps the loop below a loop, with the chord step inline once.
  const std::size_t stride = chords / kMarksPerCurvedInterval;
  const std::size_t pieces = Intervals() * chords;
  // The interval's first kept end is its start, at or below the target; the
  // next interval's start lies above it.
  const CurvedInterval& kept = curved_[interval];
  std::size_t below_mark = 0;
  for (std::size_t m = 1; m < kMarksPerCurvedInterval; ++m) below_mark += kept.ends[m] <= target;
  // The chord the kept end below closes, counted over the whole segment.
  const std::size_t measured = interval * chords + below_mark * stride;
  Real below = kept.ends[below_mark];
  IntervalChords measure(CurveOf(interval), below, chords_, static_cast<LONG>(below_mark * stride));
  for (std::size_t k = 1; k < stride; ++k) {
    const Real end = measure.Next();
    if (end > target) return NaturalInChord(below, end, measured + k, pieces, target);
    below = end;
  }
  // The last chord after a kept end ends at the next kept end, above the target.
  const Real next = below_mark + 1 < kMarksPerCurvedInterval ? kept.ends[below_mark + 1] : StartOf(interval + 1);
  return NaturalInChord(below, next, measured + stride, pieces, target);
}

Real ArcLengthTable::NaturalFromArcFraction(Real u) const {
  const Real t = ClampedArcFraction(u);
  const Real total = Length();
  if (!(total > 0.0)) return t;
  const Real target = t * total;
  if (!Bucketed()) return hostimpl::NaturalFromArcFraction(Chords(), u);
  // Every entry lies at or below the total.
  if (!(target < total)) return 1.0;
  return NaturalInInterval(IntervalHolding(target), target);
}

std::size_t ArcLengthTable::FirstEntryAbove(Real target) const {
  const std::vector<Real>& cumulative = Chords();
  return static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), target) - cumulative.begin());
}

}  // namespace hostimpl
