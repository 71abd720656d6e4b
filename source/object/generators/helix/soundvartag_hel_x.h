// The helix generator's sound variation tag: the values towards which its
// sound drives the generator, kept under the generator's own parameter IDs.
#pragma once

#include "hostsdk/hs_splinedata.h"
#include "object/sound/tag/grav_tween.h"

// The tag's on switch.
inline constexpr LONG helix_tag_on_switch = 22400;

// One group of the generator's values, as the generator hands them to the
// tag. The curves are new copies that the take-over frees once stored.
struct SoundVarTag_Hel_X_modify_values {
  LONG count = 0;
  Real start_angle = 0;
  Real end_angle = 0;
  Real start_position = 0;
  Real end_position = 0;
  Real phase = 0;
  SplineData* density_curve = nullptr;
  Real start_radius = 0;
  Real end_radius = 0;
  SplineData* radius_curve = nullptr;
  SplineData* percentage_curve = nullptr;
};

class SoundVarTag_Hel_X : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the tag's container into the fields below and the four sound
  // settings into the evaluation settings; FALSE without a container.
  Bool SoundVarTag_Hel_X_process_user_settings(BaseTag* tag);
  // The take-over: the helix generator's own values of `group` (1 to 4)
  // into the tag's container, the curve copies freed once stored; what it
  // handed in values. FALSE when the tag sits on no object; TRUE, writing
  // nothing, on another kind of object or on a helix without node data.
  Bool tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_Hel_X_modify_values& values, LONG group);

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_helix); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_Hel_X_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }
  Bool variant_take_over(GeListNode* node, LONG group) override;

  Bool on = FALSE;
  // The target values; here the curves point into the tag's container and
  // are not owned.
  SoundVarTag_Hel_X_modify_values target;
};

// Allocator of the tag; null when memory runs out.
NodeData* Alloc_SoundVarTagM();  // 1028682
