// Leaves that are no plain splines: a null group yields its first usable
// descendant, or what a branch generator inside it builds; a nested branch
// generator yields its own trunk and result, evaluated right here.
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

constexpr LONG caller_code_from_group = 1192227;
constexpr LONG caller_code_from_nested = 3281697;

bool has_points(TSplineObjectHandler& h) { return h.GetPointCount() > 0; }

// A spline of the call record handed to the handle relative to the nested
// generator: the pool owns it from now on (or it is freed when the pool has
// no room).
void hand_over(SplineObject*& copy, TSplineObjectHandler& into, BaseObject* nested) {
  if (!copy) return;
  if (!neu_do_check_and_get_realspline_plus_matrix(copy, into, nested, FETCH_MODE_HANDOVER, ehelp_cg_real_spline)) {
    SplineObject::Free(copy);
  }
  copy = nullptr;
}

// Whether the handles hold every copy the state names.
bool handed_back_whole(std::int32_t state, Tleaf_evaluate_struct& e) {
  if (state == BRANCH_STATE_TRUNK) return e.first.get_spline() != nullptr;
  return state == BRANCH_STATE_BOTH && e.first.get_spline() && e.second.get_spline();
}

// Evaluates the nested generator for a leaf and takes its trunk into e.first
// and its result into e.second as far as it delivered them. Answers the
// state it handed back (-1 when it was switched off or refused). Within one
// leaf search (parms) it is evaluated once: the later passes share the
// handles its copies went into, as every pass reads the same copies.
std::int32_t evaluate_nested(BaseObject* nested, const Hbranch_evaluation& context, std::uint32_t flags,
                             LONG caller_code, Tleaf_evaluate_struct& e, bool direct,
                             const Hclssfy_leave_obj_parms* parms) {
  auto* data = nested->GetType() == Simpbranch_EXPeriment::plugin_id
                   ? static_cast<Simpbranch_EXPeriment*>(nested->GetNodeData())
                   : nullptr;
  if (!data) return BRANCH_STATE_UNTOUCHED;
  Tcandidate_handback* kept = parms ? parms->handback : nullptr;
  if (kept && kept->kept) {
    e.first = kept->trunk;
    e.second = kept->result;
    return kept->state;
  }
  SimEX_callrec call;
  call.flags = flags;
  call.want_copies = 1;
  call.nested = 1;
  call.caller_rails = context.rails;
  SplineObject* result = data->Simpbranch_EXPeriment_Do_GetContour(nested, context.document, context.time,
                                                                   context.thread, caller_code, &call);
  SplineObject::Free(result);
  if (direct && call.state == BRANCH_STATE_TRUNK && call.trunk_copy) call.trunk_copy->SetMg(LMatrix());
  if (call.state == BRANCH_STATE_TRUNK || call.state == BRANCH_STATE_BOTH) hand_over(call.trunk_copy, e.first, nested);
  if (call.state == BRANCH_STATE_BOTH) hand_over(call.result_copy, e.second, nested);
  SplineObject::Free(call.trunk_copy);
  SplineObject::Free(call.result_copy);
  if (kept && handed_back_whole(call.state, e)) {
    kept->trunk = e.first;
    kept->result = e.second;
    kept->state = call.state;
    kept->kept = true;
  }
  return call.state;
}

LONG kinds_of(std::int32_t state) {
  if (state == BRANCH_STATE_BOTH) return LEAF_KIND_TRUNK | LEAF_KIND_RESULT;
  return state == BRANCH_STATE_TRUNK ? LEAF_KIND_TRUNK : 0;
}

bool delivered(std::int32_t state) {
  return state == BRANCH_STATE_NO_TRUNK || state == BRANCH_STATE_TRUNK || state == BRANCH_STATE_BOTH;
}

// The trunk and result a nested evaluation delivered, into the leaf.
void take_nested_result(Hobj_and_info& leaf, BaseObject* object, LONG leaf_class, Tleaf_evaluate_struct& e) {
  if ((e.kinds & LEAF_KIND_TRUNK) && has_points(e.first)) {
    leaf.leaf_class = leaf_class;
    leaf.leaf_object = object;
    leaf.nested_trunk = e.first;
  }
  if ((e.kinds & LEAF_KIND_RESULT) && has_points(e.second)) {
    leaf.leaf_spline = e.second;
    leaf.leaf_segment_count = e.second.GetSegmentCount(0);
  }
}

}  // namespace

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_null(BaseObject* op, BaseObject* group, Hobj_and_info& leaf, LONG a,
                                                 LONG mode, Hclssfy_leave_obj_parms* parms) {
  Tleaf_evaluate_struct e;
  e.magic = LEAF_EVALUATE_GROUP;
  if (!clssfy_leaf_obj_null_evaluate(op, group, leaf, a, mode, parms, e)) return FALSE;
  if (e.result_code == LEAF_FOUND_SPLINE) {
    if (!has_points(e.second)) return FALSE;
    leaf.leaf_class = LEAF_GROUP_SPLINE;
    leaf.leaf_object = group;
    leaf.leaf_spline = e.second;
    leaf.leaf_segment_count = e.second.GetSegmentCount(0);
    return TRUE;
  }
  if (e.result_code != LEAF_FOUND_GROUP_NESTED || e.kinds <= 0) return FALSE;
  // A leaf even when neither spline has points: it stays unclassified and builds nothing.
  take_nested_result(leaf, group, LEAF_GROUP_NESTED, e);
  return TRUE;
}

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_null_evaluate(BaseObject* op, BaseObject* group, Hobj_and_info& leaf,
                                                          LONG a, LONG mode, Hclssfy_leave_obj_parms* parms,
                                                          Tleaf_evaluate_struct& e) {
  BaseObject* child = find_down(group, 1);
  if (!child) {
    e.result_code = LEAF_FOUND_NO_CHILD;
    e.status = -1;
    return FALSE;
  }
  for (; child; child = find_next(child, 1)) {
    const LONG type = child->GetType();
    if (type == plugin_id) {
      // The first branch generator in the group decides, whatever it delivers.
      const std::int32_t state =
          evaluate_nested(child, leaf.evaluation, BRANCH_CALL_FROM_GROUP, caller_code_from_group, e, false, parms);
      if (!delivered(state)) return FALSE;
      e.kinds = kinds_of(state);
      e.result_code = LEAF_FOUND_GROUP_NESTED;
      return TRUE;
    }
    if (type == HOST_OBJECT_NULL) {
      ++e.depth;
      const Bool found = clssfy_leaf_obj_null_evaluate(op, child, leaf, a, mode, parms, e);
      --e.depth;
      if (found) return TRUE;
      continue;
    }
    TSplineObjectHandler handle;
    if (neu_do_check_and_get_realspline_plus_matrix(child, handle, op, FETCH_MODE_DOCUMENT, ehelp_cg_clone) &&
        has_points(handle)) {
      e.second = handle;
      e.result_code = LEAF_FOUND_SPLINE;
      return TRUE;
    }
  }
  return FALSE;
}

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_branch(BaseObject* op, BaseObject* nested, Hobj_and_info& leaf, LONG a,
                                                   LONG mode, Hclssfy_leave_obj_parms* parms) {
  Tleaf_evaluate_struct e;
  e.magic = LEAF_EVALUATE_NESTED;
  if (!clssfy_leaf_obj_branch_evaluate(op, nested, leaf, a, mode, parms, e) || e.kinds <= 0) return FALSE;
  take_nested_result(leaf, nested, LEAF_NESTED, e);
  return TRUE;
}

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_branch_evaluate(BaseObject*, BaseObject* nested, Hobj_and_info& leaf,
                                                            LONG, LONG, Hclssfy_leave_obj_parms* parms,
                                                            Tleaf_evaluate_struct& e) {
  const std::int32_t state =
      evaluate_nested(nested, leaf.evaluation, BRANCH_CALL_FROM_NESTED, caller_code_from_nested, e, true, parms);
  if (!delivered(state)) {
    e.result_code = LEAF_FOUND_FAILED;
    return FALSE;
  }
  e.kinds = kinds_of(state);
  e.result_code = LEAF_FOUND_NESTED;
  return TRUE;
}
