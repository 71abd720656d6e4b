// The adjust matrix of a leaf: its start point moved onto the attachment
// point and its start tangent turned towards the trunk's tangent axis.
#include "object/generators/branch/branch_placement.h"
#include "object/generators/branch/brancher.h"

namespace {

bool adjustable_class(LONG c) {
  return c == LEAF_SPLINE || c == LEAF_GROUP_NESTED || c == LEAF_GROUP_SPLINE || c == LEAF_NESTED;
}

// Start point and raw start tangent of a spline handle, in its own coordinates.
void start_of(TSplineObjectHandler& h, LVector& start, LVector& tangent) {
  start = h.InfoEvalSplinePointUTN(0.0, 1);
  h.InfoEvalSplineTangentDirectionUTN(0.0, &tangent, 0);
}

}  // namespace

LONG Simpbranch_EXPeriment::compute_cspline_adjust_pntdatamat(BaseObject*, LONG, Hcompute_posmat_parms& r,
                                                              SimEX_parmrec_I& state) {
  if (r.leaf_index < 0 || r.leaf_index >= state.leaves.count) return -1;
  Hobj_and_info& leaf = state.leaves.data[r.leaf_index];
  if (!adjustable_class(leaf.leaf_class)) {
    leaf.adjust_matrix = LMatrix();
    return leaf.leaf_class;
  }
  const Real turn = leaf.tag.turn_weight;
  const Real shift = leaf.tag.shift_weight;
  if (turn == 0 && shift == 0) return 0;
  // Groups keep their points where they are.
  LVector start(0, 0, 0);
  LVector tangent(0, 1, 0);
  if (leaf.leaf_class == LEAF_SPLINE) start_of(leaf.leaf_spline, start, tangent);
  if (leaf.leaf_class == LEAF_NESTED) start_of(leaf.nested_trunk, start, tangent);
  leaf.adjust_matrix = leaf_adjust_matrix(start, tangent, turn, shift);
  return 0;
}
