/*
 * Builds one segmented spline from a tree of objects in two passes, merges two splines into one,
 * and splits a spline into one spline per segment. The gather walks first, its siblings and all
 * their descendants depth-first with count_chain to size the new spline. It then walks them again
 * in the same order with fill_chain, writing through an H4_buildsegmented cursor whose capacities
 * are those counts. Both walks pick splines with contributing_spline, so the fill meets the runs
 * the count saw. combine_segmented_splines and decompose_segmented read runs through Tspline_runs
 * and give up on a spline whose records do not fit its points.
 */
#include "object/splines/ops/gravitation_splineassembly.h"

#include <algorithm>
#include <climits>
#include <new>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_plugin.h"

#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinetransform.h"
#include "my_standards/core/susi0_alloc.h"

namespace {

// Answered by both passes when the chain is non-null.
constexpr LONG kPassDone = 88;

bool carries_closed_flags(LONG closeMode) { return closeMode >= 0 && closeMode <= 2; }

// The spline an object of the chain adds: a spline object with points whose
// records fit them.
SplineObject* contributing_spline(BaseObject* op) {
  if (!(op->GetInfo() & OBJECT_ISSPLINE)) return nullptr;
  SplineObject* spline = op->GetRealSpline();
  // A spline whose records claim more points than it holds is skipped by both passes alike, so
  // counting and filling agree about it.
  if (!spline || spline->GetPointCount() < 1 || !Tspline_runs(spline).valid()) return nullptr;
  return spline;
}

struct ChainCount {
  // 64-bit sums, because a long chain can pass INT_MAX; the callers clamp or refuse such totals.
  LLONG points = 0;
  LLONG segments = 0;
};

// Siblings are a loop; recursion follows the depth of the tree only.
void count_chain(BaseObject* first, ChainCount& count) {
  for (BaseObject* op = first; op; op = op->GetNext()) {
    if (SplineObject* spline = contributing_spline(op)) {
      count.points += spline->GetPointCount();
      // Empty runs are not counted, matching fill_spline, which writes no record for them.
      for (const Tspline_run& run : Tspline_runs(spline)) count.segments += run.count != 0 ? 1 : 0;
    }
    if (op->GetDown()) count_chain(op->GetDown(), count);
  }
}

void fill_spline(SplineObject* spline, const LMatrix& place, H4_buildsegmented& cursor) {
  const LVector* in = spline->GetPointR();
  for (const Tspline_run& run : Tspline_runs(spline)) {
    if (run.count == 0) continue;
    // Stops rather than writing past the arrays: with 10 points of capacity, nextPoint 8 and a run
    // of 3, 3 > 10 - 8 ends this spline's fill.
    if (cursor.nextSegment >= cursor.segmentCapacity || run.count > cursor.pointCapacity - cursor.nextPoint) return;
    cursor.segrecs[cursor.nextSegment++] = Segment{run.count, run.closed};
    // Each point is carried by the object's global matrix, which puts the gathered spline in world
    // coordinates.
    for (LONG j = 0; j < run.count; ++j) cursor.pointarray[cursor.nextPoint + j] = place * in[run.first + j];
    cursor.nextPoint += run.count;
  }
}

void fill_chain(BaseObject* first, H4_buildsegmented& cursor) {
  for (BaseObject* op = first; op; op = op->GetNext()) {
    if (SplineObject* spline = contributing_spline(op)) fill_spline(spline, op->GetMg(), cursor);
    // Same order as count_chain, so the points land in the slots the count reserved.
    if (op->GetDown()) fill_chain(op->GetDown(), cursor);
  }
}

bool gather_key_accepted(LONG key) { return key == caller_key_gather_first || key == caller_key_gather_second; }

bool pieces_key_accepted(LONG key) {
  return key == caller_key_grid_pieces_first || key == caller_key_grid_pieces_second ||
         key == caller_key_grid_pieces_third || key == caller_key_grid_pieces_fourth;
}

// Copies the runs of `from` as segment records from `at` on.
LONG copy_records(const Tspline_runs& runs, Segment* records, LONG at, bool with_closed) {
  for (const Tspline_run& run : runs) {
    records[at].cnt = run.count;
    // Without closed flags the record's closed field is not written at all.
    if (with_closed) records[at].closed = run.closed;
    ++at;
  }
  return at;
}

Tmy_BaseObject_list_rec** end_of(Tmy_BaseObject_list_rec*& list) {
  // Returns the null slot at the end, so appending keeps any records the list already holds.
  Tmy_BaseObject_list_rec** slot = &list;
  while (*slot) slot = &(*slot)->next;
  return slot;
}

}  // namespace

LONG create_segmented_spline_from_list_helpcount_b(BaseObject* first, LONG, LONG, LONG* points, LONG* segments) {
  ChainCount count;
  count_chain(first, count);
  // Clamped instead of wrapped: a chain with 3,000,000,000 points reports 2147483647.
  if (points) *points = static_cast<LONG>(std::min<LLONG>(count.points, INT_MAX));
  if (segments) *segments = static_cast<LONG>(std::min<LLONG>(count.segments, INT_MAX));
  return first ? kPassDone : 0;
}

LONG create_segmented_spline_from_list_helpcreate_A_b(BaseObject* first, LONG, LONG, H4_buildsegmented& cursor,
                                                      Hstruct_helpcreate_A_b&) {
  if (!first) return 0;
  fill_chain(first, cursor);
  return kPassDone;
}

SplineObject* create_segmented_spline_from_list_b(BaseObject* first, LONG, LONG key, Hstruct_helpcreate_A_b& parms) {
  if (!gather_key_accepted(key)) return nullptr;
  ChainCount count;
  count_chain(first, count);
  // Unlike the count pass, oversized totals give no spline instead of clamped counts.
  if (count.points > INT_MAX || count.segments > INT_MAX) return nullptr;
  const auto points = static_cast<LONG>(count.points);
  const auto segments = static_cast<LONG>(count.segments);
  SplineObject* gathered = SplineObject::Alloc(points, Long_to_SPLINETYPE(static_cast<LONG>(parms.splinetype)));
  if (!gathered) return nullptr;
  // Alloc sizes only the points; the resize also gives the spline its segment records.
  if (!gathered->ResizeObject(points, segments)) {
    SplineObject::Free(gathered);
    return nullptr;
  }
  H4_buildsegmented cursor;
  cursor.segrecs = gathered->GetSegmentW();
  cursor.pointarray = gathered->GetPointW();
  cursor.pointCapacity = points;
  cursor.segmentCapacity = segments;
  create_segmented_spline_from_list_helpcreate_A_b(first, 0, 0, cursor, parms);
  // Tangents are set only after all points are in place.
  gathered->SetDefaultCoeff();
  return gathered;
}

SplineObject* combine_segmented_splines(SplineObject* a, SplineObject* b, LONG type, LONG key, LONG closeMode) {
  if (key != caller_key_grid_combine || !a || !b) return nullptr;
  const Tspline_runs runs_a(a), runs_b(b);
  if (!runs_a.valid() || !runs_b.valid()) return nullptr;
  // Summed in 64 bits: 2,000,000,000 + 500,000,000 = 2,500,000,000 passes INT_MAX and is reported
  // instead of wrapping to a negative size.
  const LLONG points = static_cast<LLONG>(a->GetPointCount()) + b->GetPointCount();
  const LLONG segments = static_cast<LLONG>(runs_a.count()) + runs_b.count();
  if (points > INT_MAX || segments > INT_MAX) {
    GeBuildPassedLimit(String(points > INT_MAX ? "its point count would pass 2147483647"
                                               : "its segment count would pass 2147483647"));
    return nullptr;
  }
  SplineObject* combined = SplineObject::Alloc(static_cast<LONG>(points), Long_to_SPLINETYPE(type));
  if (!combined) return nullptr;
  if (!combined->ResizeObject(static_cast<LONG>(points), static_cast<LONG>(segments))) {
    SplineObject::Free(combined);
    return nullptr;
  }
  LVector* out = combined->GetPointW();
  // Points are copied unchanged; neither spline's matrix is applied.
  for (LONG i = 0; i < a->GetPointCount(); ++i) out[i] = a->GetPointR()[i];
  for (LONG i = 0; i < b->GetPointCount(); ++i) out[a->GetPointCount() + i] = b->GetPointR()[i];
  const bool with_closed = carries_closed_flags(closeMode);
  // b's records start at the index after a's last one.
  const LONG after_a = copy_records(runs_a, combined->GetSegmentW(), 0, with_closed);
  copy_records(runs_b, combined->GetSegmentW(), after_a, with_closed);
  return combined;
}

LONG decompose_segmented(Tmy_BaseObject_list_rec*& list, SplineObject* source, LONG key, LONG closeMode, LONG) {
  if (!pieces_key_accepted(key) || !source) return 0;
  const Tspline_runs runs(source);
  if (!runs.valid()) return 0;
  Tmy_BaseObject_list_rec** slot = end_of(list);
  LONG appended = 0;
  for (const Tspline_run& run : runs) {
    SplineObject* piece = SplineObject::Alloc(run.count, source->GetInterpolationType());
    if (!piece) continue;
    // With std::nothrow a failed record gives null, and the piece made for it is freed.
    auto* rec = new (std::nothrow, __LINE__, __FILE__) Tmy_BaseObject_list_rec;
    if (!rec) {
      SplineObject::Free(piece);
      continue;
    }
    rec->object = piece;
    *slot = rec;
    // The slot moves to the new record's next field, keeping the pieces in segment order.
    slot = &rec->next;
    ++appended;
    const LVector* in = source->GetPointR() + run.first;
    LVector* out = piece->GetPointW();
    for (LONG j = 0; j < run.count; ++j) out[j] = in[j];
    if (carries_closed_flags(closeMode) && run.closed) SplineObject_setclosed(piece, run.closed);
  }
  return appended;
}
