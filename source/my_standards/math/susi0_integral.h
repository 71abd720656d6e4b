// Zero crossings by linear interpolation, and integration of a real function
// of one real variable.
#pragma once

#include "hostsdk/hs_types.h"

// The integrand: called as f(x, data), answers f at x.
using T_RinR_func = Real (*)(Real x, void* data);

// The zero of the line through (x0, d0) and (x1, d1); x0 when d0 = 0, else x1
// when d1 = 0. Equal non-zero values give an infinite answer.
Real LIN_INTERPOL_2(Real x0, Real d0, Real x1, Real d1);
// A zero crossing among three samples: a sample that is exactly 0 wins (in
// order); else, by the signs of (d0, d1, d2): all positive answers the mean of
// the positions, all negative answers x1; otherwise the line through the
// first pair of neighbours whose signs differ (samples 0 and 1 when both
// pairs change sign) gives the crossing.
Real LIN_INTERPOL_3(Real x0, Real d0, Real x1, Real d1, Real x2, Real d2);

// Flags of integral_RinR_tabellieren.
enum : LONG {
  RINR_NORMIEREN = 1,  // scale the table so it ends at 1
  RINR_ANHEBEN = 2,    // integrate (f + 0.1) / 1.1 instead of f
};

// Composite Simpson integral of f over [a, b] with n intervals rounded up to
// an even count. n < 1 answers 0 without calling f.
Real integral_simpson(Real a, Real b, LONG n, T_RinR_func f, void* data);

// Fills `table` with the running integral of f over [a, b], split into N
// steps, N being n rounded up to an even count: table[k] is the integral from
// a to a + k (b - a) / N, table[0] = 0, each step by Simpson's rule on its own
// interval. The table must hold N + 1 entries (n + 1 for even n, n + 2 for
// odd n). Flags as above; under RINR_NORMIEREN a total of exactly 0 answers
// FALSE with the table left unnormalised. n < 1, a null f or a null table
// answers FALSE and touches nothing; otherwise TRUE.
// With n = 98 and both flags a curve above -0.1 gives a table rising from 0
// to 1 in 99 entries, the share of the lifted area up to k / 98.
Bool integral_RinR_tabellieren(Real a, Real b, LONG n, T_RinR_func f, void* data, Real* table, LONG flags);
