/*
 * Computes distance measures over a point array for comp_val, visiting each unordered pair i < j
 * once through one shared loop. The rest of the file holds stubs that answer their input or do
 * nothing.
 */
#include "susi0_selftest.h"

namespace {

// Answer of mode PAIRDIST_BOTH, whose real results go out through a and b.
constexpr Real kBothModesAnswer = -99.9;

// Calls f with the distance of every pair i < j.
template <typename F>
void for_each_pair_distance(const LVector* points, LONG n, F f) {
  for (LONG i = 0; i < n; ++i) {
    for (LONG j = i + 1; j < n; ++j) f((points[i] - points[j]).GetLength());
  }
}

Real distance_sum(const LVector* points, LONG n) {
  Real sum = 0.0;
  for_each_pair_distance(points, n, [&](Real d) { sum += d; });
  return sum;
}

// Minus the sum of (mean - d)^2 over all pairs.
Real minus_spread(const LVector* points, LONG n, Real mean) {
  Real s = 0.0;
  for_each_pair_distance(points, n, [&](Real d) { s += (mean - d) * (mean - d); });
  return -s;
}

}  // namespace

Real comp_val(const LVector* points, LONG n, LONG mode, Real& a, Real& b) {
  if (mode < PAIRDIST_SUM || mode > PAIRDIST_BOTH) return 0.0;
  if (n < 2 || !points) {
    if (mode != PAIRDIST_BOTH) return 0.0;
    a = b = 0.0;
    return kBothModesAnswer;
  }
  // Number of pairs n(n-1)/2, computed in Real so a large n cannot overflow LONG: for n = 4 it is
  // 6, and the mean distance is the sum divided by 6.
  const Real pairs = 0.5 * static_cast<Real>(n) * static_cast<Real>(n - 1);
  switch (mode) {
    case PAIRDIST_SUM:
      return distance_sum(points, n);
    case PAIRDIST_SPREAD:
      return minus_spread(points, n, distance_sum(points, n) / pairs);
    case PAIRDIST_SPREAD_GIVEN:
      // Mode 2 reads a as a distance sum, not as a mean, and divides it by the pair count itself:
      // with a = 12 and n = 4 the mean is 2.
      return minus_spread(points, n, a / pairs);
    default:
      a = distance_sum(points, n);
      // b uses the sum just stored in a, so both outputs together cost two passes over the pairs.
      b = minus_spread(points, n, a / pairs);
      return kBothModesAnswer;
  }
}

LVector test_eval_funcA(LVector v, Real, void*) { return v; }
Real debarg_gromo_Real(Real v, LONG) { return v; }
void orlesk_zeug() {}
Bool RegisterEdgeCutTool() { return FALSE; }
