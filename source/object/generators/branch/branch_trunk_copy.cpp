// The coarse trunk copy that the result carries in front of the branches,
// or hands back to a nested caller. A copy the host refused its memory is
// noted as a refusal: the result, or a nested caller's, would lack the trunk.
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

constexpr LONG coarse_points = 4;

SplineObject* finished(SplineObject* spline) {
  if (spline) spline->SetDefaultCoeff();
  return spline;
}

// Four trunk points at even steps from lo to hi along the trunk's first segment.
SplineObject* four_point_copy(SimEX_parmrec_I& record, Real lo, Real hi) {
  SplineObject* copy = note_if_refused(SplineObject::Alloc(coarse_points, SPLINETYPE_LINEAR));
  if (!copy) return nullptr;
  LVector* points = copy->GetPointW();
  for (LONG k = 0; k < coarse_points; ++k) {
    const Real w = static_cast<Real>(k) / (coarse_points - 1);
    points[k] = record.inverse_matrix * record.trunk.InfoEvalSplinePointUTN((1.0 - w) * lo + w * hi, 2);
  }
  return copy;
}

}  // namespace

SplineObject* Simpbranch_EXPeriment::get_center_spline_bzw_create_it(LONG shape, LONG whole_range, LONG when,
                                                                     SimEX_parmrec_I& record, LONG) {
  const bool with_points = when == 1 || (when == 2 && with_trunk);
  if (!with_points) return finished(note_if_refused(SplineObject::Alloc(0, SPLINETYPE_LINEAR)));
  if (shape == 1 && record.trunk.GetSegmentCount(1) > 1) {
    SplineObject* copy = nullptr;
    if (!resample_segmented_spline(0, record.trunk, coarse_points, SPLINETYPE_LINEAR, copy, nullptr)) {
      // A trunk whose records fit its points fails its copy only for want of memory.
      if (Tspline_runs(record.trunk.get_spline()).valid()) note_host_allocation_refused();
      return nullptr;
    }
    LVector* points = copy->GetPointW();
    for (LONG i = 0; i < copy->GetPointCount(); ++i) points[i] = record.inverse_matrix * points[i];
    return finished(copy);
  }
  const Real lo = whole_range == 0 ? range_start : 0.0;
  const Real hi = whole_range == 0 ? range_end : 1.0;
  return finished(four_point_copy(record, lo, hi));
}
