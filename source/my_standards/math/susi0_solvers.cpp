/*
 * Solves 2 by 2 and 3 by 3 linear systems by Cramer's rule, keeps running means of pairs, and
 * reports the position of the largest or smallest of three or four numbers under fixed tie rules.
 */
#include "my_standards/math/susi0_solvers.h"

namespace {

// Determinant of the rows (a, b, c), expanded along the first column.
Real Det3(Real a1, Real a2, Real a3, Real b1, Real b2, Real b3, Real c1, Real c2, Real c3) {
  return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

}  // namespace

Bool solve_lin_2x2(Real a11, Real a12, Real b1, Real* x, Real a21, Real a22, Real b2, Real* y) {
  const Real det = a11 * a22 - a12 * a21;
  if (det == 0) return FALSE;
  *x = (b1 * a22 - a12 * b2) / det;
  *y = (a11 * b2 - b1 * a21) / det;
  return TRUE;
}

Bool solve_lin_3x3(Real a11, Real a12, Real a13, Real b1, Real* x, Real a21, Real a22, Real a23, Real b2,
                   Real* y, Real a31, Real a32, Real a33, Real b3, Real* z) {
  const Real det = Det3(a11, a12, a13, a21, a22, a23, a31, a32, a33);
  // Each solution component replaces one column by the right sides. Only an exact zero is refused,
  // so a nearly singular system gives very large answers.
  if (det == 0) return FALSE;
  *x = Det3(b1, a12, a13, b2, a22, a23, b3, a32, a33) / det;
  *y = Det3(a11, b1, a13, a21, b2, a23, a31, b3, a33) / det;
  *z = Det3(a11, a12, b1, a21, a22, b2, a31, a32, b3) / det;
  return TRUE;
}

void handle_mittelwert(Real x, Real y, Real& mean_x, Real& mean_y, LONG& n) {
  // The first pair overwrites the means, so they need no starting value, but n must start at 0.
  // Adding 4 to a mean of 2 over one pair gives n = 2 and (2 + 4) / 2 = 3.
  ++n;
  if (n == 1) {
    mean_x = x;
    mean_y = y;
    return;
  }
  mean_x = ((n - 1) * mean_x + x) / n;
  mean_y = ((n - 1) * mean_y + y) / n;
}

LONG maxnum3(Real a, Real b, Real c) {
  if (a < b) return c >= b ? 3 : 2;
  return c > a ? 3 : 1;
}

LONG maxnum4(Real a, Real b, Real c, Real d) {
  if (a > b) {
    if (a > c) return d > a ? 4 : 1;
    return d > c ? 4 : 3;
  }
  if (b > c) return d > b ? 4 : 2;
  return d >= c ? 4 : 3;
}

LONG minnum3(Real a, Real b, Real c) {
  const LONG lead = a < b ? 1 : 2;
  const Real lead_value = lead == 1 ? a : b;
  return c < lead_value ? 3 : lead;
}

LONG minnum4(Real a, Real b, Real c, Real d) {
  LONG lead = b < a ? 2 : 1;
  Real lead_value = lead == 2 ? b : a;
  if (c < lead_value) {
    lead = 3;
    lead_value = c;
  }
  return d < lead_value ? 4 : lead;
}
