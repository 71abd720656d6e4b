// The growth-morph object's evaluation: grow mode, morph mode and the
// visibility of its children.
#include <algorithm>
#include <cmath>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_growarray.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/scene/susi0_tree.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"
#include "object/generators/growmorph/grmosplt_pieces.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/ops/gravitation_splinetransform.h"

namespace {

// Keeps the pair index below N - 1, so that child i + 1 always exists.
constexpr Real sequence_scale = 0.99999999;
// Frames used when neither the object nor the host has a document.
constexpr LONG default_first_frame = 0;
constexpr LONG default_last_frame = 100;

// The spline pieces of a list in order, gathered once so that every lookup
// by segment number takes the same time; false when memory runs out.
bool gather_pieces(Tmyobjlist& list, NothrowGrowArray<SplineObject*>& out) {
  for (Tmyobjlist* node = list.next; node; node = node->next) {
    if (node->objtype == HOST_OBJECT_SPLINE && !out.Append(node->handle.get_spline())) return false;
  }
  return true;
}

// One spline per segment of a grown spline, all freed with the list; the
// grown spline itself goes with `handle`.
void split_grown(SplineObject* grown, TSplineObjectHandler& handle, Tmyobjlist& list) {
  handle.set_spline(grown, 0, 0);
  if (!handle.IsBound()) {
    SplineObject::Free(grown);
    return;
  }
  handle.set_owner(owner_level_pool, 0, 0);
  neu_splinelist_from_segments(handle, list, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr,
                               SPLIT_PIECES_TO_POOL);
  list.set_all_owner(owner_level_pool, 0, 0);
}

// The switched-on children whose splines can be fetched, in child order:
// their handles (in `handles`), their segment counts and the largest count.
struct MorphChildren {
  Tmyobjlist handles;
  NothrowGrowArray<TSplineObjectHandler*> handle_of;
  NothrowGrowArray<LONG> segment_counts;
  LONG common_segments = 0;

  std::size_t size() const { return handle_of.Size(); }
  // False when memory runs out.
  bool collect(BaseObject* op) {
    Tmyobjlist* last = &handles;
    for (BaseObject* child = find_down(op, 1); child; child = find_next(child, 1)) {
      TSplineObjectHandler handle;
      if (!neu_do_check_and_get_realspline_plus_matrix(child, handle, op, FETCH_MODE_DOCUMENT,
                                                       ehelp_cg_real_spline)) {
        continue;
      }
      const LONG segments = handle.GetSegmentCount(1);
      last = last->neu_append(static_cast<LONG>(size()), owner_level_pool, handle, HOST_OBJECT_SPLINE, 0);
      if (!last || !handle_of.Append(&last->handle) || !segment_counts.Append(segments)) return false;
      common_segments = std::max(common_segments, segments);
    }
    return true;
  }
};

}  // namespace

SplineObject* GroMo_EXPerimentSplit::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  if (!op || rot_kreuz(op)) return empty_spline_object();
  const ContourScope scope(*this);
  if (!scope.entered()) return nullptr;
  SplineObject* result = finite_spline_or_empty(EvalSpline_GetContour_II(op, doc, lod, bt));
  const int mode = show_children ? MODE_ON : MODE_OFF;
  SetEditorMode_forallsubs(op, doc, mode);
  SetRenderMode_forallsubs(op, doc, mode);
  return result;
}

SplineObject* GroMo_EXPerimentSplit::EvalSpline_GetContour_II(BaseObject* op, BaseDocument* doc, Real lod,
                                                              BaseThread* bt) {
  if (!op || rot_kreuz(op)) return empty_spline_object();
  GroMo_EXPerimentSplit_process_user_settings_(op);
  fill_timing_record();
  apply_sound(op);
  GroMo_EXPerimentSplit_process_user_settings_after_T_two(op);
  return sequence_on ? morph_mode(op, doc, lod, bt) : grow_mode(op, doc, lod, bt);
}

void GroMo_EXPerimentSplit::fill_timing_record() {
  start_stop.mode = translate_dia_id_resfile_to_intern(timing_mode);
  start_stop.start = timing_start;
  start_stop.stop = timing_stop;
  start_stop.before = translate_dia_id_resfile_to_intern(timing_before);
  start_stop.after = translate_dia_id_resfile_to_intern(timing_after);
  if (start_stop.mode != remap_none && !(start_stop.stop > start_stop.start)) start_stop.mode = remap_none;
}

SplineObject* GroMo_EXPerimentSplit::grow_mode(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  SplineObject* result = EvalSpline_GetContour_II_B(op, doc, lod, bt, 0, nullptr);
  if (result && closed_mode == gromo_ids::closure_closed) {
    adjust_closed_splines_first_versus_last_point_problem(result, caller_key_gromo_close_first, nullptr);
  }
  return result;
}

Real GroMo_EXPerimentSplit::sequence_value(BaseObject* op) {
  Real u = 0.0;
  if (start_stop.mode == remap_none) {
    const LONG current = get_doctime_frame(op, default_first_frame, 1);
    const LONG first = get_doctime_frame(op, default_first_frame, 2);
    const LONG last = get_doctime_frame(op, default_last_frame, 3);
    // A document of one frame stays at the start of the sequence.
    if (last != first) u = static_cast<Real>(current - first) / static_cast<Real>(last - first);
  } else {
    u = start_stop.handle_time_as_lambda(get_doctime_Real(op, 1));
  }
  // Without a sequence curve the time fraction is the position.
  const Real v = sequence_curve.first ? evaluate_SplineData(sequence_curve, u, 0).y : u;
  return std::clamp(v, 0.0, 1.0);
}

SplineObject* GroMo_EXPerimentSplit::morph_mode(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  MorphChildren children;
  if (!children.collect(op)) return nullptr;
  const LONG n = static_cast<LONG>(children.size());
  // Fewer than two children to morph between: the first one grown.
  if (n < 2) return EvalSpline_GetContour_II_B(op, doc, lod, bt, 0, nullptr);
  if (show_children) {
    op->NewDependenceList();
    LONG added = 0;
    for (BaseObject* child = find_down(op, 1); child && added < n; child = find_next(child, 1), ++added) {
      op->AddDependence(nullptr, child);
    }
    op->TouchDependenceList();
  }

  const Real x = (n - 1) * sequence_scale * sequence_value(op);
  const LONG i = static_cast<LONG>(std::floor(x));
  const Real f = x - i;
  const auto ui = static_cast<std::size_t>(i);

  SplineObject* grown_a = EvalSpline_GetContour_II_B(op, doc, lod, bt, 1, children.handle_of[ui]);
  SplineObject* grown_b = EvalSpline_GetContour_II_B(op, doc, lod, bt, 1, children.handle_of[ui + 1]);
  TSplineObjectHandler handle_a, handle_b;
  Tmyobjlist list_a, list_b;
  if (grown_a) split_grown(grown_a, handle_a, list_a);
  if (grown_b) split_grown(grown_b, handle_b, list_b);
  if (!grown_a || !grown_b) return nullptr;

  NothrowGrowArray<SplineObject*> pieces_a, pieces_b;
  if (!gather_pieces(list_a, pieces_a) || !gather_pieces(list_b, pieces_b)) return nullptr;
  const LONG count_a = children.segment_counts[ui];
  const LONG count_b = children.segment_counts[ui + 1];
  const bool closed = closed_mode == gromo_ids::closure_closed;

  Tmyobjlist blended;
  Tmyobjlist* last = &blended;
  for (LONG k = 0; k < children.common_segments; ++k) {
    const auto a = static_cast<std::size_t>(k % count_a);
    const auto b = static_cast<std::size_t>(k % count_b);
    // A grown child missing a segment gives nothing for this k.
    if (a >= pieces_a.Size() || b >= pieces_b.Size()) continue;
    SplineObject* morphed = spline_morph(pieces_a[a], pieces_b[b], f, 0, 0);
    if (!morphed) return nullptr;
    if (closed) morphed->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, TRUE);
    last = gromo_append_piece(last, morphed, k);
    if (!last) return nullptr;
  }

  SplineObject* result = gromo_join_pieces(blended);
  // A join that binds nothing leaves nothing to hand out: an empty spline.
  if (!result) return empty_spline_object();
  if (closed) adjust_closed_splines_first_versus_last_point_problem(result, caller_key_gromo_close_second, nullptr);
  result->Message(MSG_UPDATE);
  result->SetDefaultCoeff();
  return result;
}
