// The helix generator's sound variation tag: the values towards which its
// sound drives the generator, kept under the generator's own parameter IDs.
#pragma once

#include "hostsdk/hs_splinedata.h"
#include "object/sound/grav_tween.h"

// The tag's on switch.
inline constexpr LONG helix_tag_on_switch = 22400;

// One group of the generator's values, as the generator hands them to the
// tag. The curves are new copies that the receiver frees.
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
  // Reads the tag's container into the fields below; FALSE without a container.
  Bool SoundVarTag_Hel_X_process_user_settings(BaseTag* tag);
  // Asks the helix generator that carries the tag for one group of its values
  // (kinds 1 to 4) and stores it in the tag's container; the handed curve
  // copies are freed once stored. FALSE when the tag sits on no helix
  // generator or has no container.
  Bool tag_load_varidaten_from_parentobject(GeListNode* node, SoundVarTag_Hel_X_modify_values& values, LONG kind);

  const SoundVarTag_variant* variant() const override { return sound_tag_variant(plugin_ids::sound_tag_helix); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_Hel_X_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }

  Bool on = FALSE;
  // The target values; here the curves point into the tag's container and
  // are not owned.
  SoundVarTag_Hel_X_modify_values target;
};
