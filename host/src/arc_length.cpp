#include "arc_length.h"

#include <algorithm>
#include <cmath>

namespace hostimpl {
namespace {

// The first entry of the sorted [from, to) above `value`; `to` when none is.
std::vector<Real>::const_iterator FirstAbove(std::vector<Real>::const_iterator from,
                                             std::vector<Real>::const_iterator to, Real value) {
  return std::upper_bound(from, to, value);
}

}  // namespace

LONG ChordsPerInterval(const SegmentView& s) { return s.type == SPLINETYPE_LINEAR ? 1 : kChordsPerCurvedInterval; }

std::vector<Real> BuildCumulativeLengths(const SegmentView& s) {
  const LONG intervals = IntervalCount(s);
  if (intervals < 1) return {};
  const LONG chords = ChordsPerInterval(s);
  std::vector<Real> cumulative;
  cumulative.reserve(static_cast<size_t>(intervals) * chords + 1);
  cumulative.push_back(0.0);
  Real total = 0.0;
  for (LONG i = 0; i < intervals; ++i) {
    LVector prev = IntervalPoint(s, i, 0.0);
    for (LONG k = 1; k <= chords; ++k) {
      const LVector next = IntervalPoint(s, i, static_cast<Real>(k) / chords);
      total += (next - prev).GetLength();
      cumulative.push_back(total);
      prev = next;
    }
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

ArcLengthTable::ArcLengthTable(std::vector<Real> cumulative, LONG chords)
    : cumulative_(std::move(cumulative)), chords_(static_cast<std::size_t>(std::max<LONG>(chords, 1))) {
  if (cumulative_.size() < 2 || (cumulative_.size() - 1) % chords_ != 0) {
    cumulative_.clear();
    return;
  }
  const std::size_t intervals = Intervals();
  const Real total = cumulative_.back();
  if (!(total > 0.0) || !std::isfinite(total)) return;
  // About one interval per bucket when the intervals are alike in length.
  bucket_scale_ = static_cast<Real>(intervals) / total;
  bucket_first_.reserve(intervals + 1);
  // The buckets' lowest lengths rise, so one sweep over the starts finds each
  // bucket's first start above its lowest length.
  std::size_t above = 0;
  for (std::size_t b = 0; b <= intervals; ++b) {
    const Real lowest = static_cast<Real>(b) / bucket_scale_;
    while (above <= intervals && StartOf(above) <= lowest) ++above;
    bucket_first_.push_back(static_cast<std::uint32_t>(above));
  }
}

std::size_t ArcLengthTable::IntervalHolding(Real target) const {
  // Steps a bucket of evenly long intervals never needs; more send the target
  // to the binary search.
  constexpr int kMostSteps = 8;
  const std::size_t intervals = Intervals();
  const Real scaled = target * bucket_scale_;
  const std::size_t b = scaled < static_cast<Real>(intervals) ? static_cast<std::size_t>(scaled) : intervals - 1;
  // The start of interval 0 is 0, never above a bucket's lowest length, so bucket_first_[b] >= 1.
  std::size_t interval = bucket_first_[b] - 1;
  PrefetchPointsOf(interval);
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

Real ArcLengthTable::NaturalFromArcFraction(Real u) const {
  const Real t = ClampedArcFraction(u);
  const Real total = Length();
  if (!(total > 0.0)) return t;
  const Real target = t * total;
  if (bucket_first_.empty() || !(target < total)) {
    const auto above = FirstAbove(cumulative_.begin(), cumulative_.end(), target);
    return above == cumulative_.end() ? 1.0 : NaturalInChord(cumulative_, above - cumulative_.begin(), target);
  }
  // Every entry before the interval is at or below the target and its last
  // entry lies above it, so the first entry above the target is among its
  // chords. Counting them reads the interval's cache lines all at once,
  // where a binary search would wait for one after the other.
  const auto first = cumulative_.begin() + static_cast<std::ptrdiff_t>(IntervalHolding(target) * chords_ + 1);
  std::ptrdiff_t at_or_below = 0;
  for (std::size_t k = 0; k < chords_; ++k) at_or_below += first[static_cast<std::ptrdiff_t>(k)] <= target;
  return NaturalInChord(cumulative_, first - cumulative_.begin() + at_or_below, target);
}

std::size_t ArcLengthTable::FirstEntryAbove(Real target) const {
  return static_cast<std::size_t>(FirstAbove(cumulative_.begin(), cumulative_.end(), target) - cumulative_.begin());
}

}  // namespace hostimpl
