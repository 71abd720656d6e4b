// The common part of two closed intervals whose ends may come in any order.
//
// The answer is TRUE with the common part in [lo, hi], or FALSE with lo and hi
// left unwritten. Intervals that only touch do not overlap: [1, 3] and [3, 8]
// answer FALSE. A single point counts only when it lies strictly inside the
// other interval ([4, 4] and [3, 8] give [4, 4]; [3, 3] and [3, 8] give
// FALSE), except that a second interval that is a single point p is found in
// [A, A') as well. So the test is not symmetric for a single point at an end:
// ([3, 3], [3, 8]) is FALSE while ([3, 8], [3, 3]) gives [3, 3]. Callers that
// place copies by these answers rely on exactly this behaviour.
#pragma once

#include "hostsdk/hs_types.h"

Bool intervall_schnitt(LONG a1, LONG a2, LONG b1, LONG b2, LONG& lo, LONG& hi);
Bool intervall_schnitt_Long(LONG a1, LONG a2, LONG b1, LONG b2, LONG& lo, LONG& hi);
Bool intervall_schnitt(Real a1, Real a2, Real b1, Real b2, Real& lo, Real& hi);
