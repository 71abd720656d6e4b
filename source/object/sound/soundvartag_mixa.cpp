/*
 * Binds the mixing generator's sound variation tag to its container: reading fills on, mix and
 * curve from it, and loading asks the mixing generator carrying the tag for its values (kind 1)
 * and writes them back under the same IDs.
 */
#include "object/sound/soundvartag_mixa.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"

Bool SoundVarTag_MixA::SoundVarTag_MixA_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  on = bc->GetBool(mix_tag_on_switch, FALSE);
  mix = bc->GetReal(mix_value, mix_absent_value);
  curve = container_curve(bc, mix_curve);
  return TRUE;
}

Bool SoundVarTag_MixA::tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_MixA_modify_values& values) {
  auto* tag = static_cast<BaseTag*>(node);
  BaseObject* op = tag ? tag->GetObject() : nullptr;
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  // The type is checked before the node data is cast to the mixing generator.
  if (!op || !bc || op->GetType() != MixSpline_EXPeriment::plugin_id) return FALSE;
  auto* generator = static_cast<MixSpline_EXPeriment*>(op->GetNodeData());
  if (!generator) return FALSE;
  generator->call_fromtag_get_varidaten(op, values, 1);
  bc->SetReal(mix_value, values.mix);
  // Without a handed curve, the container keeps the curve it had before.
  if (values.curve) {
    bc->SetData(mix_curve, GeData(*values.curve));
    SplineData::Free(values.curve);
  }
  return TRUE;
}
