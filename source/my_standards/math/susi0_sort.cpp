/*
 * Sorts doubles in place, by selection or by exchange. Both sorts share a guard that skips null
 * arrays, short counts and unknown modes, and both report every exchange to the optional record.
 */
#include "my_standards/math/susi0_sort.h"

#include <utility>

namespace {

bool SortsAtAll(LONG count, LONG mode, const Real* values) {
  return values && count > 1 && (mode == SORT_AUFSTEIGEND || mode == SORT_ABSTEIGEND);
}

void Exchange(Real* values, LONG i, LONG j, TBaseSortRecord* rec) {
  std::swap(values[i], values[j]);
  // A null record only skips the report, which comes after the values are exchanged.
  if (rec) rec->exchanged(i, j);
}

// Index of the extreme of values[from..count-1] by the selection sort's rule.
LONG ExtremeFrom(LONG from, LONG count, bool ascending, const Real* values) {
  LONG best = from;
  for (LONG k = from + 1; k < count; ++k) {
    if (ascending ? values[k] <= values[best] : values[k] > values[best]) best = k;
  }
  return best;
}

}  // namespace

void sortieren_Real_otherarr__(LONG count, LONG mode, Real* values, TBaseSortRecord* rec) {
  if (!SortsAtAll(count, mode, values)) return;
  const bool ascending = mode == SORT_AUFSTEIGEND;
  for (LONG i = 0; i < count - 1; ++i) {
    const LONG best = ExtremeFrom(i, count, ascending, values);
    if (best != i) Exchange(values, i, best, rec);
  }
}

void sortieren_Real_otherarr_(LONG count, LONG mode, Real* values, TBaseSortRecord* rec) {
  if (!SortsAtAll(count, mode, values)) return;
  const bool ascending = mode == SORT_AUFSTEIGEND;
  for (LONG i = 0; i < count; ++i) {
    for (LONG j = i + 1; j < count; ++j) {
      // Sorting ascending, equal entries are exchanged too, so [1, 1] still reports an exchange of
      // 0 and 1.
      if (ascending ? values[i] >= values[j] : values[i] < values[j]) Exchange(values, i, j, rec);
    }
  }
}
