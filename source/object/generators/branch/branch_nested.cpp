// Leaves that are no plain splines: a null group yields its first usable
// descendant, or what a branch generator inside it builds; a nested branch
// generator yields its own trunk and result, evaluated right here.
#include <initializer_list>

#include "my_standards/scene/susi0_tree.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

constexpr LONG caller_code_from_group = 1192227;
constexpr LONG caller_code_from_nested = 3281697;

bool has_points(TSplineObjectHandler& h) { return h.GetPointCount() > 0; }

// A spline of the call record, cloned into the handle relative to the nested
// generator; the record's spline itself stays with the caller.
void take_copy(SplineObject* copy, TSplineObjectHandler& into, BaseObject* nested) {
  if (copy) neu_do_check_and_get_realspline_plus_matrix(copy, into, nested, FETCH_MODE_HANDOVER, ehelp_cg_clone);
}

// What a nested call handed back, taken into e.first (trunk) and e.second
// (result) as far as its state names them.
void take_copies(std::int32_t state, SplineObject* trunk_copy, SplineObject* result_copy, BaseObject* nested,
                 Tleaf_evaluate_struct& e) {
  if (state == BRANCH_STATE_TRUNK || state == BRANCH_STATE_BOTH) take_copy(trunk_copy, e.first, nested);
  if (state == BRANCH_STATE_BOTH) take_copy(result_copy, e.second, nested);
}

// The copies of a call kept for the later passes of the search, as one
// object: a null at the identity (so that each copy keeps its own global
// matrix) holding the trunk copy and, for state 2, the result copy. Only a
// call that delivered every copy its state names is kept.
void keep_copies(const SimEX_callrec& call, const Hclssfy_leave_obj_parms& parms) {
  const bool complete = call.trunk_copy && (call.state == BRANCH_STATE_TRUNK ||
                                            (call.state == BRANCH_STATE_BOTH && call.result_copy));
  if (!parms.nested_output || !complete) return;
  BaseObject* kept = BaseObject::Alloc(HOST_OBJECT_NULL);
  for (SplineObject* copy : {call.trunk_copy, call.result_copy}) {
    BaseObject* clone = kept && copy ? static_cast<BaseObject*>(copy->GetClone(COPYFLAGS_0, nullptr)) : nullptr;
    if (clone) clone->InsertUnderLast(kept);
  }
  // Without memory for a clone nothing is kept: the next pass evaluates.
  const LONG want = call.state == BRANCH_STATE_BOTH ? 2 : 1;
  LONG held = 0;
  for (BaseObject* c = kept ? kept->GetDown() : nullptr; c; c = c->GetNext()) ++held;
  if (held != want) {
    BaseObject::Free(kept);
    return;
  }
  parms.nested_output->keep(kept, parms.search);
}

// A copy of what the nested generator handed back earlier in this search,
// taken into e; BRANCH_STATE_UNTOUCHED when nothing is kept for the search
// (or its copy cannot be made).
std::int32_t take_kept_copies(const Hclssfy_leave_obj_parms* parms, BaseObject* nested, Tleaf_evaluate_struct& e) {
  BaseObject* kept = parms && parms->nested_output ? parms->nested_output->copy_for(parms->search.number) : nullptr;
  if (!kept) return BRANCH_STATE_UNTOUCHED;
  auto* trunk_copy = static_cast<SplineObject*>(kept->GetDown());
  auto* result_copy = trunk_copy ? static_cast<SplineObject*>(trunk_copy->GetNext()) : nullptr;
  const std::int32_t state = result_copy ? BRANCH_STATE_BOTH : BRANCH_STATE_TRUNK;
  take_copies(state, trunk_copy, result_copy, nested, e);
  BaseObject::Free(kept);
  return state;
}

// Evaluates the nested generator for a leaf and takes its trunk into e.first
// and its result into e.second as far as it delivered them. Answers the
// state it handed back (-1 when it was switched off or refused). Within one
// leaf search (parms) it is evaluated once: later passes take copies.
std::int32_t evaluate_nested(BaseObject* nested, const Hbranch_evaluation& context, std::uint32_t flags,
                             LONG caller_code, Tleaf_evaluate_struct& e, bool direct,
                             const Hclssfy_leave_obj_parms* parms) {
  auto* data = nested->GetType() == Simpbranch_EXPeriment::plugin_id
                   ? static_cast<Simpbranch_EXPeriment*>(nested->GetNodeData())
                   : nullptr;
  if (!data) return BRANCH_STATE_UNTOUCHED;
  if (const std::int32_t kept = take_kept_copies(parms, nested, e); kept != BRANCH_STATE_UNTOUCHED) return kept;
  SimEX_callrec call;
  call.flags = flags;
  call.want_copies = 1;
  call.nested = 1;
  SplineObject* result = data->Simpbranch_EXPeriment_Do_GetContour(nested, context.document, context.time,
                                                                   context.thread, caller_code, &call);
  SplineObject::Free(result);
  if (direct && call.state == BRANCH_STATE_TRUNK && call.trunk_copy) call.trunk_copy->SetMg(LMatrix());
  take_copies(call.state, call.trunk_copy, call.result_copy, nested, e);
  if (parms) keep_copies(call, *parms);
  SplineObject::Free(call.trunk_copy);
  SplineObject::Free(call.result_copy);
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
