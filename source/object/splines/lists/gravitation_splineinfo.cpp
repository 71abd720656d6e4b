/*
 * Fills TmySplineInfo records with a spline and its placement from a source object. The fetch
 * first tries the source's real spline, which the record only borrows. Otherwise it bakes the
 * current state through a modeling command into a temporary record, and take_over_baked moves the
 * baked spline across. drop_spline and the destructor free only an owned spline that no tree has
 * taken. The special-spline test is a module-wide hook that stays null until set.
 */
#include "object/splines/lists/gravitation_splineinfo.h"

#include "object/splines/pool/gravitation_instances.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "my_standards/core/susi0_alloc.h"

// Shared by every record; each constructor draws its serial from it.
LONG laufende_tsi_num = 1;

namespace {

constinit SpecialSplineTest special_spline_test = nullptr;

// Hands the baked spline from one record to another.
void take_over_baked(TmySplineInfo& to, TmySplineInfo& from) {
  // Any spline the target owned is dropped before being overwritten.
  to.drop_spline();
  to.spline = from.spline;
  to.cleared_word = from.cleared_word;
  to.owned = TRUE;
  to.closed = from.closed;
  to.matrix = from.matrix;
  // The source forgets the spline so its destructor cannot free what the target now owns.
  from.spline = nullptr;
  from.owned = FALSE;
}

}  // namespace

void set_special_spline_test(SpecialSplineTest test) { special_spline_test = test; }

TmySplineInfo::TmySplineInfo() : serial(take_serial(laufende_tsi_num)) {}

TmySplineInfo::~TmySplineInfo() {
  SplineLengthData::Free(length_data);
  drop_spline();
}

void TmySplineInfo::drop_spline() {
  // A baked spline that the record owns goes with it, unless someone linked
  // it into a tree meanwhile.
  if (owned && spline && !spline->GetUp() && !spline->GetDocument()) SplineObject::Free(spline);
  spline = nullptr;
  owned = FALSE;
}

Bool call_SendModelingCommand(BaseObject* source, TmySplineInfo& record) {
  if (!source) return FALSE;
  BaseObject* baked = nullptr;
  // A failed command returns before the record is touched.
  if (!do_MCOMMAND_CURRENTSTATETOOBJECT(source, baked, nullptr, CURRENTSTATE_DOC_OF_SOURCE)) return FALSE;
  LMatrix placement;
  SplineObject* spline = take_baked_spline(baked, &placement);
  // The old spline goes before the null check, so a non-spline bake leaves the record empty with
  // cleared_word 0.
  record.drop_spline();
  record.cleared_word = 0;
  if (!spline) return FALSE;
  LMatrix place = source->GetMg();
  // The referenced object's matrix is used only with both flags set on an instance; an unresolved
  // reference keeps the instance's own matrix.
  if ((record.flags & SPLINEINFO_INSTANCE_TARGET) && (record.flags & SPLINEINFO_CAPTURE_MATRIX) &&
      source->GetType() == HOST_OBJECT_INSTANCE) {
    if (BaseObject* target = instanceobject_get_real_object(source)) place = target->GetMg();
  }
  record.spline = spline;
  // The baked object's own placement is composed under the source's place.
  record.matrix = place * placement;
  record.owned = TRUE;
  record.closed = spline->IsClosed();
  return TRUE;
}

Bool do_check_and_get_realspline_plus_matrix(BaseObject* source, TmySplineInfo& record, LONG mode) {
  if (!source) return FALSE;
  // kind_word is set before either path, so even a failed fetch updates it; with no test installed
  // it is 0.
  record.kind_word = special_spline_test && special_spline_test(source) ? SPLINEINFO_KIND_SPECIAL : 0;
  if (SplineObject* real = source->GetRealSpline()) {
    record.drop_spline();
    record.spline = real;
    record.cleared_word = 0;
    if (record.flags & SPLINEINFO_CAPTURE_MATRIX) record.matrix = source->GetMg();
    // Only mode 1 marks a borrowed real spline deletable.
    record.deletable = mode == 1 ? TRUE : FALSE;
    record.owned = FALSE;
    record.closed = real->IsClosed();
    return TRUE;
  }
  // Through a temporary record, placed where the source (an instance
  // included) is.
  TmySplineInfo temporary;
  // Without SPLINEINFO_INSTANCE_TARGET the matrix stays at an instance's own place.
  temporary.flags = SPLINEINFO_CAPTURE_MATRIX;
  if (!call_SendModelingCommand(source, temporary)) return FALSE;
  // The temporary's destructor then finds nothing owned and frees nothing.
  take_over_baked(record, temporary);
  return TRUE;
}

Bool check_and_get_realspline_plus_matrix(BaseObject* source, TmySplineInfo& record, LONG mode) {
  if (!source) return FALSE;
  return do_check_and_get_realspline_plus_matrix(source, record, mode);
}
