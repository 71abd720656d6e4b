// Which tagged children of the branch generator become leaves, and what each
// leaf carries.
#include "object/generators/branch/brancher.h"

#include <cstdint>

#include "my_standards/scene/susi0_tree.h"
#include "object/framework/gravitation_sharedoutput.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

// The mode every live search classifies with, and the older search's; the
// classification takes the same route for both.
constexpr LONG classify_mode = 375;
constexpr LONG older_classify_mode = 374;

bool carries_active_tag(BaseObject* child) {
  BaseTag* tag = child->GetTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
  Hbranchtag_parms parms;
  return tag && Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(tag, parms, 0) && parms.on;
}

}  // namespace

Bool Simpbranch_EXPeriment::clssfy_leave_obj(BaseObject* op, BaseObject* child, Hobj_and_info& leaf, LONG a,
                                             LONG mode, Hclssfy_leave_obj_parms* parms) {
  if (!child || !carries_active_tag(child)) return FALSE;
  const LONG type = child->GetType();
  if (type == HOST_OBJECT_NULL) return clssfy_leaf_obj_null(op, child, leaf, a, mode, parms);
  if (type == plugin_id) return clssfy_leaf_obj_branch(op, child, leaf, a, mode, parms);
  return clssfy_leaf_obj_spline(op, child, leaf, a, mode, parms);
}

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_spline(BaseObject* op, BaseObject* child, Hobj_and_info& leaf, LONG,
                                                   LONG, Hclssfy_leave_obj_parms* parms) {
  Tcandidate_handback* kept = parms ? parms->handback : nullptr;
  TSplineObjectHandler handle;
  if (kept && kept->kept) {
    handle = kept->result;
  } else if (!neu_do_check_and_get_realspline_plus_matrix(child, handle, op, FETCH_MODE_DOCUMENT, ehelp_cg_clone)) {
    return FALSE;
  }
  if (handle.GetPointCount() == 0) return FALSE;
  if (kept && !kept->kept) {
    kept->result = handle;
    kept->kept = true;
  }
  leaf.leaf_class = LEAF_SPLINE;
  leaf.leaf_object = child;
  leaf.leaf_spline = handle;
  leaf.leaf_segment_count = handle.GetSegmentCount(0);
  return TRUE;
}

LONG Simpbranch_EXPeriment::create_input_splinelist_getleaves(BaseObject* op, LONG a, LONG d,
                                                              Hleafsearch_parmsA& start, SimEX_parmrec_I& state) {
  if (a != 0 || d != 2) return a | d;
  Tleaf_walk walk;
  walk.passes = state.segment_count;
  walk.once_per_child = !per_segment;
  walk.mode = classify_mode;
  return search_leaves(op, walk, start, state);
}

LONG Simpbranch_EXPeriment::create_input_splinelist_getleaves_altesding(BaseObject* op, LONG a, LONG d,
                                                                        Hleafsearch_parmsA& start,
                                                                        SimEX_parmrec_I& state) {
  if (a != 0 || d < 0 || d > 2) return a | d;
  Tleaf_walk walk;
  walk.passes = d == 0 ? 1 : state.segment_count;
  walk.once_per_child = d == 2 && !per_segment;
  walk.tell_evaluation = false;
  walk.mode = older_classify_mode;
  return search_leaves(op, walk, start, state);
}

LONG Simpbranch_EXPeriment::search_leaves(BaseObject* op, const Tleaf_walk& walk, Hleafsearch_parmsA& start,
                                          SimEX_parmrec_I& state) {
  const LONG capacity = state.leaves.count;
  // When a child becomes one leaf at most, the marker remembers which
  // candidates did. Without it no leaf is made rather than duplicates.
  T_auto_bDelete_array<LONG> taken;
  if (walk.once_per_child && capacity > 0 && !taken.alloc(capacity)) return 0;
  // A candidate is read once in this search, fresh in every search: a nested
  // generator among them is evaluated once, a spline child fetched once, and
  // the passes after the first share that. Without memory for the slots every
  // pass reads it again.
  T_auto_bDelete_array<Tcandidate_handback> handbacks;
  handbacks.alloc(state.candidate_count);
  Hclssfy_leave_obj_parms parms;
  // The search is one evaluation of its own: nested generators read under
  // it belong to it.
  std::uint64_t search_number = 0;
  const Tevaluation_scope search(op, search_number);
  LONG found = 0;
  for (LONG pass = 0; pass < walk.passes; ++pass) {
    BaseObject* candidate = start.trunk_object ? find_next(start.trunk_object, 1) : nullptr;
    for (LONG position = 0; candidate && found < capacity; candidate = find_next(candidate, 1), ++position) {
      if (walk.once_per_child && (position >= taken.count || taken.data[position])) continue;
      Hobj_and_info& leaf = state.leaves.data[found];
      if (walk.tell_evaluation) leaf.evaluation = state.evaluation;
      leaf.pass_index = per_segment ? pass : 0;
      leaf.candidate = position;
      parms.handback = position < handbacks.count ? &handbacks.data[position] : nullptr;
      if (!clssfy_leave_obj(op, candidate, leaf, 0, walk.mode, &parms)) continue;
      state.leaf_count = ++found;
      if (walk.once_per_child) taken.data[position] = 1;
    }
  }
  return found;
}
