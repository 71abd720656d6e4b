/*
 * Intersects two closed intervals by looking up a case function in a 5 by 5 table, indexed by
 * where the first interval's lower and upper ends lie against the second interval. CutByTable
 * orders both pairs of ends, classifies them with Position and calls the chosen case. That case
 * either writes lo and hi and answers TRUE, or answers FALSE without writing. The LONG and Real
 * tables have the same shape and are built from shared templates.
 */
#include "my_standards/math/susi0_interval.h"

#include <algorithm>

namespace {

// One case of the intersection table: the first interval is [A, A2], the
// second [B, B2], both ordered.
template <typename T>
using IntervalCase = Bool (*)(T A, T A2, T B, T B2, T& lo, T& hi);

// Writes both ends and answers TRUE, so each case can return this call directly.
template <typename T>
Bool Set(T& lo, T& hi, T from, T to) {
  lo = from;
  hi = to;
  return TRUE;
}

template <typename T>
Bool isl_hlp_empty(T, T, T, T, T&, T&) { return FALSE; }
template <typename T>
Bool isl_hlp_B_A2(T, T A2, T B, T, T& lo, T& hi) { return Set(lo, hi, B, A2); }
template <typename T>
Bool isl_hlp_B_B2(T, T, T B, T B2, T& lo, T& hi) { return Set(lo, hi, B, B2); }
template <typename T>
Bool isl_hlp_A_A2(T A, T A2, T, T, T& lo, T& hi) { return Set(lo, hi, A, A2); }
template <typename T>
Bool isl_hlp_A_B2(T A, T, T, T B2, T& lo, T& hi) { return Set(lo, hi, A, B2); }

// The cases named by row (where A lies) and column (where A2 lies).
constexpr IntervalCase<LONG> isl_Long_hlp_empty = &isl_hlp_empty<LONG>;
// Row 00 with column 02 means A lies before B and A2 lies inside, so the overlap is [B, A2].
constexpr IntervalCase<LONG> isl_Long_hlp_00_02 = &isl_hlp_B_A2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_00_03 = &isl_hlp_B_A2<LONG>;
// Row 00 with column 04 means the first interval covers the second, which is then the answer.
constexpr IntervalCase<LONG> isl_Long_hlp_00_04 = &isl_hlp_B_B2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_01_02 = &isl_hlp_A_A2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_01_03 = &isl_hlp_A_A2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_01_04 = &isl_hlp_A_B2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_02_02 = &isl_hlp_A_A2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_02_03 = &isl_hlp_A_A2<LONG>;
constexpr IntervalCase<LONG> isl_Long_hlp_02_04 = &isl_hlp_A_B2<LONG>;

constexpr IntervalCase<Real> isl_LReal_hlp_empty = &isl_hlp_empty<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_00_02 = &isl_hlp_B_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_00_03 = &isl_hlp_B_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_00_04 = &isl_hlp_B_B2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_01_02 = &isl_hlp_A_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_01_03 = &isl_hlp_A_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_01_04 = &isl_hlp_A_B2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_02_02 = &isl_hlp_A_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_02_03 = &isl_hlp_A_A2<Real>;
constexpr IntervalCase<Real> isl_LReal_hlp_02_04 = &isl_hlp_A_B2<Real>;

template <typename T>
using IntervalTable = IntervalCase<T>[5][5];

// Rows: A before B, at B, inside, at B2, after B2; columns the same for A2.
// Cells below the diagonal cannot occur because A <= A2.
constexpr IntervalTable<LONG> kLongCases = {
    {isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_00_02, isl_Long_hlp_00_03, isl_Long_hlp_00_04},
    {isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_01_02, isl_Long_hlp_01_03, isl_Long_hlp_01_04},
    {isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_02_02, isl_Long_hlp_02_03, isl_Long_hlp_02_04},
    {isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty},
    {isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty, isl_Long_hlp_empty},
};

constexpr IntervalTable<Real> kRealCases = {
    {isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_00_02, isl_LReal_hlp_00_03, isl_LReal_hlp_00_04},
    {isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_01_02, isl_LReal_hlp_01_03, isl_LReal_hlp_01_04},
    {isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_02_02, isl_LReal_hlp_02_03, isl_LReal_hlp_02_04},
    {isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty},
    {isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty, isl_LReal_hlp_empty},
};

// Where x lies against [B, B2]: 0 before, 1 at B, 2 inside, 3 at B2, 4 after.
// A single-point [B, B2] answers 1 for its point.
template <typename T>
int Position(T x, T B, T B2) {
  if (x < B) return 0;
  if (x == B) return 1;
  if (x == B2) return 3;
  if (x > B2) return 4;
  return 2;
}

template <typename T>
Bool CutByTable(const IntervalTable<T>& cases, T a1, T a2, T b1, T b2, T& lo, T& hi) {
  // Ordering first lets callers pass the ends in either order; every later step assumes A <= A2
  // and B <= B2.
  const T A = std::min(a1, a2), A2 = std::max(a1, a2);
  const T B = std::min(b1, b2), B2 = std::max(b1, b2);
  // [3, 8] against [3, 3] puts A at 1 (equal to B) and A2 at 4, and cell [1][4] answers [A, B2] =
  // [3, 3]. Swapped, both ends of [3, 3] sit at 1 and cell [1][1] is empty. The touching pair [1,
  // 3] and [3, 8] lands in [0][1], which is also empty.
  return cases[Position(A, B, B2)][Position(A2, B, B2)](A, A2, B, B2, lo, hi);
}

}  // namespace

Bool intervall_schnitt(LONG a1, LONG a2, LONG b1, LONG b2, LONG& lo, LONG& hi) {
  return CutByTable(kLongCases, a1, a2, b1, b2, lo, hi);
}

// Uses the same table and gives the same answers as the LONG overload of intervall_schnitt.
Bool intervall_schnitt_Long(LONG a1, LONG a2, LONG b1, LONG b2, LONG& lo, LONG& hi) {
  return CutByTable(kLongCases, a1, a2, b1, b2, lo, hi);
}

// Compares with exact equality, so ends that differ only by rounding fall into the before, inside
// or after cases rather than the at-end ones.
Bool intervall_schnitt(Real a1, Real a2, Real b1, Real b2, Real& lo, Real& hi) {
  return CutByTable(kRealCases, a1, a2, b1, b2, lo, hi);
}
