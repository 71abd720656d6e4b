/*
 * Edits a spline's runs in place: reversal, the closing procedure, deleting one run and writing
 * the closed flag. Each entry point checks its caller key where it has one, then reads the runs
 * through Tspline_runs and does nothing when they do not fit the points. Closing is four steps
 * sharing one Hclose_spline_parms. Find repeats fills the record's arrays, compact moves kept
 * points and tangents forward and shortens runs, resize cuts the array, and close sets the flags.
 * adjust_closed_splines_first_versus_last_point_problem runs the steps in that order.
 */
#include "object/splines/ops/gravitation_splineedit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_vector.h"

#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/sampling/gravitation_density.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "my_standards/core/susi0_memory.h"

namespace {

bool reverse_key_accepted(LONG key) {
  return key == caller_key_mix || key == caller_key_gromo_reverse || key == caller_key_reverse_spare ||
         key == caller_key_chain_reverse;
}

bool close_key_accepted(LONG key) {
  // caller_key_mix is accepted here as well as for reversal.
  return key == caller_key_gromo_close_first || key == caller_key_mix || key == caller_key_grid_close_first ||
         key == caller_key_grid_close_second || key == caller_key_gromo_close_second;
}

// A reversed run keeps its shape: the handle that led into a point now leads
// out of it, so left and right tangents change places as their points do.
void reverse_runs(SplineObject* spline, const Tspline_runs& runs) {
  LVector* points = spline->GetPointW();
  Tangent* tangents = spline_tangents_w(spline);
  if (!points) return;
  for (const Tspline_run& run : runs) {
    // The loop includes the middle point of an odd run: for 5 points i goes 0..2, and at i = 2 lo
    // equals hi, so no point moves but that point's tangents still exchange sides. A run of 0
    // points gives no pass.
    for (LONG i = 0; i <= run.count - 1 - i; ++i) {
      const LONG lo = run.first + i;
      const LONG hi = run.first + run.count - 1 - i;
      if (lo < hi) std::swap(points[lo], points[hi]);
      // A spline without tangents still has its points reversed.
      if (!tangents) continue;
      const Tangent t_lo = tangents[lo];
      const Tangent t_hi = tangents[hi];
      tangents[lo] = {t_hi.vr, t_hi.vl};
      tangents[hi] = {t_lo.vr, t_lo.vl};
    }
  }
}

// Equal within half the tolerance on every axis.
bool same_point(const LVector& a, const LVector& b, const LVector& eps) {
  const LVector d = a - b;
  // fabs allows a negative tolerance; with eps.x 0.2, x values 0.1 apart still match.
  return std::fabs(d.x) <= std::fabs(eps.x) / 2 && std::fabs(d.y) <= std::fabs(eps.y) / 2 &&
         std::fabs(d.z) <= std::fabs(eps.z) / 2;
}

void release_close_arrays(Hclose_spline_parms& rec) {
  delete[] rec.keep_flags;
  delete[] rec.segment_change;
  // Nulled so that a second release deletes nothing twice.
  rec.keep_flags = nullptr;
  rec.segment_change = nullptr;
}

Bool find_repeats(SplineObject* spline, int value, Hclose_spline_parms& rec) {
  const LONG count = spline->GetPointCount();
  const Tspline_runs runs(spline);
  // Returns before allocating, so the record's arrays stay null in these cases.
  if (value == 0 || count == 0 || !runs.valid()) return FALSE;
  const LONG segments = spline->GetSegmentCount();
  rec.keep_flags = alloc_indexarray(count, INDEXARRAY_FILL, 1, 0, INT_MAX);
  // A spline without segment records gets no change array; its segments_shortened stays 0, so
  // compact never reads it.
  rec.segment_change = segments > 0 ? alloc_indexarray(segments, INDEXARRAY_FILL, 0, 0, INT_MAX) : nullptr;
  if (!rec.keep_flags || (segments > 0 && !rec.segment_change)) {
    release_close_arrays(rec);
    return FALSE;
  }
  rec.points_dropped = 0;
  rec.point_count = count;
  rec.segments_shortened = 0;
  rec.segment_count = segments;
  const LVector* points = spline->GetPointR();
  LVector eps;
  compute_appropiate_eps(points, count, EPS_FROM_SPAN, eps.x, eps.y, eps.z);
  Bool found = FALSE;
  for (const Tspline_run& run : runs) {
    if (run.count < 2) continue;
    const LONG last = run.first + run.count - 1;
    // Only the last point is compared with the first, so at most one point per run is dropped.
    if (!same_point(points[run.first], points[last], eps)) continue;
    rec.keep_flags[last] = 0;
    ++rec.points_dropped;
    if (segments > 0) {
      rec.segment_change[run.index] = -1;
      ++rec.segments_shortened;
    }
    found = TRUE;
  }
  return found;
}

// The record was filled for this very spline.
bool record_fits(SplineObject* spline, const Hclose_spline_parms& rec) {
  // A record filled for another spline, or one already used for a resize that dropped points, no
  // longer matches the point count.
  if (!rec.keep_flags || rec.point_count != spline->GetPointCount()) return false;
  if (rec.segments_shortened == 0) return true;
  return rec.segment_change && rec.segment_count == spline->GetSegmentCount();
}

Bool compact(SplineObject* spline, const Hclose_spline_parms& rec) {
  if (!record_fits(spline, rec)) return FALSE;
  LVector* points = spline->GetPointW();
  Tangent* tangents = spline_tangents_w(spline);
  bool moved = false;
  LONG next = 0;
  // Kept points shift left in order: runs of 4 and 3 with the first run's last point dropped give
  // flags 1,1,1,0,1,1,1, so points 4..6 move to 3..5 and the runs become 3 and 3. The array keeps
  // 7 entries until the resize.
  for (LONG i = 0; i < rec.point_count; ++i) {
    if (rec.keep_flags[i] != 1) continue;
    if (i != next) {
      points[next] = points[i];
      if (tangents) tangents[next] = tangents[i];
      moved = true;
    }
    ++next;
  }
  if (rec.segments_shortened > 0) {
    Segment* segments = spline->GetSegmentW();
    for (LONG s = 0; s < rec.segment_count; ++s) segments[s].cnt += rec.segment_change[s];
  }
  return (moved || rec.segments_shortened > 0) ? TRUE : FALSE;
}

Bool resize_to_kept(SplineObject* spline, const Hclose_spline_parms& rec) {
  // Must follow compact: cutting first would drop the tail points that compact moves forward.
  const LONG kept = rec.point_count - rec.points_dropped;
  if (kept < 0) return FALSE;
  return spline->ResizeObject(kept, rec.segment_count);
}

Bool close_all(SplineObject* spline, int value) {
  SplineObject_setclosed(spline, value);
  Segment* segments = spline->GetSegmentW();
  // segments is null for a spline without records; then only the object's flag is written.
  for (LONG s = 0; segments && s < spline->GetSegmentCount(); ++s) segments[s].closed = value;
  return TRUE;
}

}  // namespace

LONG reverse_spline_gebastel(SplineObject* spline, LONG flag, LONG key, LONG mode) {
  if (!reverse_key_accepted(key)) return 0;
  // With an accepted key, a non-zero flag, another mode or a null or empty spline still answers 1,
  // with nothing done.
  if (flag != 0 || mode != REVERSE_MODE || !spline || spline->GetPointCount() == 0) return 1;
  const Tspline_runs runs(spline);
  if (!runs.valid()) return 0;
  reverse_runs(spline, runs);
  return 1;
}

void reverse_spline_points(SplineObject* spline, LONG) {
  const Tspline_runs runs(spline);
  if (spline && runs.valid()) reverse_runs(spline, runs);
}

Bool TSplineObjectHandler_revert_pointsorder(TSplineObjectHandler& handle, LONG flag) {
  if (flag != 0) return FALSE;
  SplineObject* spline = handle.get_spline();
  const Tspline_runs runs(spline);
  if (!runs.valid()) return FALSE;
  reverse_runs(spline, runs);
  // Reversal reorders the points, so the handle's stored length data would no longer match them.
  handle.FreeLength();
  return TRUE;
}

Bool close_spline_gebastel(SplineObject* spline, int value, LONG key, LONG mode, void* record) {
  if (!close_key_accepted(key) || !spline) return FALSE;
  // The record is read as an Hclose_spline_parms; the three steps that use it refuse a null one.
  auto* rec = static_cast<Hclose_spline_parms*>(record);
  switch (mode) {
    case CLOSE_MODE_CLOSE:
      return close_all(spline, value);
    case CLOSE_MODE_FIND_REPEATS:
      return rec ? find_repeats(spline, value, *rec) : FALSE;
    case CLOSE_MODE_COMPACT:
      return rec ? compact(spline, *rec) : FALSE;
    case CLOSE_MODE_RESIZE:
      return rec ? resize_to_kept(spline, *rec) : FALSE;
    default:
      return FALSE;
  }
}

LONG adjust_closed_splines_first_versus_last_point_problem(SplineObject* spline, LONG key, void*) {
  Hclose_spline_parms rec;
  LONG answer = 1;
  if (close_spline_gebastel(spline, 1, key, CLOSE_MODE_FIND_REPEATS, &rec)) {
    close_spline_gebastel(spline, 1, key, CLOSE_MODE_COMPACT, &rec);
    close_spline_gebastel(spline, 1, key, CLOSE_MODE_RESIZE, &rec);
    answer = 2;
  }
  close_spline_gebastel(spline, 1, key, CLOSE_MODE_CLOSE, &rec);
  // find_repeats allocates the arrays even when it finds no repeat, so they are freed in every
  // case.
  release_close_arrays(rec);
  return answer;
}

Bool delete_segment(SplineObject* spline, LONG which, LONG index) {
  if (!spline) return FALSE;
  const LONG segments = spline->GetSegmentCount();
  if (segments == 0) return FALSE;
  LONG chosen = 0;
  switch (which) {
    case DELETE_SEGMENT_FIRST:
      break;
    case DELETE_SEGMENT_LAST:
      chosen = segments - 1;
      break;
    case DELETE_SEGMENT_INDEX:
      if (index < 0 || index >= segments) return FALSE;
      chosen = index;
      break;
    default:
      return FALSE;
  }
  const Tspline_runs runs(spline);
  if (!runs.valid()) return FALSE;
  Tspline_run gone;
  for (const Tspline_run& run : runs) {
    if (run.index == chosen) gone = run;
  }
  const LONG count = spline->GetPointCount();
  LVector* points = spline->GetPointW();
  Tangent* tangents = spline_tangents_w(spline);
  // Runs of 4, 2 and 5 points with index 1 deleted: gone covers points 4..5, points 6..10 move to
  // 4..8, and the spline is resized to 9 points and 2 segments.
  for (LONG i = gone.first + gone.count; i < count; ++i) {
    points[i - gone.count] = points[i];
    if (tangents) tangents[i - gone.count] = tangents[i];
  }
  Segment* records = spline->GetSegmentW();
  for (LONG s = chosen + 1; s < segments; ++s) records[s - 1] = records[s];
  return spline->ResizeObject(count - gone.count, segments - 1);
}

void SplineObject_setclosed(SplineObject* spline, int closed) {
  if (spline) spline->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
}
