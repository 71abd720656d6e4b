// The output-matrix step: moves the splines a grid pass built from world
// space into the generator's space.
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "object/framework/gravitation.h"
#include "object/framework/grid/gravitation_gridwork.h"
#include "object/splines/ops/gravitation_splinetransform.h"

namespace {

// Only these six output-matrix tags move anything; for any other tag the handler returns and
// leaves the target untouched.
bool accepted_tag(LONG tag) {
  switch (tag) {
    case output_matrix_tag_u_spline:
    case output_matrix_tag_combined:
    case output_matrix_tag_v_spline:
    case output_matrix_tag_u_segments:
    case output_matrix_tag_uv_segments:
    case output_matrix_tag_v_segments:
      return true;
    default:
      return false;
  }
}

// Only splines carry built points; anything else stays as it is.
void move_spline(BaseObject* op, LMatrix& m) {
  if (op && op->GetType() == HOST_OBJECT_SPLINE) matmul_splinepnts(static_cast<SplineObject*>(op), m);
}

}  // namespace

void Gravitation_::Obvious_GetVirtualObjects_A_II_handle_outputmatrix(BaseObject* target, LONG, LONG, LONG tag,
                                                                      Hrun_evaluateparms& work) {
  if (!target || !accepted_tag(tag)) return;
  // Children reaches only the direct children of target, not deeper levels; siblings starts with
  // target itself and follows every later sibling; self moves target alone; any other mode moves
  // nothing.
  switch (work.output_matrix_mode) {
    case output_matrix_children:
      for (BaseObject* child = target->GetDown(); child; child = child->GetNext()) move_spline(child, work.output_matrix);
      break;
    case output_matrix_siblings:
      for (BaseObject* op = target; op; op = op->GetNext()) move_spline(op, work.output_matrix);
      break;
    case output_matrix_self:
      move_spline(target, work.output_matrix);
      break;
    default:
      break;
  }
}
