#include "arc_length.h"

#include <algorithm>
#include <cmath>

namespace hostimpl {

std::vector<Real> BuildCumulativeLengths(const SegmentView& s) {
  const LONG intervals = IntervalCount(s);
  if (intervals < 1) return {};
  const LONG chords = s.type == SPLINETYPE_LINEAR ? 1 : kChordsPerCurvedInterval;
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
  const Real t = std::clamp(std::isnan(u) ? 0.0 : u, 0.0, 1.0);
  if (cumulative.size() < 2) return t;
  const Real total = cumulative.back();
  if (!(total > 0.0)) return t;
  const Real target = t * total;
  // The last table entry at or below the target starts the piece it lies in.
  const auto above = std::upper_bound(cumulative.begin(), cumulative.end(), target);
  if (above == cumulative.end()) return 1.0;
  const auto below = above - 1;
  const Real pieces = static_cast<Real>(cumulative.size() - 1);
  const Real fraction = (target - *below) / (*above - *below);
  return (static_cast<Real>(below - cumulative.begin()) + fraction) / pieces;
}

}  // namespace hostimpl
