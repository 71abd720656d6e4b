/*
 * Fetches the helix generator's path spline and splits it into single-segment pieces, whose spline
 * count the segment and rail roads index by. It also maps finished helix points from the path's
 * coordinates into the generator's, and builds one rail-road point from a direction, a unit
 * tangent, a radius and an angle.
 */
#include "object/generators/helix/Hel_X_path.h"

#include <cmath>

#include "hostsdk/hs_message.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"

Bool split_helix_path(BaseObject* op, BaseObject* path, Thelix_path_pieces& pieces) {
  if (!neu_do_check_and_get_realspline_plus_matrix(path, pieces.path, op, FETCH_MODE_DOCUMENT,
                                                   ehelp_cg_real_spline)) {
    // Clears whatever the failed fetch may have bound, so the caller's pieces hold no spline.
    pieces.path.delete_spline();
    return FALSE;
  }
  neu_splinelist_from_segments(pieces.path, pieces.list, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr, 0);
  // The pieces are the evaluation's own: the list's release frees them.
  pieces.list.set_all_owner(owner_level_pool, 0, 0);
  // Only spline entries are counted, matching piece(), which also skips every entry that is not a
  // spline.
  pieces.count = pieces.list.count_by_type(HOST_OBJECT_SPLINE, 0);
  return TRUE;
}

void place_in_generator(BaseObject* op, BaseObject* path, const H_HXE_gcscall_parm& parm, SplineObject* result) {
  // Path-local to global by the path's matrix, then global to generator-local by the inverse of
  // op's.
  const LMatrix to_generator = !op->GetMg() * path->GetMg();
  LVector* points = result->GetPointW();
  // Writes nothing when the result has no writable point array.
  for (LONG i = 0; i < parm.count && points; ++i) points[i] = to_generator * parm.out.data[i];
  result->Message(MSG_UPDATE);
  result->SetDefaultCoeff();
}

LVector helix_point_towards(const LVector& p, const LVector& toward, const LVector& tangent, Real r, Real alpha) {
  // A zero direction cannot be normalized, so the point stays on the path.
  if (toward.GetSquaredLength() == 0) return p;
  const LVector d = !toward;
  // d % tangent is the cross product, perpendicular to both, so alpha = 0 lands on the side facing
  // the rail and alpha = pi/2 a quarter turn around the tangent.
  return p + d * (r * std::cos(alpha)) + (d % tangent) * (r * std::sin(alpha));
}
