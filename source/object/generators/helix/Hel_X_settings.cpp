// The helix generator's defaults, the reading of its container into its
// members, the sound tag's blend, and the values it hands to its tag.
#include <cmath>
#include <limits>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/scene/susi0_params.h"
#include "object/framework/gravitation_soundvalues.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_ids.h"
#include "object/generators/helix/soundvartag_hel_x.h"

namespace {

// range holds six values passed to SetRange in order; knots holds two (x, y) pairs inserted as
// given.
struct CurveDefault {
  Real range[6];
  Real knots[2][2];
};
// The density curve is the only one whose x step is 0.
constexpr CurveDefault density_default = {{0, 100, 0.0, 0, 100, 0.01}, {{0, 0.5}, {1, 0.5}}};
// A flat curve at y = 1 from x = 0 to 1.
constexpr CurveDefault radius_default = {{0, 100, 0.01, -100, 100, 0.01}, {{0, 1}, {1, 1}}};
// A rising line from (0, 0) to (1, 1).
constexpr CurveDefault percentage_default = {{0, 100, 0.01, 0, 100, 0.01}, {{0, 0}, {1, 1}}};

// Stores a new curve set up as given; nothing when no curve can be made.
void write_curve(BaseContainer& bc, LONG id, const CurveDefault& d) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return;
  curve->SetRange(d.range[0], d.range[1], d.range[2], d.range[3], d.range[4], d.range[5]);
  for (const auto& knot : d.knots) curve->InsertKnot(knot[0], knot[1], 0);
  bc.SetData(id, GeData(*curve));
  SplineData::Free(curve);
}

void read_curve_pair(BaseContainer* bc, LONG id, H_HXE_curve_pair& pair) {
  // Both pointers are set to the container's curve with mix 0, so without a tag only that curve
  // counts; apply_sound_variation later replaces second.
  pair.first = pair.second = container_curve(bc, id);
  pair.mix = 0;
}

// trunc(value) as a LONG, saturated at the type's ends; 0 for NaN.
LONG truncate_to_long(Real value) {
  // NaN is tested first because every comparison with NaN is false, which would otherwise reach
  // the cast.
  if (std::isnan(value)) return 0;
  constexpr Real low = std::numeric_limits<LONG>::min();
  constexpr Real high = std::numeric_limits<LONG>::max();
  // For example, 3e9 gives 2147483647 and -2.7 gives -2.
  if (value <= low) return std::numeric_limits<LONG>::min();
  if (value >= high) return std::numeric_limits<LONG>::max();
  return static_cast<LONG>(value);
}

}  // namespace

// Defaults are 49 points, angles 0 to 11, positions 0 to 1, radii 10 to 50 and every switch off;
// the LONG and pointer arguments are not read.
void Hel_X_EXPeriment::Hel_X_EXPeriment_InitContainer_help(BaseContainer* bc, LONG, Hel_X_EXPeriment*) {
  if (!bc) return;
  bc->SetReal(helix_phase, 0.0);
  bc->SetLong(helix_unused_701090, 0);
  bc->SetLong(helix_point_count, helix_base_point_count);
  bc->SetBool(helix_reverse, FALSE);
  bc->SetReal(helix_start_angle, 0.0);
  bc->SetReal(helix_end_angle, 11.0);
  bc->SetReal(helix_start_position, 0.0);
  bc->SetReal(helix_end_position, 1.0);
  bc->SetReal(helix_start_radius, 10.0);
  bc->SetReal(helix_end_radius, 50.0);
  bc->SetBool(helix_density_on, FALSE);
  bc->SetBool(helix_radius_curve_on, FALSE);
  write_curve(*bc, helix_density_curve, density_default);
  write_curve(*bc, helix_radius_curve, radius_default);
  bc->SetBool(helix_show_inputs, FALSE);
  bc->SetBool(helix_percentage_on, FALSE);
  write_curve(*bc, helix_percentage_curve, percentage_default);
}

void Hel_X_EXPeriment::Hel_X_EXPeriment_process_user_settings(BaseObject* op) {
  // A null op or a missing container reads from an empty one, so each value takes its fallback.
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  BaseContainer empty;
  if (!bc) bc = &empty;
  // set() makes base, target and current equal and mix 0, which clears any blend from an earlier
  // evaluation.
  phase.set(container_real(*bc, helix_phase, 0.0));
  // The container's count is never read: only a sound tag varies the count.
  point_count.set(helix_base_point_count);
  reverse = bc->GetBool(helix_reverse, FALSE);
  start_angle.set(container_real(*bc, helix_start_angle, 0.0));
  // Missing entries fall back to the helix_absent_* constants, not to the InitContainer values.
  end_angle.set(container_real(*bc, helix_end_angle, helix_absent_end_angle));
  start_position.set(container_real(*bc, helix_start_position, 0.0));
  end_position.set(container_real(*bc, helix_end_position, helix_absent_end_position));
  density_on = bc->GetBool(helix_density_on, FALSE);
  read_curve_pair(bc, helix_density_curve, density_curve);
  start_radius.set(container_real(*bc, helix_start_radius, helix_absent_start_radius));
  radius_curve_on = bc->GetBool(helix_radius_curve_on, FALSE);
  read_curve_pair(bc, helix_radius_curve, radius_curve);
  // The end radius falls back to the start radius just read, so a missing entry gives a constant
  // radius.
  end_radius.set(container_real(*bc, helix_end_radius, start_radius.current));
  show_inputs = bc->GetBool(helix_show_inputs, FALSE);
  percentage_curve_on = bc->GetBool(helix_percentage_on, FALSE);
  read_curve_pair(bc, helix_percentage_curve, percentage_curve);
}

LONG Hel_X_EXPeriment::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_Hel_X_modify_values& values,
                                                  LONG kind) {
  // Rereading resets every value to its base, so the tag receives container values, never an
  // earlier blend.
  Hel_X_EXPeriment_process_user_settings(op);
  switch (kind) {
    case 1:
      // The count handed over is always the base 49, whatever the container holds.
      values.count = helix_base_point_count;
      values.start_angle = start_angle.current;
      values.end_angle = end_angle.current;
      values.start_position = start_position.current;
      values.end_position = end_position.current;
      values.phase = phase.current;
      break;
    case 2:
      // Curves handed over are made by new_curve_copy from the container's curve.
      values.density_curve = new_curve_copy(density_curve.first);
      break;
    case 3:
      values.start_radius = start_radius.current;
      values.end_radius = end_radius.current;
      values.radius_curve = new_curve_copy(radius_curve.first);
      break;
    case 4:
      values.percentage_curve = new_curve_copy(percentage_curve.first);
      break;
    // Other kinds leave values untouched; the result is 0 in every case.
    default:
      break;
  }
  return 0;
}

void Hel_X_EXPeriment::apply_sound_variation(BaseObject* op) {
  BaseTag* tag = op ? op->GetTag(plugin_ids::sound_tag_helix) : nullptr;
  auto* sound = tag ? static_cast<SoundVarTag_Hel_X*>(tag->GetNodeData()) : nullptr;
  // Without a tag, or with no node data, every value stays at its base.
  if (!sound) return;
  sound->SoundVarTag_Hel_X_process_user_settings(tag);
  if (!sound->on || !sound->objcall_checkcancompute(op, 0, 0)) return;
  int valid = FALSE;
  const Real lambda = sound->objcall_get_soundlambda(op, get_doc_frame_seconds(op), valid, 0, 0);
  // An invalid lambda leaves every value as read.
  if (!valid) return;
  sound->SoundVarTag_Hel_X_process_user_settings(tag);
  point_count.target = sound->target.count;
  point_count.mix = lambda;
  // The blend passes through truncate_to_long, so a result past the LONG range saturates and NaN
  // gives 0.
  point_count.current = truncate_to_long(blend_whole_number(point_count.base, point_count.target, lambda));
  // For example, base 0, target 10 and lambda 0.25 give current 2.5.
  start_angle.blend(sound->target.start_angle, lambda);
  end_angle.blend(sound->target.end_angle, lambda);
  phase.blend(sound->target.phase, lambda);
  start_position.blend(sound->target.start_position, lambda);
  end_position.blend(sound->target.end_position, lambda);
  start_radius.blend(sound->target.start_radius, lambda);
  end_radius.blend(sound->target.end_radius, lambda);
  for (auto [pair, curve] : {std::pair{&density_curve, sound->target.density_curve},
                             std::pair{&radius_curve, sound->target.radius_curve},
                             std::pair{&percentage_curve, sound->target.percentage_curve}}) {
    // Only second and mix change: first stays the container's curve, and no curve is blended here.
    pair->second = curve;
    pair->mix = lambda;
  }
}

// current can be any LONG after a blend, so the sample count goes through clamp_item_count.
LONG Hel_X_EXPeriment::sample_count() const { return clamp_item_count(point_count.current); }
