// The rail road: one helix around the path's first segment, its winding
// measured from the direction towards a second child, the rail.
#include <cmath>
#include <numbers>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_path.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

// The rail points in the path's coordinates, where the path points and
// tangents are: the rail's point at each position when the rail is a spline,
// else the rail object's place for every sample.
void fill_rail_points(BaseObject* path, BaseObject* rail, TSplineObjectHandler* rail_spline,
                      H_HXE_gcscall_parm& parm) {
  const LMatrix to_path = !path->GetMg();
  const LMatrix rail_to_path = rail_spline ? to_path * rail_spline->GetMg() : LMatrix();
  const LVector rail_place = to_path * rail->GetMg().off;
  for (LONG i = 0; i < parm.count; ++i) {
    parm.rail.data[i] =
        rail_spline ? rail_to_path * rail_spline->InfoEvalSplinePointUTN(parm.percent.data[i], 1) : rail_place;
  }
}

}  // namespace

SplineObject* Hel_X_EXPeriment::rail_road(BaseObject* op, BaseObject* path, BaseObject* rail) {
  // The sound tag is not consulted here: the settings stand as read.
  Hel_X_EXPeriment_process_user_settings_after_T_two();
  Thelix_path_pieces pieces;
  if (!split_helix_path(op, path, pieces)) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  TSplineObjectHandler rail_handle;
  const Bool rail_is_spline = neu_do_check_and_get_realspline_plus_matrix(rail, rail_handle, op, FETCH_MODE_DOCUMENT,
                                                                           ehelp_cg_real_spline);
  Tmyobjlist* node = pieces.piece(0);
  if (!node) return nullptr;
  H_HXE_gcscall_parm parm;
  SplineObject* result = nullptr;
  if (fill_sample_record(op, parm, node, node->handle.closed_word != 0 ? 1 : 0) &&
      (parm.count < 1 || parm.rail.alloc(parm.count))) {
    fill_rail_points(path, rail, rail_is_spline ? &rail_handle : nullptr, parm);
    result = SplineObject::Alloc(parm.count, SPLINETYPE_LINEAR);
  }
  if (result) {
    Hel_X_EXPeriment_GetContour_singlecall_2(op, nullptr, 0, nullptr, parm);
    place_in_generator(op, path, parm, result);
  }
  handle_inputs(op, path, rail);
  return result;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_2(BaseObject*, BaseDocument*, Real, BaseThread*,
                                                                H_HXE_gcscall_parm& parm) {
  if (!parm.node) return 0;
  TSplineObjectHandler& piece = parm.node->handle;
  for (LONG i = 0; i < parm.count; ++i) {
    const Real u = parm.percent.data[i];
    LVector tangent;
    piece.InfoEvalSplineTangentDirectionUTN(u, &tangent, 0);
    tangent = !tangent;
    const LVector p = piece.InfoEvalSplinePointUTN(u, 1);
    // Unlike on the segment road, the phase turns with the angle here.
    const Real alpha = 2 * std::numbers::pi * phase.current + parm.angle.data[i];
    parm.out.data[i] = helix_point_towards(p, parm.rail.data[i] - p, tangent, parm.radius.data[i], alpha);
  }
  return 0;
}
