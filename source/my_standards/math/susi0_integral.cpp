/*
 * Finds zero crossings of sampled values by straight-line interpolation, and integrates a real
 * function by Simpson's rule, either once over the whole range or step by step into a running
 * table. Both integrators share EvenCount, so an odd n adds one step. Both call f through a plain
 * function pointer with the caller's data.
 */
#include "my_standards/math/susi0_integral.h"

namespace {

// n rounded up to an even count, without 32-bit overflow for the largest n.
LLONG EvenCount(LONG n) { return (static_cast<LLONG>(n) + 1) & ~static_cast<LLONG>(1); }

// Zero and NaN both count as negative; LIN_INTERPOL_3 returns on exact zeros before it calls this.
int Sign(Real d) { return d > 0 ? 1 : -1; }

}  // namespace

Real LIN_INTERPOL_2(Real x0, Real d0, Real x1, Real d1) {
  if (d0 == 0) return x0;
  if (d1 == 0) return x1;
  return x0 + d0 / (d0 - d1) * (x1 - x0);
}

Real LIN_INTERPOL_3(Real x0, Real d0, Real x1, Real d1, Real x2, Real d2) {
  if (d0 == 0) return x0;
  if (d1 == 0) return x1;
  if (d2 == 0) return x2;
  const int s0 = Sign(d0), s1 = Sign(d1), s2 = Sign(d2);
  if (s0 > 0 && s1 > 0 && s2 > 0) return (x0 + x1 + x2) / 3;
  if (s0 < 0 && s1 < 0 && s2 < 0) return x1;
  if (s0 != s1) return LIN_INTERPOL_2(x0, d0, x1, d1);
  return LIN_INTERPOL_2(x1, d1, x2, d2);
}

Real integral_simpson(Real a, Real b, LONG n, T_RinR_func f, void* data) {
  if (n < 1 || !f) return 0;
  const LLONG count = EvenCount(n);
  // With a = 0, b = 1 and n = 3 the count becomes 4 and h = 0.25.
  const Real h = (b - a) / static_cast<Real>(count);
  Real sum = f(a, data) + f(b, data);
  // Interior weights alternate 4, 2, 4, so the full pattern is 1, 4, 2, ..., 4, 1.
  for (LLONG i = 1; i < count; ++i) sum += (i % 2 ? 4 : 2) * f(a + static_cast<Real>(i) * h, data);
  return h / 3 * sum;
}

namespace {

struct Integrand {
  T_RinR_func f;
  void* data;
  bool lifted;
  Real operator()(Real x) const {
    const Real y = f(x, data);
    // The lift maps -0.1 to 0 and 1 to 1.
    return lifted ? (y + 0.1) / 1.1 : y;
  }
};

}  // namespace

Bool integral_RinR_tabellieren(Real a, Real b, LONG n, T_RinR_func f, void* data, Real* table, LONG flags) {
  if (n < 1 || !f || !table) return FALSE;
  const Integrand g{f, data, (flags & RINR_ANHEBEN) != 0};
  const LLONG count = EvenCount(n);
  const Real h = (b - a) / static_cast<Real>(count);
  table[0] = 0;
  for (LLONG k = 1; k <= count; ++k) {
    const Real x0 = a + static_cast<Real>(k - 1) * h;
    const Real x1 = a + static_cast<Real>(k) * h;
    // Each step applies Simpson's rule to its own interval with its own midpoint, so every step
    // makes three calls and each shared end is evaluated twice.
    table[k] = table[k - 1] + h / 6 * (g(x0) + 4 * g(x0 + h / 2) + g(x1));
  }
  if (flags & RINR_NORMIEREN) {
    const Real total = table[count];
    if (total == 0) return FALSE;
    for (LLONG k = 0; k <= count; ++k) table[k] /= total;
  }
  return TRUE;
}
