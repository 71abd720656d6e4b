/*
 * Numerical checks built on the pair distances of unit vectors. comp_val measures a point set, and
 * go_watch_func_00 uses its sum mode to score a random hill-climbing search that keeps each move
 * raising the sum. The search seed go_watch_seed is shared across calls and grows by a fixed step
 * on each one. The remaining functions drive the integration helpers or answer their argument or a
 * fixed value.
 */
#include "my_standards/diagnostics/susi0_selftest.h"

#include <algorithm>
#include <new>

#include "hostsdk/hs_shader.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/math/susi0_geometry.h"
#include "my_standards/math/susi0_integral.h"
#include "my_standards/math/susi0_random.h"

LONG go_watch_seed = 1236;

namespace {

constexpr Real kBothModesAnswer = -99.9;
constexpr LONG kSpreadSeedStep = 123876;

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
  // The number of pairs is n(n-1)/2, so 4 points give 6. Dividing the distance sum by it gives the
  // mean distance that the spread modes measure against.
  const Real pairs = 0.5 * static_cast<Real>(n) * static_cast<Real>(n - 1);
  switch (mode) {
    case PAIRDIST_SUM:
      return distance_sum(points, n);
    case PAIRDIST_SPREAD:
      return minus_spread(points, n, distance_sum(points, n) / pairs);
    case PAIRDIST_SPREAD_GIVEN:
      return minus_spread(points, n, a / pairs);
    default:
      a = distance_sum(points, n);
      b = minus_spread(points, n, a / pairs);
      return kBothModesAnswer;
  }
}

namespace {

LVector random_unit_vector(TRandom& r) {
  const Real x = r.Get01(), y = r.Get01(), z = r.Get01();
  return !LVector(x, y, z);
}

// Index of a vector that may move: 0 < j < n; draws outside are not trials.
LONG draw_movable_index(TRandom& r, LONG n) {
  for (;;) {
    // A draw of 0 or n or more is rejected and redrawn, so index 0 never moves. With n = 2 only
    // index 1 is accepted, and n >= 2 is guaranteed by the caller.
    const auto j = static_cast<LONG>(r.Get01() * (n + 1));
    if (j > 0 && j < n) return j;
  }
}

}  // namespace

void go_watch_func_00(LVector* out, LONG n, LONG iterations, Real& best, LONG) {
  best = 0.0;
  if (!out || n < 2) return;
  LVector* work = new (std::nothrow, __LINE__, __FILE__) LVector[static_cast<std::size_t>(n)];
  if (!work) return;

  const ULONG un = static_cast<ULONG>(n);
  TRandom r;
  // The seed is n cubed times the shared seed, computed in unsigned arithmetic. With n = 3 and
  // seed 1236 it is 27 * 1236 = 33372.
  r.Init(un * un * static_cast<ULONG>(go_watch_seed) * un);
  go_watch_seed = static_cast<LONG>(static_cast<ULONG>(go_watch_seed) + kSpreadSeedStep);

  for (LONG i = 0; i < n; ++i) work[i] = random_unit_vector(r);
  // Vector 0 is set to +X here and is never drawn later, so it keeps this value through every
  // trial.
  work[0] = LVector(1, 0, 0);
  std::copy(work, work + n, out);

  Real unused_spread = 0.0;
  // Only a, the starting distance sum, is wanted. It becomes best, so every later trial must beat
  // the random start.
  comp_val(work, n, PAIRDIST_BOTH, best, unused_spread);
  Real step = 10.0;
  LONG k = iterations;
  do {
    const LONG j = draw_movable_index(r, n);
    const LVector kept = work[j];
    const Real dx = (r.Get01() - 0.5) * step, dy = (r.Get01() - 0.5) * step, dz = (r.Get01() - 0.5) * step;
    // The moved vector is normalised again, so all vectors stay on the unit sphere.
    work[j] = !(work[j] + LVector(dx, dy, dz));
    Real a = 0.0, b = 0.0;
    const Real sum = comp_val(work, n, PAIRDIST_SUM, a, b);
    // A tie counts as a failure and the old vector is put back, so out changes only on a strict
    // improvement.
    if (sum <= best) {
      work[j] = kept;
    } else {
      std::copy(work, work + n, out);
      best = sum;
      // f rises toward 1 as k counts down, so the step shrinks from 10 toward 0.01. With
      // iterations 99 and k 50, f is 0.5 and the step is 5.005. The step changes only after a kept
      // move.
      const Real f = 1.0 - static_cast<Real>(k) / (static_cast<Real>(iterations) + 1.0);
      step = 0.01 * f + 10.0 * (1.0 - f);
    }
    --k;
  } while (k > 0);
  delete[] work;
}

Real fass_test1(Real x, void*) { return x; }
Real fass_test2(Real x, void*) { return x; }

void check_integral_simpson() {
  constexpr LONG kSteps = 98;
  (void)integral_simpson(0.0, 1.0, 34, &fass_test1, nullptr);
  (void)integral_simpson(0.0, 1.0, 66, &fass_test1, nullptr);
  Real table[kSteps + 1] = {};
  (void)integral_RinR_tabellieren(0.0, 1.0, kSteps, &fass_test2, nullptr, table, RINR_NORMIEREN);
  // Reads the normalised table back at k / 98 for k = 0..98, one read per table entry.
  for (LONG k = 0; k <= kSteps; ++k) (void)CalcSpline(static_cast<Real>(k) / kSteps, table, kSteps + 1);
}

LVector test_eval_funcA(LVector v, Real, void*) { return v; }
Real debarg_gromo_Real(Real v, LONG) { return v; }
void orlesk_zeug() {}
Bool RegisterEdgeCutTool() { return FALSE; }
NodeData* DocEmitterTagAlloc() { return nullptr; }

Bool my_FillNodePlugin(NODEPLUGIN* np, LONG info, DataAllocator alloc, BaseBitmap* icon, LONG level,
                       void* user_data) {
  if (!FillNodePlugin(np, info, alloc, icon, level, user_data)) return FALSE;
  np->GetBranchInfo = nullptr;
  np->TranslateDescID = nullptr;
  np->IsDocumentRelated = nullptr;
  return TRUE;
}
