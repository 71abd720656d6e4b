// Which tagged children of the branch generator become leaves, and what each
// leaf carries.
#include "object/generators/branch/brancher.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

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
  if (type == HOST_OBJECT_NULL || type == plugin_id) return FALSE;
  return clssfy_leaf_obj_spline(op, child, leaf, a, mode, parms);
}

Bool Simpbranch_EXPeriment::clssfy_leaf_obj_spline(BaseObject* op, BaseObject* child, Hobj_and_info& leaf, LONG,
                                                   LONG, Hclssfy_leave_obj_parms*) {
  TSplineObjectHandler handle;
  if (!neu_do_check_and_get_realspline_plus_matrix(child, handle, op, FETCH_MODE_DOCUMENT, ehelp_cg_clone)) {
    return FALSE;
  }
  if (handle.GetPointCount() == 0) return FALSE;
  leaf.leaf_class = LEAF_SPLINE;
  leaf.leaf_object = child;
  leaf.leaf_spline = handle;
  leaf.leaf_segment_count = handle.GetSegmentCount(0);
  return TRUE;
}
