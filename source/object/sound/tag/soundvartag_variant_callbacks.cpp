// The host callbacks every registered sound variation tag answers through
// its variant record: Init, Message and the panel's two bitmap buttons.
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_params.h"
#include "object/sound/tag/grav_tween.h"

namespace {

constexpr LONG result_tooltip = 400720;
constexpr LONG wave_tooltip = 400730;

// A null node gives null; otherwise the node is treated as a BaseList2D to reach its container.
BaseContainer* container_of(GeListNode* node) {
  return node ? static_cast<BaseList2D*>(node)->GetDataInstance() : nullptr;
}

}  // namespace

Bool SoundVarTag_EvalSoundPart::Init(GeListNode* node) {
  const SoundVarTag_variant* v = variant();
  // Without a variant record the base tag's Init does all the work. With one, the three ID records
  // are set before the base Init runs.
  if (!v) return SoundVarTag::Init(node);
  set_resdata_A(v->ids_a);
  set_resdata_B(v->ids_b);
  set_resdata_C(v->ids_c);
  SoundVarTag::Init(node);
  BaseContainer* bc = container_of(node);
  // A node without a container still counts as initialised.
  if (!bc) return TRUE;
  const SoundVarTag_EvalSoundData_FilterSettings& filter = eval_settings.filter;
  bc->SetReal(ids_c.band_centre(), filter.band_centre);
  bc->SetReal(ids_c.band_below(), filter.band_width_below);
  bc->SetReal(ids_c.band_above(), filter.band_width_above);
  bc->SetReal(ids_c.filtered_share(), filter.filtered_share);
  // Of the four sound settings, only the first takes its value from eval_settings; the others
  // start at 0, 1 and 0.
  bc->SetReal(v->sound_settings[0], eval_settings.sound_setting_1);
  bc->SetReal(v->sound_settings[1], 0.0);
  bc->SetReal(v->sound_settings[2], 1.0);
  bc->SetReal(v->sound_settings[3], 0.0);
  // A variant without generator_defaults writes nothing more here.
  if (v->generator_defaults) v->generator_defaults(bc);
  // The on switch starts on, both in the tag's state and in its container.
  variant_set_on_switch(TRUE);
  bc->SetBool(v->on_switch, TRUE);
  return TRUE;
}

Bool SoundVarTag_EvalSoundPart::Message(GeListNode* node, LONG type, void* data) {
  const SoundVarTag_variant* v = variant();
  if (!v) return SoundVarTag::Message(node, type, data);
  auto* request = static_cast<DescriptionGetBitmap*>(data);
  // When the panel asks for the result button's bitmap, the user settings are processed before the
  // base Message handles the request.
  if (type == MSG_DESCRIPTION_GETBITMAP && request && request->id[0].id == v->result_button()) {
    variant_process_user_settings(static_cast<BaseTag*>(node));
  }
  const Bool answer = SoundVarTag::Message(node, type, data);
  // A nonzero handled_parameter returns the base answer and skips the variant handling; otherwise
  // the variant's answer replaces it.
  if (handled_parameter != 0) return answer;
  return handle_NonBase_Message(node, type, data);
}

Bool SoundVarTag_EvalSoundPart::handle_NonBase_Message(GeListNode* node, LONG type, void* data) {
  const SoundVarTag_variant* v = variant();
  if (!v) return TRUE;
  // Only a change of the on switch is mirrored into the tag state; a missing container reads as
  // off.
  if (type == MSG_DESCRIPTION_CHECKUPDATE && unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(data) == v->on_switch) {
    const BaseContainer* bc = container_of(node);
    variant_set_on_switch(bc ? bc->GetBool(v->on_switch, FALSE) : FALSE);
  } else if (type == MSG_DESCRIPTION_COMMAND) {
    // A group of 0 means the command's ID is not a take-over button.
    const LONG group = v->take_over_group(unwrap_id_MSG_DESCRIPTION_COMMAND(data));
    if (group != 0) variant_take_over(node, group);
  }
  return TRUE;
}

// A missing entry reads as 0.0 here, including the third setting, which Init writes as 1.0.
void SoundVarTag_EvalSoundPart::read_sound_settings(const BaseContainer& bc) {
  const SoundVarTag_variant* v = variant();
  if (!v) return;
  eval_settings.sound_setting_1 = container_real(bc, v->sound_settings[0], 0.0);
  eval_settings.level_0_value = container_real(bc, v->sound_settings[1], 0.0);
  eval_settings.level_1_value = container_real(bc, v->sound_settings[2], 0.0);
  eval_settings.sound_setting_4 = container_real(bc, v->sound_settings[3], 0.0);
}

Bool SoundVarTag_EvalSoundPart::GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) {
  const SoundVarTag_variant* v = variant();
  if (!v) return SoundVarTag::GetDDescription(node, description, flags);
  // Both bitmap buttons are described under the variant's tag ID, each with its own tooltip string
  // resource; the base description is not consulted.
  On_GetDDescription(node, description, flags, v->tag_id, v->result_button(), result_tooltip);
  On_GetDDescription_II(node, description, flags, v->tag_id, v->wave_button(), wave_tooltip);
  return TRUE;
}

Bool SoundVarTag_EvalSoundPart::GetDParameter(GeListNode* node, const DescID& id, GeData& data,
                                              DESCFLAGS_GET& flags) {
  const SoundVarTag_variant* v = variant();
  if (!v) return SoundVarTag::GetDParameter(node, id, data, flags);
  // Each button is answered with its own count from the variant record, and TRUE is returned
  // without deferring to the base.
  On_GetDParameter(node, id, data, flags, v->tag_id, v->result_button(), v->result_button_count);
  On_GetDParameter(node, id, data, flags, v->tag_id, v->wave_button(), v->wave_button_count);
  return TRUE;
}
