// The mixing generator's sound variation tag: the mix value and the curve
// towards which its sound drives the generator, kept under the generator's
// own parameter IDs.
#pragma once

#include "hostsdk/hs_splinedata.h"
#include "object/sound/grav_tween.h"

// The tag's on switch.
inline constexpr LONG mix_tag_on_switch = 530320;

// What the generator hands its tag: the mix value, the sample count and a new
// copy of the generator's curve, which the receiver frees.
struct SoundVarTag_MixA_modify_values {
  Real mix = 0;
  LONG count = 0;
  SplineData* curve = nullptr;
};

class SoundVarTag_MixA : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the tag's container into the fields below; FALSE without a container.
  Bool SoundVarTag_MixA_process_user_settings(BaseTag* tag);
  // Takes over the current mix value and curve of the mixing generator that
  // carries the tag into the tag's container; the handed curve copy is freed
  // once stored. FALSE when the tag sits on no mixing generator or has no
  // container.
  Bool tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_MixA_modify_values& values);

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_mixing); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_MixA_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }

  Bool on = FALSE;               // 530320
  Real mix = 0;                  // 50030
  SplineData* curve = nullptr;   // 50110, in the tag's container, never owned
};
