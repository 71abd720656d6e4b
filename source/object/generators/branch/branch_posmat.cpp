// The attachment frame of a leaf: the trunk point at the leaf's position,
// the rail direction there, the trunk tangent and their cross product.
#include "object/generators/branch/branch_placement.h"
#include "object/generators/branch/brancher.h"

void Simpbranch_EXPeriment::compute_cspline_posmat(BaseObject*, LONG mode, Hcompute_posmat_parms& r,
                                                   SimEX_parmrec_I& state) {
  // Any other mode returns at once and leaves both r and the leaf unchanged.
  if (mode != place_over_trunk && mode != place_on_segment) return;
  if (r.leaf_index < 0 || r.leaf_index >= state.leaves.count) return;
  Hobj_and_info& leaf = state.leaves.data[r.leaf_index];
  Tresult_classifier_record query;
  query.fraction = r.percent;
  // Segment -1 lets the classifier pick the segment from the fraction alone; place_on_segment pins
  // it to the hint.
  query.segment = mode == place_on_segment ? r.segment_hint : -1;
  const LONG s = state.classifier.fill_Tres_from_percent(query, 0, -1);
  // Done and placed are set even when no segment is found, and the leaf's frame and segment_index
  // then keep their earlier values.
  r.done = 1;
  leaf.placed = 1;
  // s indexes the segment handles and the rails together, so it must be valid in both.
  const bool known = s >= 0 && s < state.segment_handles.count && s < state.rails.count;
  if (!known) return;
  r.segment_found = s;
  leaf.segment_index = s;
  const Real t = query.local;
  const Hhelp_daten_fuer_autorail& rail = state.rails.data[s];
  TSplineObjectHandler& segment = state.segment_handles.data[s];
  LVector direction(0, 0, 0);
  evaluate_richtung_fromarrays(t, direction, rail.count, rail.params.data, rail.directions.data);
  LVector tangent(0, 0, 0);
  segment.InfoEvalSplineTangentDirectionUTN(t, &tangent, 0);
  leaf.frame_origin = segment.InfoEvalSplinePointUTN(t, 1);
  // The frame is the unit rail direction, the unit trunk tangent and their cross product taken as
  // tangent × rail.
  leaf.frame_rail = !direction;
  leaf.frame_tangent = !tangent;
  leaf.frame_cross = leaf.frame_tangent % leaf.frame_rail;
}
