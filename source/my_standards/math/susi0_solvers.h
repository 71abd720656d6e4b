// Small linear systems by Cramer's rule, running means, and the position of
// the largest or smallest of three or four numbers.
#pragma once

#include "hostsdk/hs_types.h"

// Solves a11 x + a12 y = b1, a21 x + a22 y = b2. A determinant of exactly 0
// answers FALSE and writes nothing.
Bool solve_lin_2x2(Real a11, Real a12, Real b1, Real* x, Real a21, Real a22, Real b2, Real* y);

// Solves three equations; each row gives its three coefficients, its right
// side and where one component of the solution goes. A determinant of exactly
// 0 answers FALSE and writes nothing.
Bool solve_lin_3x3(Real a11, Real a12, Real a13, Real b1, Real* x, Real a21, Real a22, Real a23, Real b2,
                   Real* y, Real a31, Real a32, Real a33, Real b3, Real* z);

// Adds the pair (x, y) to running means over n pairs; n counts the pairs.
void handle_mittelwert(Real x, Real y, Real& mean_x, Real& mean_y, LONG& n);

// 1-based position of the largest (maxnum) or smallest (minnum) argument.
// Ties are broken by fixed rules that stored results may depend on:
//   maxnum3: a wins over an equal b; c wins over an equal b, not over an equal a.
//   maxnum4: b wins over an equal a; c wins over an equal leader; d wins over
//            an equal c only when a <= b <= c, and never over another leader.
//   minnum3: b wins over an equal a; c must be strictly smaller.
//   minnum4: a wins over an equal b; c and d must be strictly smaller.
LONG maxnum3(Real a, Real b, Real c);
LONG maxnum4(Real a, Real b, Real c, Real d);
LONG minnum3(Real a, Real b, Real c);
LONG minnum4(Real a, Real b, Real c, Real d);
