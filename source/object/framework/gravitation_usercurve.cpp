// The module's side of the host's curve functions, version-aware, and the
// evaluation of one curve or a blend of two.
#include "object/framework/gravitation_usercurve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_shader.h"

#include "my_standards/core/susi0_entry.h"

HostLibrary* lib_SplineControl = nullptr;
HostLibrary* lib_SplineControl_zwei = nullptr;

namespace {

// The library when its record holds the function at `offset`, else null.
const SplineControlLibrary* SplineControl(std::size_t offset, HostLibrary** cache) {
  return reinterpret_cast<const SplineControlLibrary*>(
      CheckLib(LIBRARY_SPLINECONTROL, static_cast<LONG>(offset), cache));
}

bool HostHasCurveRanges() { return GetHostVersionfromsplinectrl(0) >= SPLINECONTROL_RANGE_API; }

struct CurveRange {
  Real xmin = 0, xmax = 1, xstep = 0.01, ymin = 0, ymax = 1, ystep = 0.01;

  // Unit coordinates into the range.
  Real MapX(Real x) const { return (1 - x) * xmin + x * xmax; }
  Real MapY(Real y) const { return (1 - y) * ymin + y * ymax; }
  // Back to unit coordinates; a flat range has no way back and reads 0.
  Real UnmapY(Real y) const { return ymax == ymin ? 0.0 : (y - ymin) / (ymax - ymin); }
};

// Read afresh on every call; the unit range when it cannot be read.
CurveRange ReadRange(const SplineData& curve) {
  CurveRange r;
  if (!curve.GetRange(&r.xmin, &r.xmax, &r.xstep, &r.ymin, &r.ymax, &r.ystep)) r = CurveRange();
  return r;
}

// The blended point of the curves at x (the first alone when both are the
// same or the second is missing).
LVector BlendedPoint(const T_two_UserSpline& curves, Real x) {
  const LVector a = curves.first->GetPoint(x);
  if (!curves.second || curves.second == curves.first) return a;
  return a * (1 - curves.mix) + curves.second->GetPoint(x) * curves.mix;
}

// Keeps a result finite: a NaN reads 0, an infinity the largest finite value.
Real Finite(Real v) { return std::isnan(v) ? 0.0 : std::clamp(v, -DBL_MAX, DBL_MAX); }

// Sends the chord between the end values y0 and y1 to their mean, keeping 0
// at 0 and 1 at (very nearly) 1.
Real ChordRemap(Real x, Real y, Real y0, Real y1) {
  const Real chord = x * y1 + (1 - x) * y0;
  const Real mean = 0.5 * (y0 + y1) * ((1 - x) + x);
  if (y < chord) {
    // A chord through 0 leaves nothing below it but 0 itself.
    if (std::fabs(chord) < 1e-12) return 0.0;
    return Finite((1 - (chord - y) / chord) * mean);
  }
  const Real t = (y - chord) / (1 - 0.99999999 * chord);
  return Finite((1 - t) * mean + t);
}

Real BlendedY(const T_two_UserSpline& curves, Real x) { return curves.first ? BlendedPoint(curves, x).y : 0.0; }

}  // namespace

// --- The host's curve functions, as the module needs them ---

Bool SplineData::GetRange(Real* xmin, Real* xmax, Real* xstep, Real* ymin, Real* ymax, Real* ystep) const {
  const SplineControlLibrary* lib = SplineControl(offsetof(SplineControlLibrary, GetRange), &lib_SplineControl);
  Real range[6];
  if (!lib || !lib->GetRange || !lib->GetRange(this, range)) return FALSE;
  Real* out[6] = {xmin, xmax, xstep, ymin, ymax, ystep};
  for (int k = 0; k < 6; ++k) {
    if (out[k]) *out[k] = range[k];
  }
  return TRUE;
}

Bool SplineData::SetRange(Real xmin, Real xmax, Real xstep, Real ymin, Real ymax, Real ystep) {
  const SplineControlLibrary* lib = SplineControl(offsetof(SplineControlLibrary, SetRange), &lib_SplineControl);
  const Real range[6] = {xmin, xmax, xstep, ymin, ymax, ystep};
  return (lib && lib->SetRange) ? lib->SetRange(this, range) : FALSE;
}

LONG SplineData::InsertKnot(Real x, Real y, LONG flags) {
  const SplineControlLibrary* lib = SplineControl(offsetof(SplineControlLibrary, InsertKnot), &lib_SplineControl);
  if (!lib || !lib->InsertKnot) return -1;
  if (!HostHasCurveRanges()) return lib->InsertKnot(this, x, y, flags);
  const CurveRange r = ReadRange(*this);
  return lib->InsertKnot(this, r.MapX(x), r.MapY(y), flags);
}

LVector SplineData::GetPoint(Real x) const {
  const SplineControlLibrary* lib = SplineControl(offsetof(SplineControlLibrary, GetPoint), &lib_SplineControl);
  if (!lib || !lib->GetPoint) return {};
  if (!HostHasCurveRanges()) return lib->GetPoint(this, x);
  const CurveRange r = ReadRange(*this);
  const Real at = r.MapX(x);
  return LVector(at, r.UnmapY(lib->GetPoint(this, at).y), 0);
}

Bool SplineData::MakeLinearSpline(LONG knot) {
  const SplineControlLibrary* lib =
      SplineControl(offsetof(SplineControlLibrary, MakeLinearSpline), &lib_SplineControl);
  return (lib && lib->MakeLinearSpline) ? lib->MakeLinearSpline(this, knot) : FALSE;
}

void SplineData::SplineData_patch_set_CustomSplineKnot_vPos_01(CustomSplineKnot& knot, LVector pos) {
  if (!HostHasCurveRanges()) {
    knot.vPos = pos;
    return;
  }
  const CurveRange r = ReadRange(*this);
  knot.vPos = LVector(r.MapX(pos.x), r.MapY(pos.y), 0);
}

Bool SplineData::MakeLinearSpline_tinkered0(LONG knot) {
  if (!HostHasCurveRanges()) return MakeLinearSpline(knot);
  return SplineData_13016(this).MakeLinearSplineLinear(knot);
}

Bool SplineData_13016::MakeLinearSplineLinear(LONG knot) {
  const SplineControlLibrary* lib =
      SplineControl(offsetof(SplineControlLibrary, MakeLinearSplineLinear), &lib_SplineControl_zwei);
  return (lib && lib->MakeLinearSplineLinear) ? lib->MakeLinearSplineLinear(curve_, knot) : 0;
}

Bool SplineData_13016::SetType(LONG type, int unused) {
  const SplineControlLibrary* lib = SplineControl(offsetof(SplineControlLibrary, SetType), &lib_SplineControl_zwei);
  return (lib && lib->SetType) ? lib->SetType(curve_, type, unused) : 0;
}

// --- Evaluation ---

LVector evaluate_SplineData(T_two_UserSpline& curves, Real x, LONG mode) {
  if (!curves.first) return {};
  LVector p = BlendedPoint(curves, x);
  if (mode == 1) p.y = ChordRemap(x, p.y, BlendedY(curves, 0), BlendedY(curves, 1));
  return p;
}

LVector evaluate_SplineData(SplineData* curve, Real x, LONG mode) {
  T_two_UserSpline single{curve, curve, 0};
  return evaluate_SplineData(single, x, mode);
}

Real evaluate_user_curve_B(Real x, void* data) { return 1 - evaluate_user_curve_A(x, data); }

Real evaluate_user_curve_B_mit_T_two_UserSpline(Real x, void* data) {
  return data ? 1 - BlendedY(*static_cast<T_two_UserSpline*>(data), x) : 1.0;
}

Real evaluate_user_curve_B_mit_T_two_UserSpline_clip_0_1(Real x, void* data) {
  const Real y = data ? BlendedY(*static_cast<T_two_UserSpline*>(data), x) : 0.0;
  return 1 - std::clamp(y, 0.0, 1.0);
}

Real evaluate_user_curve_A(Real x, void* data) {
  SplineData* curve = data ? *static_cast<SplineData**>(data) : nullptr;
  return curve ? curve->GetPoint(x).y : 0.0;
}

Real callCalcSpline(Real t, Real* knots, LONG count, String, LONG) { return CalcSpline(t, knots, count); }

SplineData* container_curve(BaseContainer* bc, LONG id) {
  GeData* data = bc ? bc->GetDataPointerWritable(id) : nullptr;
  return data ? static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
}

SplineData* new_curve_copy(const SplineData* curve) {
  SplineData* copy = curve ? SplineData::Alloc() : nullptr;
  if (copy) *copy = *curve;
  return copy;
}

Bool store_flat_half_curve(BaseContainer& bc, LONG id) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return FALSE;
  curve->SetRange(0, 100, 0, 0, 100, 0.01);
  curve->InsertKnot(0, 0.5);
  curve->InsertKnot(1, 0.5);
  bc.SetData(id, GeData(*curve));
  SplineData::Free(curve);
  return TRUE;
}
