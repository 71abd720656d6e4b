/*
 * Keeps the bend object's per-bender arrays and their evaluation order. allocate and release keep
 * the five arrays together under one capacity. sort_order arranges the sort elements, which all
 * point at the same bender array, by the rules of cmpmember, so that active benders come first by
 * relative position.
 */
#include "object/generators/bend/bend_collection.h"

#include <utility>

#include "my_standards/core/susi0_alloc.h"

void Hlocsort_cmpl::swapmember(LONG i, LONG j) {
  std::swap(this[i].index, this[j].index);
  std::swap(this[i].benders, this[j].benders);
}

LONG Hlocsort_cmpl::cmpmember(LONG i, LONG j) {
  const Hlocsort_cmpl& a = this[i];
  const Hlocsort_cmpl& b = this[j];
  // Empty i is tested before empty j, so two empty slots compare as 2; equal positions give 0.
  if (a.index == -1) return 2;
  if (b.index == -1) return 1;
  const Tbend_infoA& bender_a = a.benders[a.index];
  const Tbend_infoA& bender_b = b.benders[b.index];
  if (!bender_a.active) return 2;
  if (!bender_b.active) return 1;
  return bender_a.u < bender_b.u ? 1 : 0;
}

Bool Hptr_collection_rec::allocate(LONG new_capacity) {
  release();
  // Old arrays are released before the size check, so a request below 1 leaves nothing held.
  if (new_capacity < 1) return FALSE;
  const auto n = static_cast<std::size_t>(new_capacity);
  benders = new (std::nothrow, __LINE__, __FILE__) Tbend_infoA[n];
  order = new (std::nothrow, __LINE__, __FILE__) Hlocsort_cmpl[n];
  scratch = new (std::nothrow, __LINE__, __FILE__) Hbend_scratch[n];
  results = new (std::nothrow, __LINE__, __FILE__) Hbend_process_result[n];
  draw_records = new (std::nothrow, __LINE__, __FILE__) H_process_daten_fuer_doDraw[n];
  if (!benders || !order || !scratch || !results || !draw_records) {
    release();
    return FALSE;
  }
  capacity = new_capacity;
  return TRUE;
}

void Hptr_collection_rec::release() {
  delete[] benders;
  delete[] order;
  delete[] scratch;
  delete[] results;
  delete[] draw_records;
  benders = nullptr;
  order = nullptr;
  scratch = nullptr;
  results = nullptr;
  draw_records = nullptr;
  capacity = 0;
}

void Hptr_collection_rec::sort_order(LONG n) {
  for (LONG s = 0; s + 1 < n; ++s) {
    LONG candidate = s;
    for (LONG q = s + 1; q < n; ++q) {
      // Moves on whenever the candidate does not strictly go first: with u 0.5, 0.2, 0.2 the third
      // element ends up first.
      if (order->cmpmember(candidate, q) != 1) candidate = q;
    }
    if (candidate != s) order->swapmember(s, candidate);
  }
}
