// The tween generator's parameters: defaults and the settings read.
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"

#include "my_standards/scene/susi0_params.h"
#include "my_standards/text/susi0_resnumbers.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/objtween_ids.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/tween/soundvartag_tween.h"

namespace {

// A new linear curve through (0, 0) and (1, 1), its range from the string
// resource (presets x 0..100 step 0, y 0..100 step 0.01).
void write_blend_curve(BaseContainer& bc) {
  SplineData* curve = SplineData::Alloc();
  // If allocation fails, no curve is written; curve_in then finds none and the blend reads as y =
  // x.
  if (!curve) return;
  Real xmin = 0, xmax = 100, xstep = 0, ymin = 0, ymax = 100, ystep = 0.01;
  // The presets hold only when the string resource gives no values.
  extract_6_GeStrings_Real(tween_ids::curve_range_string, xmin, xmax, xstep, ymin, ymax, ystep);
  curve->SetRange(xmin, xmax, xstep, ymin, ymax, ystep);
  curve->InsertKnot(0, 0);
  curve->InsertKnot(1, 1);
  // Only two knots are inserted, so the curve is linear between (0, 0) and (1, 1).
  curve->MakeLinearSpline_tinkered0(-1);
  bc.SetData(tween_ids::blend_curve, GeData(*curve));
  SplineData::Free(curve);
}

SplineData* curve_in(BaseContainer& bc, LONG id) {
  // This points into the container itself, so it stays valid only until that entry changes. A
  // missing entry gives null.
  GeData* data = bc.GetDataPointerWritable(id);
  return data ? static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
}

}  // namespace

void ObjectTween_EXPeriment_InitContainer_help(BaseContainer* bc, LONG marker, ObjectTween_EXPeriment* tween) {
  if (!bc) return;
  write_blend_curve(*bc);
  // These three are written for every caller, the sound tag included.
  bc->SetLong(tween_ids::mode_field, tween_ids::mode_field_default);
  bc->SetLong(tween_ids::mode, tween_ids::mode_apply);
  bc->SetReal(tween_ids::blend_value, 0.5);
  // Timing defaults are written only for the object marker together with a tween whose timing
  // feature is on. The sound tag's call (marker 0, no tween) stops here.
  if (marker != ObjectTween_EXPeriment::init_marker_object || !tween || !tween->ask_curve_on_off_feature(0)) return;
  bc->SetLong(tween_ids::timing_mode, 30);
  bc->SetReal(tween_ids::timing_start, 1.0);
  bc->SetReal(tween_ids::timing_end, 2.0);
  bc->SetLong(tween_ids::timing_before, 10);
  bc->SetLong(tween_ids::timing_after, 20);
}

void ObjectTween_EXPeriment::ObjectTween_process_user_settings_(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  // Both curve pointers are reset to the container's curve, so any sound curve from the last
  // evaluation is dropped.
  own_curve = active_curve = curve_in(*bc, tween_ids::blend_curve);
  sound_weight = 0.0;
  // A missing blend value reads as its preset, one that is no finite number
  // as 0: the first input exactly.
  blend_value = finite_or(bc->GetReal(tween_ids::blend_value, 0.5), 0.0);
  timing_mode_id = bc->GetLong(tween_ids::timing_mode, 30);
  // A missing start and end both read 0, which turns the time window off in fill_timing_record.
  timing_start = container_real(*bc, tween_ids::timing_start, 0.0);
  timing_end = container_real(*bc, tween_ids::timing_end, 0.0);
  before_start_id = bc->GetLong(tween_ids::timing_before, 10);
  after_end_id = bc->GetLong(tween_ids::timing_after, 20);
}

LONG ObjectTween_EXPeriment::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_ObjectTween_modify_values& values,
                                                        LONG group) {
  // The settings are read even for other groups, which refreshes own_curve from op's current
  // container.
  ObjectTween_process_user_settings_(op);
  if (group != 1) return 0;
  // The tag gets a copy and frees it after storing it, so the tween's own curve is never handed
  // away.
  values.response_curve = new_curve_copy(own_curve);
  values.mode = tween_ids::mode_apply;
  return 0;
}
