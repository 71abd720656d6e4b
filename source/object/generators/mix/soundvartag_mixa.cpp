/*
 * Ties the mixing generator's sound variation tag to its container. The on switch, the sound
 * settings, the mix value and the curve are read from it. The generator's own values are taken
 * over into it through svt_take_over, where store_mix_group writes them and a lambda then frees
 * the handed curve copy.
 */
#include "object/generators/mix/soundvartag_mixa.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_params.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"
#include "object/sound/tag/soundvartag_takeover.h"

Bool SoundVarTag_MixA::SoundVarTag_MixA_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  on = bc->GetBool(mix_tag_on_switch, FALSE);
  read_sound_settings(*bc);
  // An absent mix value falls back to mix_absent_value.
  mix = container_real(*bc, mix_value, mix_absent_value);
  curve = container_curve(bc, mix_curve);
  return TRUE;
}

namespace {

void store_mix_group(BaseContainer& bc, const SoundVarTag_MixA_modify_values& values, LONG group) {
  // Group 1 is the only group; any other group leaves the container untouched.
  if (group != 1) return;
  bc.SetLong(mix_unused_50040, values.count);
  svt_store_curve(bc, mix_curve, values.curve);
  bc.SetReal(mix_value, values.mix);
}

}  // namespace

Bool SoundVarTag_MixA::tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_MixA_modify_values& values,
                                                             LONG group) {
  return svt_take_over<MixSpline_EXPeriment>(
      node, MixSpline_EXPeriment::plugin_id, values, group, TRUE, &store_mix_group,
      [](SoundVarTag_MixA_modify_values& rec) { svt_free_curves(rec, &SoundVarTag_MixA_modify_values::curve); });
}

// The record is dropped on return; only the container writes remain.
Bool SoundVarTag_MixA::variant_take_over(GeListNode* node, LONG group) {
  SoundVarTag_MixA_modify_values values;
  return tag_load_varidaten_from_parentobject(node, values, group);
}

NodeData* Alloc_SoundVarTagB() { return numbered_sound_tag<SoundVarTag_MixA, plugin_ids::sound_tag_mixing>(); }
