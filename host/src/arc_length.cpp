#include "arc_length.h"

#include <algorithm>
#include <cmath>
#include <new>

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

ArcLengthTable::ArcLengthTable(const SegmentView& s) {
  const LONG intervals = IntervalCount(s);
  if (intervals < 1) return;
  chords_ = ChordsPerInterval(s);
  stride_ = std::min(chords_, kChordsPerMark);
  marks_per_interval_ = static_cast<std::size_t>(chords_ / stride_);
  closed_ = s.closed;
  type_ = s.type;
  // Straight intervals are one chord each: their ends are the whole table.
  if (stride_ > 1) {
    points_.assign(s.points, s.points + s.count);
    if (s.type == SPLINETYPE_BEZIER && s.tangents) tangents_.assign(s.tangents, s.tangents + s.count);
  }
  marks_.reserve(static_cast<std::size_t>(intervals) * marks_per_interval_ + 1);
  marks_.push_back(0.0);
  for (LONG i = 0; i < intervals; ++i) {
    IntervalChords measure(s, i, marks_.back(), chords_);
    for (LONG k = 1; k <= chords_; ++k) {
      const Real end = measure.Next();
      if (k % stride_ == 0) marks_.push_back(end);
    }
  }
  const Real total = marks_.back();
  if (!std::isfinite(total)) {
    // Lengths that overflow are searched in the whole table, without buckets.
    KeepChords();
    return;
  }
  if (!(total > 0.0)) return;
  // About one interval per bucket when the intervals are alike in length.
  bucket_scale_ = static_cast<Real>(intervals) / total;
  bucket_first_.reserve(static_cast<std::size_t>(intervals) + 1);
  // The buckets' lowest lengths rise, so one sweep over the starts finds each
  // bucket's first start above its lowest length.
  std::size_t above = 0;
  for (std::size_t b = 0; b <= Intervals(); ++b) {
    const Real lowest = static_cast<Real>(b) / bucket_scale_;
    while (above <= Intervals() && StartOf(above) <= lowest) ++above;
    bucket_first_.push_back(static_cast<std::uint32_t>(above));
  }
}

SegmentView ArcLengthTable::View() const {
  return {points_.data(), tangents_.empty() ? nullptr : tangents_.data(), static_cast<LONG>(points_.size()), closed_,
          type_};
}

bool ArcLengthTable::KeepChords() {
  if (stride_ == 1 || !cumulative_.empty() || marks_.empty()) return true;
  try {
    cumulative_ = BuildCumulativeLengths(View());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::size_t ArcLengthTable::IntervalHolding(Real target) const {
  // Steps a bucket of evenly long intervals never needs; more send the target
  // to the binary search.
  constexpr int kMostSteps = 8;
  const std::size_t intervals = Intervals();
  const Real scaled = target * bucket_scale_;
  const std::size_t b = scaled < static_cast<Real>(intervals) ? static_cast<std::size_t>(scaled) : intervals - 1;
  // Where intervals are alike in length, interval b itself holds the target:
  // its lines are asked for while the bucket is read.
  PrefetchInterval(b);
  // The start of interval 0 is 0, never above a bucket's lowest length, so bucket_first_[b] >= 1.
  std::size_t interval = bucket_first_[b] - 1;
  if (interval != b) PrefetchInterval(interval);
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
  const auto chords = static_cast<std::size_t>(chords_);
  const auto stride = static_cast<std::size_t>(stride_);
  const std::size_t pieces = Intervals() * chords;
  // The interval's first kept end is its start, at or below the target; the
  // next interval's start lies above it. The kept ends between share a cache
  // line: counting those at or below the target reads them at once.
  const std::size_t first_mark = interval * marks_per_interval_;
  std::size_t below_mark = first_mark;
  for (std::size_t m = 1; m < marks_per_interval_; ++m) below_mark += marks_[first_mark + m] <= target;
  // The chord the kept end below closes, counted over the whole segment.
  const std::size_t measured = below_mark * stride;
  Real below = marks_[below_mark];
  if (stride > 1) {
    IntervalChords measure(View(), static_cast<LONG>(interval), below, chords_,
                           static_cast<LONG>(measured - interval * chords));
    for (std::size_t k = 1; k < stride; ++k) {
      const Real end = measure.Next();
      if (end > target) return NaturalInChord(below, end, measured + k, pieces, target);
      below = end;
    }
  }
  // The last chord after a kept end ends at the next kept end, above the target.
  return NaturalInChord(below, marks_[below_mark + 1], measured + stride, pieces, target);
}

Real ArcLengthTable::NaturalFromArcFraction(Real u) const {
  const Real t = ClampedArcFraction(u);
  const Real total = Length();
  if (!(total > 0.0)) return t;
  const Real target = t * total;
  if (bucket_first_.empty()) return hostimpl::NaturalFromArcFraction(Chords(), u);
  // Every entry lies at or below the total.
  if (!(target < total)) return 1.0;
  return NaturalInInterval(IntervalHolding(target), target);
}

std::size_t ArcLengthTable::FirstEntryAbove(Real target) const {
  const std::vector<Real>& cumulative = Chords();
  return static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), target) - cumulative.begin());
}

}  // namespace hostimpl
