/*
 * Reads the helix tag's settings into target values, and pulls current values from the helix
 * generator the tag sits on. After the generator fills a group of values, store_group writes that
 * group back into the tag's container. A curve copy handed in through the values is stored and
 * then freed, so the values no longer own it.
 */
#include "object/sound/soundvartag_hel_x.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_ids.h"

namespace {

// Stores a handed curve copy under `id` and frees the copy; a null copy
// stores nothing.
void store_curve(BaseContainer& bc, LONG id, SplineData*& copy) {
  if (!copy) return;
  bc.SetData(id, GeData(*copy));
  SplineData::Free(copy);
}

// kind selects what is written: 1 is the count, angles, positions and phase, 2 is the density
// curve, 3 is the radii and radius curve, and 4 is the percentage curve. Any other kind writes
// nothing.
void store_group(BaseContainer& bc, SoundVarTag_Hel_X_modify_values& values, LONG kind) {
  switch (kind) {
    case 1:
      bc.SetLong(helix_point_count, values.count);
      bc.SetReal(helix_start_angle, values.start_angle);
      bc.SetReal(helix_end_angle, values.end_angle);
      bc.SetReal(helix_start_position, values.start_position);
      bc.SetReal(helix_end_position, values.end_position);
      bc.SetReal(helix_phase, values.phase);
      break;
    case 2:
      store_curve(bc, helix_density_curve, values.density_curve);
      break;
    case 3:
      bc.SetReal(helix_start_radius, values.start_radius);
      bc.SetReal(helix_end_radius, values.end_radius);
      store_curve(bc, helix_radius_curve, values.radius_curve);
      break;
    case 4:
      store_curve(bc, helix_percentage_curve, values.percentage_curve);
      break;
    default:
      break;
  }
}

}  // namespace

Bool SoundVarTag_Hel_X::SoundVarTag_Hel_X_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  on = bc->GetBool(helix_tag_on_switch, FALSE);
  target.count = bc->GetLong(helix_point_count, helix_base_point_count);
  target.start_angle = bc->GetReal(helix_start_angle, 0.0);
  target.end_angle = bc->GetReal(helix_end_angle, helix_absent_end_angle);
  target.start_position = bc->GetReal(helix_start_position, 0.0);
  target.end_position = bc->GetReal(helix_end_position, helix_absent_end_position);
  target.phase = bc->GetReal(helix_phase, 0.0);
  target.density_curve = container_curve(bc, helix_density_curve);
  target.start_radius = bc->GetReal(helix_start_radius, helix_absent_start_radius);
  // A missing end radius takes the start radius that was just read.
  target.end_radius = bc->GetReal(helix_end_radius, target.start_radius);
  target.radius_curve = container_curve(bc, helix_radius_curve);
  target.percentage_curve = container_curve(bc, helix_percentage_curve);
  return TRUE;
}

Bool SoundVarTag_Hel_X::tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_Hel_X_modify_values& values,
                                                              LONG kind) {
  // The node is assumed to be a tag. A null node makes both op and bc null, and the call then
  // answers FALSE.
  auto* tag = static_cast<BaseTag*>(node);
  BaseObject* op = tag ? tag->GetObject() : nullptr;
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  // The type is checked first because the node data below is cast to the helix generator. If the
  // check fails, or no generator is found, nothing is written to the container.
  if (!op || !bc || op->GetType() != Hel_X_EXPeriment::plugin_id) return FALSE;
  auto* generator = static_cast<Hel_X_EXPeriment*>(op->GetNodeData());
  if (!generator) return FALSE;
  generator->call_fromtag_get_varidaten(op, values, kind);
  store_group(*bc, values, kind);
  return TRUE;
}
