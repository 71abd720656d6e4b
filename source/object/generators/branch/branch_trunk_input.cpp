// The trunk input: the first enabled child that yields a spline with points
// is the trunk; its segments get a handle and a rail each, and the enabled
// siblings after it are searched for leaves. The evaluation asks for the
// input list of selector 200; the older one of selector 100 stays for the
// callers that ask for it.
#include <algorithm>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

constexpr LONG served_selector = 200;
constexpr LONG older_selector = 100;
constexpr LONG rail_samples = 100;
constexpr Real rail_start_turn = 0.25;

bool reverses_segments(LONG direction) { return direction == 1 || direction == 3; }
bool reverses_points(LONG direction) { return direction == 2 || direction == 3; }

// The first enabled child from `from` on that yields a spline with points.
// An instance leading back to the generator yields none.
BaseObject* find_trunk(BaseObject* op, BaseObject* from, TSplineObjectHandler& trunk) {
  for (BaseObject* c = from; c; c = find_next(c, 1)) {
    TSplineObjectHandler handle;
    if (neu_do_check_and_get_realspline_plus_matrix(c, handle, op, FETCH_MODE_DOCUMENT, ehelp_cg_clone) &&
        handle.GetPointCount() > 0) {
      trunk = handle;
      return c;
    }
  }
  return nullptr;
}

LONG count_enabled_after(BaseObject* object) {
  LONG n = 0;
  for (BaseObject* c = find_next(object, 1); c; c = find_next(c, 1)) ++n;
  return n;
}

}  // namespace

Bool Simpbranch_EXPeriment::create_input_splinelist_CENTERSPLINE_SEGMENTED_help1(BaseObject* op, LONG, LONG,
                                                                                 SimEX_parmrec_I& record) {
  record.segment_count = 0;
  TmplTsimpleListHdler<TSplineObjectHandler> pieces;
  const LONG n = decompose_segmented(pieces, record.trunk.get_spline(), caller_key_branch_decompose, 0, 0);
  // The trunk alone is no branch: the evaluation's watch learns that memory
  // ran out, as it does for the module's own allocations.
  if (n == SPLIT_NO_MEMORY) note_host_allocation_refused();
  if (n < 1 || !record.segment_handles.alloc(n) || !record.rails.alloc(n)) {
    record.segment_handles.release();
    record.rails.release();
    return FALSE;
  }
  LONG k = 0;
  for (auto* node = pieces.first; node && k < n; node = node->next, ++k) {
    if (reverses_points(trunk_direction)) TSplineObjectHandler_revert_pointsorder(node->value, 0);
    record.segment_handles.data[reverses_segments(trunk_direction) ? n - 1 - k : k] = node->value;
  }
  record.segment_count = n;
  for (LONG s = 0; s < n; ++s) {
    TSplineObjectHandler& segment = record.segment_handles.data[s];
    // Every trunk rail is sampled alike: a nested generator's trunk segment
    // that reads like one of the caller's takes that rail.
    if (take_known_rail(record.rails.data[s], record.caller_rails, rail_samples, segment)) continue;
    Hcompute_autorail_A_parms request;
    request.sample_count = rail_samples;
    request.start_turn = rail_start_turn;
    request.segment = segment;
    // A rail that cannot be computed leaves its segment's leaves without a rail direction.
    if (compute_autorail_A(op, 0, request)) take_rail(record.rails.data[s], request);
  }
  record.evaluation.rails = {record.rails.data, record.rails.count};
  return TRUE;
}

LONG Simpbranch_EXPeriment::take_input(BaseObject* op, LONG a, Tleaf_search search, SimEX_parmrec_I& record) {
  BaseObject* trunk = find_trunk(op, find_down(op, 1), record.trunk);
  if (!trunk) return -1;
  record.trunk_object = trunk;
  record.trunk_found = 1;
  create_input_splinelist_CENTERSPLINE_SEGMENTED_help1(op, 1, served_selector, record);
  record.candidate_count = count_enabled_after(trunk);
  // Both counts come from the scene: the records never exceed the project's bound.
  const LLONG wanted = static_cast<LLONG>(record.candidate_count) * record.segment_count;
  const LONG capacity = clamp_item_count(static_cast<LONG>(std::min<LLONG>(wanted, project_count_maximum)));
  // Without leaf records the trunk stands alone.
  if (capacity == 0 || !record.leaves.alloc(capacity)) return 0;
  Hleafsearch_parmsA start;
  start.trunk_object = trunk;
  run_classify_center_splines(op, a, 2, start, record);
  record.leaf_search_result = (this->*search)(op, a, 2, start, record);
  return capacity;
}

LONG Simpbranch_EXPeriment::create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(BaseObject* op, LONG a,
                                                                                      LONG selector,
                                                                                      SimEX_parmrec_I& record) {
  if (!op || selector != served_selector) return 0;
  const LONG capacity = take_input(op, a, &Simpbranch_EXPeriment::create_input_splinelist_getleaves, record);
  if (capacity < 0) return 0;
  return capacity > 0 && record.leaf_search_result != 0 ? 2 : 1;
}

LONG Simpbranch_EXPeriment::create_input_splinelist_CENTERSPLINE_SEGMENTED(BaseObject* op, LONG a, LONG selector,
                                                                          SimEX_parmrec_I& record) {
  if (!op || selector != older_selector) return 0;
  const LONG capacity = take_input(op, a, &Simpbranch_EXPeriment::create_input_splinelist_getleaves_altesding, record);
  if (capacity < 0) return 0;
  return capacity > 0 ? 2 : 1;
}

LONG Simpbranch_EXPeriment::create_input_splinelist(BaseObject* op, LONG a, LONG selector, SimEX_parmrec_I& record) {
  switch (selector) {
    case 0: return create_input_splinelist_CENTERSPLINE_OLDMODE(op, a, selector, record);
    case older_selector: return create_input_splinelist_CENTERSPLINE_SEGMENTED(op, a, selector, record);
    case served_selector: return create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op, a, selector, record);
    default: return 0;
  }
}
