/*
 * Builds and finishes the grid's splines: one transposed spline from a row-major array of points,
 * and the finishing of a spline. It also keeps the list of single splines cut from a spline's
 * segments, which are finished and then either handed to a parent under padded names or freed.
 */
#include "object/framework/grid/gravitation_gridpieces.h"

#include <climits>

#include "object/splines/ops/gravitation_splineassembly.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinetransform.h"
#include "my_standards/text/susi0_format.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"

namespace {

// Segment records carry their closed flags over to the pieces.
constexpr LONG pieces_keep_closed_flags = 2;

}  // namespace

SplineObject* grid_transposed_spline(const LVector* values, LONG rows, LONG per_row, LONG type) {
  // The product is taken in long long, so rows times per_row cannot overflow before the limit
  // check; 50000 rows of 50000 points give 2.5e9 and are refused.
  const long long total = static_cast<long long>(rows) * per_row;
  if (!values || rows < 1 || per_row < 1) return nullptr;
  if (total > INT_MAX) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    return nullptr;
  }
  SplineObject* spline = SplineObject::Alloc(static_cast<LONG>(total), Long_to_SPLINETYPE(type));
  if (!spline) return nullptr;
  if (!spline->MakeVariableTag(HOST_TAG_SEGMENT, per_row) || !spline->GetSegmentW() || !spline->GetPointW()) {
    SplineObject::Free(spline);
    return nullptr;
  }
  Segment* segments = spline->GetSegmentW();
  LVector* points = spline->GetPointW();
  for (LONG s = 0; s < per_row; ++s) {
    segments[s] = Segment{rows, FALSE};
    // With rows 2 and per_row 3, values a0 a1 a2 b0 b1 b2 give segments (a0 b0), (a1 b1) and (a2
    // b2), since point s * rows + r takes value r * per_row + s.
    for (LONG r = 0; r < rows; ++r) points[s * rows + r] = values[r * per_row + s];
  }
  return spline;
}

Bool grid_finish_spline(SplineObject* spline, Bool close, LONG close_key, Bool delete_last_segment) {
  if (!spline) return FALSE;
  // The tangents are set only after the closing fix and the deletion, so they come from the final
  // points and segments.
  if (close) adjust_closed_splines_first_versus_last_point_problem(spline, close_key, nullptr);
  if (delete_last_segment && !delete_segment(spline, DELETE_SEGMENT_LAST, 0)) return FALSE;
  if (!spline->SetDefaultCoeff()) return FALSE;
  spline->Message(MSG_UPDATE, nullptr);
  return TRUE;
}

Bool Hgrid_pieces::split(SplineObject* spline, LONG key) {
  // Earlier pieces are freed first, so the list holds only this spline's pieces.
  discard();
  count_ = decompose_segmented(first_, spline, key, pieces_keep_closed_flags, 0);
  return count_ == Tspline_runs(spline).count();
}

Bool Hgrid_pieces::finish_each() {
  for (Tmy_BaseObject_list_rec* rec = first_; rec; rec = rec->next) {
    auto* piece = static_cast<SplineObject*>(rec->object);
    if (!piece->SetDefaultCoeff()) return FALSE;
    piece->Message(MSG_UPDATE, nullptr);
  }
  return TRUE;
}

void Hgrid_pieces::hand_to(BaseObject* parent, const char* prefix) {
  // For 12 pieces the width is 3, giving names prefix000 to prefix011.
  const LONG width = count_stellen(count_) + 1;
  LONG index = 0;
  for (Tmy_BaseObject_list_rec* rec = first_; rec; rec = rec->next, ++index) {
    rec->object->SetName(String(prefix) + pretty_long(index, width, "0"));
    rec->object->InsertUnderLast(parent);
    // The record drops its pointer because the parent holds the piece now, so erasing the records
    // leaves it alive.
    rec->object = nullptr;
  }
  first_ = erase_Tmy_BaseObject_list_rec(first_);
  count_ = 0;
}

void Hgrid_pieces::discard() {
  for (Tmy_BaseObject_list_rec* rec = first_; rec; rec = rec->next) BaseObject::Free(rec->object);
  first_ = erase_Tmy_BaseObject_list_rec(first_);
  count_ = 0;
}
