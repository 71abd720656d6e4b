// The tween generator's sound variation tag: what the tween asks of it, and
// the take-over of the tween's own curve.
#include "object/generators/tween/soundvartag_tween.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "object/framework/gravitation_usercurve.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/objtween_ids.h"
#include "object/sound/tag/soundvartag_takeover.h"

namespace {

// The same ID appears in the variant row's definition as the tag's switch.
constexpr LONG tween_on_switch = 22400;
// This matches the tween's blend-curve ID, so a taken-over curve lands under the same number in
// the tag.
constexpr LONG tween_response_curve = 10200;

void store_tween_group(BaseContainer& bc, const SoundVarTag_ObjectTween_modify_values& values, LONG group) {
  // Only group 1 carries tween values; for any other group nothing is written.
  if (group != 1) return;
  bc.SetLong(tween_ids::mode, values.mode);
  svt_store_curve(bc, tween_response_curve, values.response_curve);
}

}  // namespace

void SoundVarTag_ObjectTween::SoundVarTag_ObjectTween_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return;
  // A container without the switch reads as off.
  on_switch = bc->GetBool(tween_on_switch, FALSE);
  read_sound_settings(*bc);
  response_curve = container_curve(bc, tween_response_curve);
}

BaseTag* SoundVarTag_ObjectTween::own_tag(BaseObject* op) const {
  // The tag is found by comparing each of op's tags' data with this object; a null op gives no
  // tag.
  for (BaseTag* tag = op ? op->GetFirstTag() : nullptr; tag; tag = tag->GetNext()) {
    if (tag->GetNodeData() == this) return tag;
  }
  return nullptr;
}

Bool SoundVarTag_ObjectTween::objcall_checkactive(BaseObject* op, long, long) {
  BaseTag* tag = own_tag(op);
  if (!tag) return FALSE;
  // The settings are read again on each call, so a change in the tag's container counts right
  // away.
  SoundVarTag_ObjectTween_process_user_settings(tag);
  return on_switch;
}

void SoundVarTag_ObjectTween::objcall_get_tagsettings(BaseObject* op, double,
                                                      SoundVarTag_ObjectTween_modify_values& values, long) {
  BaseTag* tag = own_tag(op);
  if (tag) SoundVarTag_ObjectTween_process_user_settings(tag);
  // A tag not on op hands over no curve, and the tween then keeps its own.
  values.response_curve = tag ? response_curve : nullptr;
}

Bool SoundVarTag_ObjectTween::tag_load_varidaten_from_parentobject(GeListNode* tag,
                                                                    SoundVarTag_ObjectTween_modify_values& values,
                                                                    LONG group) {
  using Values = SoundVarTag_ObjectTween_modify_values;
  // The free function releases the copied response curve once it is stored; store_tween_group does
  // the writing.
  return svt_take_over<ObjectTween_EXPeriment>(tag, ObjectTween_EXPeriment::plugin_id, values, group, TRUE,
                                               &store_tween_group,
                                               [](Values& rec) { svt_free_curves(rec, &Values::response_curve); });
}

Bool SoundVarTag_ObjectTween::variant_take_over(GeListNode* node, LONG group) {
  // Each take-over starts from a fresh, empty record.
  SoundVarTag_ObjectTween_modify_values values;
  return tag_load_varidaten_from_parentobject(node, values, group);
}

Bool SoundVarTag_ObjectTween::SetDParameter(GeListNode*, const DescID&, const GeData&, DESCFLAGS_SET&) {
  return TRUE;
}

// The tag class is created with its plugin number fixed by the template argument.
NodeData* Alloc_SoundVarTagE() { return numbered_sound_tag<SoundVarTag_ObjectTween, plugin_ids::sound_tag_tween>(); }
