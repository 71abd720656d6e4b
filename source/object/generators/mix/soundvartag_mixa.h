// The mixing generator's sound variation tag: the mix value and the curve
// towards which its sound drives the generator, kept under the generator's
// own parameter IDs.
#pragma once

#include "hostsdk/hs_splinedata.h"
#include "object/sound/tag/grav_tween.h"

// The tag's on switch.
inline constexpr LONG mix_tag_on_switch = 530320;

// What the generator hands its tag: the mix value, the sample count and a new
// copy of the generator's curve, which the take-over frees once stored.
struct SoundVarTag_MixA_modify_values {
  Real mix = 0;
  LONG count = 0;
  SplineData* curve = nullptr;
};

class SoundVarTag_MixA : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the tag's container into the fields below and the four sound
  // settings into the evaluation settings; FALSE without a container.
  Bool SoundVarTag_MixA_process_user_settings(BaseTag* tag);
  // The take-over (group 1 only): the mixing generator's own mix value,
  // sample count and curve into the tag's container, the curve copy freed
  // once stored; what it handed in values. FALSE when the tag sits on no
  // object; TRUE, writing nothing, on another kind of object or on a mixing
  // generator without node data.
  Bool tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_MixA_modify_values& values, LONG group);

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_mixing); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_MixA_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }
  Bool variant_take_over(GeListNode* node, LONG group) override;

  Bool on = FALSE;               // 530320
  Real mix = 0;                  // 50030
  SplineData* curve = nullptr;   // 50110, in the tag's container, never owned
};

// Allocator of the tag; null when memory runs out.
NodeData* Alloc_SoundVarTagB();  // 1028515
