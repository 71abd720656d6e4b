/*
 * Ties the helix generator's sound variation tag to its container in both directions. The tag's
 * container is read into the target values the tag drives towards. The generator's own values of
 * one group are taken over into that container. The take-over runs through svt_take_over:
 * store_helix_group writes the group, and a lambda then releases the three curve copies the
 * generator handed in. variant_take_over is the virtual entry point and starts this with a fresh
 * record.
 */
#include "object/generators/helix/soundvartag_hel_x.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_params.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_ids.h"
#include "object/sound/tag/soundvartag_takeover.h"

namespace {

// Curves are written through svt_store_curve, and the record keeps its own copies, which the
// take-over frees afterwards. A group outside 1 to 4 leaves the container untouched.
void store_helix_group(BaseContainer& bc, const SoundVarTag_Hel_X_modify_values& values, LONG group) {
  switch (group) {
    case 1:
      bc.SetLong(helix_point_count, values.count);
      bc.SetReal(helix_start_angle, values.start_angle);
      bc.SetReal(helix_end_angle, values.end_angle);
      bc.SetReal(helix_start_position, values.start_position);
      bc.SetReal(helix_end_position, values.end_position);
      bc.SetReal(helix_phase, values.phase);
      break;
    case 2:
      svt_store_curve(bc, helix_density_curve, values.density_curve);
      break;
    case 3:
      bc.SetReal(helix_start_radius, values.start_radius);
      bc.SetReal(helix_end_radius, values.end_radius);
      svt_store_curve(bc, helix_radius_curve, values.radius_curve);
      break;
    case 4:
      svt_store_curve(bc, helix_percentage_curve, values.percentage_curve);
      break;
    default:
      break;
  }
}

}  // namespace

Bool SoundVarTag_Hel_X::SoundVarTag_Hel_X_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  // The on switch is read on every call, so a container without it turns the tag off.
  on = bc->GetBool(helix_tag_on_switch, FALSE);
  read_sound_settings(*bc);
  // A missing count falls back to the generator's base point count, not to zero.
  target.count = bc->GetLong(helix_point_count, helix_base_point_count);
  target.start_angle = container_real(*bc, helix_start_angle, 0.0);
  target.end_angle = container_real(*bc, helix_end_angle, helix_absent_end_angle);
  target.start_position = container_real(*bc, helix_start_position, 0.0);
  target.end_position = container_real(*bc, helix_end_position, helix_absent_end_position);
  target.phase = container_real(*bc, helix_phase, 0.0);
  target.density_curve = container_curve(bc, helix_density_curve);
  target.start_radius = container_real(*bc, helix_start_radius, helix_absent_start_radius);
  // An absent end radius falls back to the start radius read just above, so this line must come
  // after it. With only a start radius of 3 stored, both ends read 3 and the radius stays
  // constant.
  target.end_radius = container_real(*bc, helix_end_radius, target.start_radius);
  target.radius_curve = container_curve(bc, helix_radius_curve);
  target.percentage_curve = container_curve(bc, helix_percentage_curve);
  return TRUE;
}

Bool SoundVarTag_Hel_X::tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_Hel_X_modify_values& values,
                                                              LONG group) {
  using Values = SoundVarTag_Hel_X_modify_values;
  // The lambda names the three SplineData members, so svt_free_curves can release the generator's
  // copies once store_helix_group has written them into the container.
  return svt_take_over<Hel_X_EXPeriment>(node, Hel_X_EXPeriment::plugin_id, values, group, TRUE, &store_helix_group,
                                         [](Values& rec) {
                                           svt_free_curves(rec, &Values::density_curve, &Values::radius_curve,
                                                           &Values::percentage_curve);
                                         });
}

// The record is local and is dropped on return; only what the take-over wrote into the tag's
// container remains.
Bool SoundVarTag_Hel_X::variant_take_over(GeListNode* node, LONG group) {
  SoundVarTag_Hel_X_modify_values values;
  return tag_load_varidaten_from_parentobject(node, values, group);
}

// The same helix tag ID keys both this allocation and the variant lookup in variant(), so the two
// stay paired.
NodeData* Alloc_SoundVarTagM() { return numbered_sound_tag<SoundVarTag_Hel_X, plugin_ids::sound_tag_helix>(); }
