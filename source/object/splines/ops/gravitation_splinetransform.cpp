/*
 * Moves spline and point-object points through matrices, turns tangents by the matrix's axes only,
 * builds a spline's line object, blends two splines and clamps stored type numbers. For the line
 * object, two container entries are saved, overridden for the single host call and then put back
 * by the KeptEntry destructors, so the spline's own settings are unchanged afterwards. The blend
 * works in a's local space: b's points are first carried into it through the inverse of a's global
 * matrix times b's.
 */
#include "object/splines/ops/gravitation_splinetransform.h"

#include <algorithm>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "object/splines/ops/gravitation_splineruns.h"

void matmul_splinepnts(SplineObject* spline, LMatrix& m) {
  if (!spline) return;
  const LONG count = spline->GetPointCount();
  apply_matrix_on_pnts(spline->GetPointW(), spline->GetPointR(), m, count, 0);
  Tangent* tangents = spline_tangents_w(spline);
  // The tangent test sits in the loop condition, so a spline without a tangent array still gets
  // its points moved.
  for (LONG i = 0; tangents && i < count; ++i) {
    tangents[i].vl = m.TransformVector(tangents[i].vl);
    tangents[i].vr = m.TransformVector(tangents[i].vr);
  }
}

void Matrix_times_PointObject(LONG flag, LMatrix& m, PointObject* object) {
  if (flag != 0 || !object) return;
  if (object->GetType() == HOST_OBJECT_SPLINE) {
    matmul_splinepnts(static_cast<SplineObject*>(object), m);
    return;
  }
  apply_matrix_on_pnts(object->GetPointW(), object->GetPointR(), m, object->GetPointCount(), 0);
}

void apply_matrix_on_pnts(LVector* target, const LVector* source, LMatrix& m, LONG count, LONG flag) {
  if (flag != 0 || count < 1 || !target || !source) return;
  for (LONG i = 0; i < count; ++i) target[i] = m * source[i];
}

namespace {

// A container entry as it was, to be put back exactly (absent stays absent).
class KeptEntry {
 public:
  // The value is copied at construction, so later SetLong calls on the same id cannot touch what
  // the destructor restores.
  KeptEntry(BaseContainer& bc, LONG id) : bc_(bc), id_(id) {
    if (const GeData* d = bc.GetDataPointer(id)) {
      value_ = *d;
      present_ = true;
    }
  }
  ~KeptEntry() {
    if (present_) {
      bc_.SetData(id_, value_);
    } else {
      bc_.RemoveData(id_);
    }
  }
  KeptEntry(const KeptEntry&) = delete;
  KeptEntry& operator=(const KeptEntry&) = delete;

 private:
  BaseContainer& bc_;
  LONG id_;
  GeData value_;
  bool present_ = false;
};

LineObject* line_object_with(SplineObject& spline, LONG intermediate_points) {
  BaseContainer& bc = *spline.GetDataInstance();
  // Both guards are declared before the overrides and live until the return, so both entries are
  // restored or removed whether or not the host makes a line object.
  const KeptEntry mode(bc, SPLINEOBJECT_INTERPOLATION);
  const KeptEntry sub(bc, SPLINEOBJECT_SUB);
  bc.SetLong(SPLINEOBJECT_INTERPOLATION, SPLINEOBJECT_INTERPOLATION_NATURAL);
  bc.SetLong(SPLINEOBJECT_SUB, intermediate_points);
  return spline.GetLineObject(nullptr, 1.0, nullptr);
}

}  // namespace

LineObject* create_LineObjectA(SplineObject* spline, Hcreate_LineObjectA_parms& parms) {
  if (parms.mode != LINE_OBJECT_MODE_A && parms.mode != LINE_OBJECT_MODE_B) return nullptr;
  LineObject* line = spline ? line_object_with(*spline, parms.intermediate_points) : nullptr;
  if (!line) {
    parms.error_flag = 1;
    parms.error_code = LINE_OBJECT_ERROR;
  }
  return line;
}

SplineObject* spline_morph(SplineObject* a, SplineObject* b, double t, LONG, LONG type) {
  if (!a || !b) return nullptr;
  // Only points that both splines have are blended; the extra points of the longer spline are
  // dropped.
  const LONG n = std::min(a->GetPointCount(), b->GetPointCount());
  SplineObject* blend = SplineObject::Alloc(n, Long_to_SPLINETYPE(type));
  if (!blend) return nullptr;
  const LMatrix ma = a->GetMg();
  blend->SetMg(ma);
  // Example: a at the identity and b moved by (10,0,0), so b's local point (0,0,0) becomes
  // (10,0,0) in a's space; with a's point (0,0,0) and t = 0.25 the blend is (2.5,0,0).
  const LMatrix b_in_a = !ma * b->GetMg();
  const LVector* pa = a->GetPointR();
  const LVector* pb = b->GetPointR();
  LVector* out = blend->GetPointW();
  for (LONG i = 0; i < n; ++i) out[i] = (b_in_a * pb[i]) * t + pa[i] * (1.0 - t);
  blend->SetDefaultCoeff();
  return blend;
}

SPLINETYPE Long_to_SPLINETYPE(LONG value) {
  return (value >= SPLINETYPE_LINEAR && value <= SPLINETYPE_BSPLINE) ? static_cast<SPLINETYPE>(value)
                                                                      : SPLINETYPE_BEZIER;
}

// Passing the value through Long_to_SPLINETYPE means an out-of-range stored type comes back as the
// Bezier number.
LONG SPLINETYPE_to_Long(SPLINETYPE type) { return Long_to_SPLINETYPE(static_cast<LONG>(type)); }
