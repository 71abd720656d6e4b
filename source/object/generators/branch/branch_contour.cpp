// The branch generator's evaluation: trunk and leaves, their tags, their
// placement, and the result with the coarse trunk and every branch copy. A
// nested caller gets copies of the result and of the trunk through its call
// record.
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_deplist.h"
#include "my_standards/scene/susi0_tree.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "object/generators/branch/branch_assembly.h"
#include "object/generators/branch/branch_debug.h"
#include "object/generators/branch/brancher.h"

namespace {

constexpr LONG selector_live = 200;
constexpr LONG found_nothing = 0;
constexpr LONG found_trunk_only = 1;

SplineObject* marker_spline() {
  SplineObject* marker = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
  if (marker) {
    LVector* p = marker->GetPointW();
    p[0] = LVector(0, 0, 0);
    p[1] = LVector(100, 0, 0);
    p[2] = LVector(200, 100, 0);
  }
  return marker;
}

void build_dependences(BaseObject* op) {
  op->NewDependenceList();
  if (BaseObject* first = op->GetDown()) complete_deplist(op, first, 1);
  op->TouchDependenceList();
}

}  // namespace

SplineObject* Simpbranch_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  return Simpbranch_EXPeriment_GetContour(op, doc, lod, bt);
}

SplineObject* Simpbranch_EXPeriment::Simpbranch_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod,
                                                                      BaseThread* bt) {
  SimEX_callrec call;
  // Many of the evaluation's steps answer a refused allocation by leaving a
  // leaf, a copy or a segment out: such a result is no branch.
  const AllocationFailureWatch watch;
  SplineObject* result = Simpbranch_EXPeriment_Do_GetContour(op, doc, lod, bt, 0, &call);
  if (watch.failed()) SplineObject::Free(result);
  result = finite_spline_or_empty(result);
  SplineObject::Free(call.result_copy);
  SplineObject::Free(call.trunk_copy);
  return result;
}

SplineObject* Simpbranch_EXPeriment::Simpbranch_EXPeriment_Do_GetContour(BaseObject* op, BaseDocument* doc,
                                                                         Real time, BaseThread* bt,
                                                                         LONG caller_code, void* caller_record) {
  if (!op) return nullptr;
  if (rot_kreuz(op)) return marker_spline();
  const ContourScope scope(*this);
  if (!scope.entered()) return nullptr;
  SimEX_callrec top_level;
  SimEX_callrec& call = caller_record ? *static_cast<SimEX_callrec*>(caller_record) : top_level;
  Simpbranch_EXPeriment_process_user_settings(op);
  SimEX_parmrec_I record;
  record.evaluation = {op, doc, time, bt, caller_code, &call, {}};
  record.caller_rails = call.caller_rails;
  const LONG found = create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op, 0, selector_live, record);
  if (found == found_nothing) {
    call.state = BRANCH_STATE_NO_TRUNK;
    return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  }
  if (!call.nested) build_dependences(op);
  if (found == found_trunk_only) return trunk_only_result(op, call, record);
  read_leaf_tags(record);
  place_leaves(op, record);
  SplineObject* result = assemble_result(op, record);
  if (!result || !call.want_copies) return result;
  return hand_over_copies(op, call, record, result);
}

SplineObject* Simpbranch_EXPeriment::Simpbranch_EXPeriment_Do_GetContour_rekur(BaseObject* op, BaseDocument* doc,
                                                                               Real time, BaseThread* bt,
                                                                               LONG caller_code,
                                                                               void* caller_record) {
  auto* data = op && op->GetType() == plugin_id ? static_cast<Simpbranch_EXPeriment*>(op->GetNodeData()) : nullptr;
  if (!data) return nullptr;
  const Tbranch_debug_nesting_scope nesting;
  return data->Simpbranch_EXPeriment_Do_GetContour(op, doc, time, bt, caller_code, caller_record);
}

SplineObject* Simpbranch_EXPeriment::trunk_only_result(BaseObject* op, SimEX_callrec& call, SimEX_parmrec_I& record) {
  record.inverse_matrix = inverse_or_identity(op->GetMg());
  SplineObject* result = get_center_spline_bzw_create_it(1, 1, 2, record, 0);
  if (!result || !call.want_copies) return result;
  call.trunk_copy = get_center_spline_bzw_create_it(1, 1, 1, record, 0);
  call.state = BRANCH_STATE_TRUNK;
  if (!with_trunk || !call.trunk_copy) return result;
  return hand_over_result(call, result);
}

SplineObject* Simpbranch_EXPeriment::hand_over_copies(BaseObject* op, SimEX_callrec& call, SimEX_parmrec_I& record,
                                                      SplineObject* result) {
  record.inverse_matrix = inverse_or_identity(op->GetMg());
  call.trunk_copy = get_center_spline_bzw_create_it(1, 1, 1, record, 0);
  call.state = BRANCH_STATE_TRUNK;
  if (!call.trunk_copy) return result;
  return hand_over_result(call, result);
}

// The nested caller frees the spline it is answered at once and builds on
// the record's result: the result itself goes there, since a copy would cost
// as much as writing the result again, at every level of a nesting.
SplineObject* Simpbranch_EXPeriment::hand_over_result(SimEX_callrec& call, SplineObject* result) {
  // Without an answer the copies stay undelivered: the caller learns it from
  // the noted refusal.
  SplineObject* answer = note_if_refused(SplineObject::Alloc(0, SPLINETYPE_LINEAR));
  if (!answer) return result;
  call.result_copy = result;
  call.state = BRANCH_STATE_BOTH;
  return answer;
}

void Simpbranch_EXPeriment::read_leaf_tags(SimEX_parmrec_I& record) {
  for (LONG i = 0; i < record.leaf_count; ++i) {
    Hobj_and_info& leaf = record.leaves.data[i];
    // Splines and nested generators carry their own tag; a group's leaf takes the nearest one up.
    const bool own_tag = leaf.leaf_class == LEAF_SPLINE || leaf.leaf_class == 256 || leaf.leaf_class == LEAF_NESTED;
    Hbranchtag_parms tag;
    if (!call_get_Hbranchtag_parms(leaf.leaf_object, tag, 0, own_tag ? 0 : 1)) continue;
    leaf.tag = tag;
    tag_daten_auswerten(leaf, 0, 0);
  }
}

void Simpbranch_EXPeriment::place_leaves(BaseObject* op, SimEX_parmrec_I& record) {
  auto place = [&](LONG i, LONG mode, LONG hint) {
    Hcompute_posmat_parms r;
    r.leaf_index = i;
    r.percent = record.leaves.data[i].tag.position;
    r.segment_hint = hint;
    compute_cspline_posmat(op, mode, r, record);
    compute_cspline_adjust_pntdatamat(op, 100, r, record);
  };
  if (!per_segment) {
    for (LONG i = 0; i < record.leaf_count; ++i) place(i, place_over_trunk, -1);
    return;
  }
  for (LONG j = 0; j < record.segment_count; ++j) {
    for (LONG i = 0; i < record.leaf_count; ++i) {
      if (record.leaves.data[i].pass_index == j) place(i, place_on_segment, j);
    }
  }
}
