// The tween generator's sound variation tag: what the tween asks of it.
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "object/framework/gravitation_usercurve.h"
#include "object/sound/grav_tween.h"

namespace {

constexpr LONG tween_on_switch = 22400;
constexpr LONG tween_sound_settings[] = {20600, 20700, 20800, 20900};
constexpr LONG tween_response_curve = 10200;

}  // namespace

// Leaves the fields unchanged when the tag has no container.
void SoundVarTag_ObjectTween::SoundVarTag_ObjectTween_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return;
  on_switch = bc->GetBool(tween_on_switch, FALSE);
  for (int k = 0; k < 4; ++k) sound_settings[k] = bc->GetReal(tween_sound_settings[k], 0.0);
  response_curve = container_curve(bc, tween_response_curve);
}

// Finds the tag on op whose node data is this very object, so the object is enough to reach this
// instance's container; null for a null object or when no such tag is attached.
BaseTag* SoundVarTag_ObjectTween::own_tag(BaseObject* op) const {
  for (BaseTag* tag = op ? op->GetFirstTag() : nullptr; tag; tag = tag->GetNext()) {
    if (tag->GetNodeData() == this) return tag;
  }
  return nullptr;
}

// The settings are read afresh on each call, so the answer follows the container's current on
// switch. FALSE when op carries no tag of this object.
Bool SoundVarTag_ObjectTween::objcall_checkactive(BaseObject* op, long, long) {
  BaseTag* tag = own_tag(op);
  if (!tag) return FALSE;
  SoundVarTag_ObjectTween_process_user_settings(tag);
  return on_switch;
}

// Also refreshes the fields. The curve is null when no tag is found, and the time and the last
// argument are not used.
void SoundVarTag_ObjectTween::objcall_get_tagsettings(BaseObject* op, double,
                                                      SoundVarTag_ObjectTween_modify_values& values, long) {
  BaseTag* tag = own_tag(op);
  if (tag) SoundVarTag_ObjectTween_process_user_settings(tag);
  values.response_curve = tag ? response_curve : nullptr;
}
