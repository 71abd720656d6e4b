// The tween generator's sound variation tag.
#pragma once

#include "object/sound/tag/grav_tween.h"

class SplineData;

// What the tween generator's tag hands the tween: its response curve (owned
// by the tag's container) and the tween's mode the take-over writes. In a
// take-over the tween fills it instead, the curve then a copy the tag frees.
struct SoundVarTag_ObjectTween_modify_values {
  SplineData* response_curve = nullptr;  // 10200
  LONG mode = 0;                         // 10100
};

// The tween generator's tag (1028517). The tween passes itself as op; the
// tag finds its own node as the tag on op that carries this data.
class SoundVarTag_ObjectTween : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the switch, the four sound settings and the response curve from
  // the tag's container.
  void SoundVarTag_ObjectTween_process_user_settings(BaseTag* tag);
  // The take-over: the generator's own values of `group` into the tag's
  // container, its curve copies freed once stored, what it handed in values.
  // FALSE when the tag sits on no object; TRUE, writing nothing, on another
  // kind of object or on a tween without node data.
  virtual Bool tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_ObjectTween_modify_values& values,
                                                    LONG group);
  Bool variant_take_over(GeListNode* node, LONG group) override;

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_tween); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_ObjectTween_process_user_settings(tag); }
  void variant_set_on_switch(Bool on) override { on_switch = on; }
  // Answers TRUE and changes nothing: the host stores the value.
  Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_SET& flags) override;
  // Reads the settings again and answers the switch; FALSE when the tag is
  // not on op.
  virtual Bool objcall_checkactive(BaseObject* op, long, long);
  // Reads the settings again and puts the response curve into the record's
  // first field (null when the tag is not on op). t is not read.
  virtual void objcall_get_tagsettings(BaseObject* op, double t, SoundVarTag_ObjectTween_modify_values& values, long);

  Bool on_switch = FALSE;                // 22400
  SplineData* response_curve = nullptr;  // 10200

 private:
  BaseTag* own_tag(BaseObject* op) const;
};

// Allocator of the tag; null when memory runs out.
NodeData* Alloc_SoundVarTagE();  // 1028517
