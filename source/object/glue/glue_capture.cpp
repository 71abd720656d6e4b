// Capturing the glue object's place relative to the used points, and
// rebuilding it from their current positions.
#include "object/glue/glooer.h"

namespace {

Object_Glue_A_EXPeriment* glue_data(GeListNode* node) {
  // Null unless the node's type is the glue object, so the cast below only meets that node data.
  if (!node || node->GetType() != plugin_ids::glue_object) return nullptr;
  return static_cast<Object_Glue_A_EXPeriment*>(node->GetNodeData());
}

bool resolved(const Hcheck_get_geometry_info& info) {
  // Resolution needs a resolved selection, more than two used points, and every used point present
  // in the geometry.
  return info.selection_kind == glue_selection_resolved && info.used_points.count > 2 &&
         glue_used_points_in_geometry(info);
}

}  // namespace

LONG Object_Glue_A_EXPeriment::fill_Hcheck_get_geometry_info(GeListNode* node, Hcheck_get_geometry_info* info, LONG,
                                                             LONG flag) {
  // Only capture records with flag 0 are filled. On any failure, info keeps what it held and the
  // answer is 0.
  if (!info || info->kind != glue_info_capture || flag != 0) return 0;
  Hcheck_get_geometry_info query(glue_info_query);
  BaseList2D* target = glue_linked_target(static_cast<BaseObject*>(node));
  // A fresh query record resolves the link, and only its results are carried over into info.
  if (!Object_Glue_A_EXPeriment_check_inputgeometry(node, target, &query, 0) || query.ok != 1) return 0;
  move_TautoArr(info->used_points, query.used_points);
  info->source_object = query.source_object;
  info->ok = query.ok;
  info->selection_kind = query.selection_kind;
  info->is_spline = query.is_spline;
  info->found = 1;
  return 1;
}

Bool Object_Glue_A_EXPeriment::capture_coefficients(BaseObject* op, Hcheck_get_geometry_info& info) {
  const LONG n = info.used_points.count;
  // More used points than glue_max_used_points refuses the capture before anything is allocated.
  if (n > glue_max_used_points) return FALSE;
  const LMatrix m = op->GetMg();
  // Coefficients are written into the record's own state, not into glue_record, which takes them
  // only after the whole capture succeeds.
  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& state = info.state;
  if (!state.coeff_edge.alloc(n) || !state.coeff_side.alloc(n) || !state.coeff_normal.alloc(n)) return FALSE;
  state.axis_x = m.v1;
  state.axis_y = m.v2;
  state.axis_z = m.v3;
  state.captured_matrix = m;
  state.used_count = n;
  for (LONG k = 0; k < n; ++k) {
    const Tglue_frame frame = glue_frame_at(info, k);
    // Each coefficient projects the offset from the point to the object's origin onto that point's
    // frame. Example: a point at (0,0,0) with axis frame vectors and the object at (1,2,0) gives
    // edge 1, side 2, normal 0.
    const LVector to_object = m.off - glue_world_point(info, k);
    state.coeff_edge.data[k] = to_object * frame.edge;
    state.coeff_side.data[k] = to_object * frame.side;
    state.coeff_normal.data[k] = to_object * frame.normal;
  }
  return TRUE;
}

Bool Object_Glue_A_EXPeriment::rebuild_glued_place(Hcheck_get_geometry_info& info) const {
  const LONG n = info.used_points.count;
  // The coefficients belong to the points captured: another count means
  // another selection, and the object stays where it is.
  if (n != glue_record.used_count || glue_record.coeff_edge.count != n || glue_record.coeff_side.count != n ||
      glue_record.coeff_normal.count != n) {
    return FALSE;
  }
  LVector glued, centre;
  // Each point predicts the object's place from its own frame, and the predictions are averaged.
  // With the example frame and the point moved to (5,0,0), the prediction is (6,2,0). The
  // prediction reproduces the captured place exactly only while the frame vectors stay
  // orthonormal.
  for (LONG k = 0; k < n; ++k) {
    const Tglue_frame frame = glue_frame_at(info, k);
    const LVector p = glue_world_point(info, k);
    glued += p + frame.edge * glue_record.coeff_edge.data[k] + frame.side * glue_record.coeff_side.data[k] +
             frame.normal * glue_record.coeff_normal.data[k];
    // The centre is the plain average of the used points, unweighted.
    centre += p;
  }
  info.glued_position = glued / static_cast<Real>(n);
  info.centre = centre / static_cast<Real>(n);
  return TRUE;
}

void Object_Glue_A_EXPeriment::pointssel_verarbeiten(GeListNode* node, Hcheck_get_geometry_info* info, LONG) {
  // Query records and unresolved records fall through untouched.
  if (!info || !resolved(*info)) return;
  bool done = false;
  if (info->kind == glue_info_capture) {
    done = capture_coefficients(static_cast<BaseObject*>(node), *info);
  } else if (info->kind == glue_info_result) {
    done = rebuild_glued_place(*info);
  }
  // captured becomes 1 only on success; otherwise it keeps whatever value the caller set.
  if (done) info->captured = 1;
}

LONG Object_Glue_A_EXPeriment_Message_release_haken(GeListNode* node) {
  Object_Glue_A_EXPeriment* glue = glue_data(node);
  auto* op = static_cast<BaseObject*>(node);
  if (!glue || !glue_linked_target(op)) return 0;
  Hcheck_get_geometry_info capture(glue_info_capture);
  glue->fill_Hcheck_get_geometry_info(node, &capture, 0, 0);
  if (capture.ok != 1 || !glue_take_current_geometry(capture, op->GetDocument())) return 0;
  // -1 marks the record as not yet captured, so only a successful step can turn it into 1.
  capture.captured = -1;
  glue->pointssel_verarbeiten(node, &capture, 0);
  // The count rises only when the copy into the record succeeds, and Execute acts only while the
  // count is above zero.
  if (capture.captured == 1 && glue->glue_record.copy_istzustand(capture, 0)) ++glue->glue_record.capture_count;
  return 0;
}

Bool Object_Glue_A_EXPeriment_resultat_A(BaseObject* op, BaseDocument* doc, BaseThread*, Hcheck_get_geometry_info* info,
                                         LONG) {
  Object_Glue_A_EXPeriment* glue = glue_data(op);
  const bool usable =
      info && info->kind == glue_info_query && info->selection_kind == glue_selection_resolved && info->source_object;
  if (!glue || !usable) return FALSE;
  // A separate result record is used, so the caller's query keeps its used points. Only the two
  // rebuilt vectors are copied back.
  Hcheck_get_geometry_info result(glue_info_result);
  result.source_object = info->source_object;
  result.is_spline = info->is_spline;
  result.selection_kind = info->selection_kind;
  if (!copy_TautoLongArr(result.used_points, info->used_points) || !glue_take_current_geometry(result, doc)) {
    return FALSE;
  }
  glue->pointssel_verarbeiten(op, &result, 0);
  if (result.captured != 1) return FALSE;
  info->glued_position = result.glued_position;
  info->centre = result.centre;
  return TRUE;
}
