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

// Every segment of `segments` resampled by `sampling` into its run of
// `joined` (one run of sampling.n points per segment, in the object's space
// through to_op). False when a segment cannot be read.
bool grow_segments(Tsegment_piece& segments, Tevalsplineparms& sampling, const LMatrix& to_op, SplineObject& joined) {
  LVector* out = joined.GetPointW();
  for (LONG k = 0; k < segments.count(); ++k, out += sampling.n) {
    TSplineObjectHandler* segment = segments.load(k);
    if (!segment) return false;
    const LMatrix m = to_op * segment->GetMg();
    sampling.matrix1_pointer = &m;
    sampling.output = out;
    if (sampling.FillVectorArrayFromSpline(*segment) != EVALSPLINE_OK) {
      fill_with_first_point(*segment, m, out, sampling.n);
    }
  }
  return true;
}

}  // namespace

SplineObject* GroMo_EXPerimentSplit::EvalSpline_GetContour_II_B(BaseObject* op, BaseDocument*, Real, BaseThread*,
                                                                LONG source, void* handler) {
  if (!op || rot_kreuz(op)) return empty_spline_object();
  const bool closed = closed_mode == gromo_ids::closure_closed;
  TSplineObjectHandler source_handle;
  if (!bind_source(*this, op, source, handler, source_handle)) return empty_spline_object();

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

  // The segments pass one after another through one piece spline and are
  // sampled straight into the joined result, so the host makes no spline per
  // segment.
  Tsegment_piece segments(source_handle);
  const LONG segment_count = segments.count();
  TSplineObjectHandler joined;
  // A join that binds nothing (no segments, or no memory) and a segment that
  // cannot be read leave nothing to hand out: an empty spline.
  if (!bind_uniform_joined_spline(joined, SPLINETYPE_LINEAR, closed ? TRUE : FALSE, op->GetMg(), segment_count,
                                  point_count.value)) {
    return empty_spline_object();
  }
  SplineObject* result = joined.get_spline();
  if (!grow_segments(segments, sampling, !op->GetMg(), *result)) {
    // The pool takes the unfinished result along with the handle.
    joined.set_owner(owner_level_pool, 0, 0);
    return empty_spline_object();
  }
  // The joined spline goes to the caller: its handle only lets go of it.
  joined.set_owner(owner_level_document, 0, 0);
  result->SetMl(LMatrix());
  result->SetName(String("poly_spline"));
  if (reverse_on) reverse_spline_gebastel(result, 0, caller_key_gromo_reverse, REVERSE_MODE);
  result->Message(MSG_UPDATE);
  result->SetDefaultCoeff();
  return result;
}
