// Growing one spline: every segment resampled between growth start and growth
// end into a short linear segment in the object's space, the segments joined
// into one spline.
#include <algorithm>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/scene/susi0_emptyresult.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"
#include "object/generators/growmorph/grmosplt_pieces.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/sampling/gravitation_density.h"

namespace {

// Entries of the density table the resampling reads.
constexpr LONG density_table_entries = 99;

// The source spline of the grow: op's first switched-on child (put into op's
// dependence list unless the children are shown) or the caller's handle.
// FALSE when there is none.
bool bind_source(GroMo_EXPerimentSplit& gen, BaseObject* op, LONG source, void* handler,
                 TSplineObjectHandler& bound) {
  if (source == 1) {
    if (!handler) return false;
    bound = *static_cast<TSplineObjectHandler*>(handler);
    return bound.IsBound();
  }
  BaseObject* child = find_down(op, 1);
  if (!child || !neu_do_check_and_get_realspline_plus_matrix(child, bound, op, FETCH_MODE_DOCUMENT,
                                                             ehelp_cg_real_spline)) {
    return false;
  }
  if (!gen.show_children) {
    op->NewDependenceList();
    op->AddDependence(nullptr, child);
    op->TouchDependenceList();
  }
  return true;
}

// A segment that cannot be resampled keeps its place in the result, so that
// segment counts hold, with every point on the segment's first point (on its
// origin when it has none).
void fill_with_first_point(TSplineObjectHandler& segment, const LMatrix& m, LVector* out, LONG count) {
  const LVector first = segment.GetPointCount() > 0 ? m * segment.GetPointR()[0] : m.off;
  std::fill(out, out + count, first);
}

}  // namespace

SplineObject* GroMo_EXPerimentSplit::EvalSpline_GetContour_II_B(BaseObject* op, BaseDocument*, Real, BaseThread*,
                                                                LONG source, void* handler) {
  if (!op || rot_kreuz(op)) return empty_spline_object();
  const bool closed = closed_mode == gromo_ids::closure_closed;
  TSplineObjectHandler source_handle;
  if (!bind_source(*this, op, source, handler, source_handle)) return empty_spline_object();

  Tmyobjlist segments;
  neu_splinelist_from_segments(source_handle, segments, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr,
                               SPLIT_PIECES_TO_POOL);
  segments.set_all_owner(owner_level_pool, 0, 0);

  Tevalsplineparms sampling;
  sampling.flags = EVALSPLINE_M1_POINTER;
  if (closed) sampling.flags |= EVALSPLINE_AT_LEAST_3;
  if (density_on) sampling.flags |= EVALSPLINE_DENSITY;
  sampling.n = point_count.value;
  if (density_on) {
    sampling.knots = density_table;
    sampling.knot_count = density_table_entries;
  }
  sampling.range_start = growth_start_fixed;
  sampling.range_end = growth_end_fixed;
  const LMatrix to_op = !op->GetMg();

  Tmyobjlist grown;
  Tmyobjlist* last = &grown;
  LONG index = 0;
  for (Tmyobjlist* node = segments.next; node; node = node->next) {
    if (node->objtype != HOST_OBJECT_SPLINE) continue;
    TSplineObjectHandler segment = node->handle;
    SplineObject* piece = SplineObject::Alloc(point_count.value, SPLINETYPE_LINEAR);
    if (!piece) return nullptr;
    last = gromo_append_piece(last, piece, index++);
    if (!last) return nullptr;

    const LMatrix m = to_op * segment.GetMg();
    sampling.matrix1_pointer = &m;
    sampling.output = piece->GetPointW();
    if (sampling.FillVectorArrayFromSpline(segment) != EVALSPLINE_OK) {
      fill_with_first_point(segment, m, piece->GetPointW(), piece->GetPointCount());
    }
    piece->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
    piece->SetMg(op->GetMg());
    piece->Message(MSG_UPDATE);
  }

  SplineObject* result = gromo_join_pieces(grown);
  // A join that binds nothing leaves nothing to hand out: an empty spline.
  if (!result) return empty_spline_object();
  result->SetName(String("poly_spline"));
  if (reverse_on) reverse_spline_gebastel(result, 0, caller_key_gromo_reverse, REVERSE_MODE);
  result->Message(MSG_UPDATE);
  result->SetDefaultCoeff();
  return result;
}
