// The growth and morph objects' sound variation tag: one class, registered
// under two tag IDs.
#pragma once

#include "object/sound/tag/grav_tween.h"

class SplineData;
struct SoundVarTag_GroMoSplit_modify_values;  // grmosplt.h

// The two growth and morph tags share one class; the code its allocation
// stores tells them apart.
inline constexpr LONG gromo_variant_growth = 8755;
inline constexpr LONG gromo_variant_morph = 4386;
// The tag and generator IDs of a code; any code but the growth one is morph.
LONG gromo_tag_id_of(LONG variant_code);
LONG gromo_object_id_of(LONG variant_code);

// Growth and morph objects: the switch and the targets of the values the tag
// varies, refreshed from the tag's container right before every use.
class SoundVarTag_GroMoSplit : public SoundVarTag_EvalSoundPart {
 public:
  // Reads the on switch, the four sound settings (into the evaluation
  // settings) and the targets from the tag's container; a target that is
  // missing or no finite number reads 0, a missing curve null.
  void SoundVarTag_GroMoSplit_process_user_settings(BaseTag* tag);
  // The take-over: the generator's own values of `group` into the tag's
  // container, its curve copies freed once stored, what it handed in values.
  // FALSE when the tag sits on no object; TRUE, writing nothing, on another
  // kind of object (the growth tag's is 1029141, the
  // morph tag's 1029143); FALSE on an object of the right kind without node
  // data.
  Bool tag_load_varidaten_from_parentobject(GeListNode* tag, SoundVarTag_GroMoSplit_modify_values& values,
                                            LONG group);

  explicit SoundVarTag_GroMoSplit(LONG code = gromo_variant_morph) : variant_code(code) {}
  // The tag's own ID and its generator's, from the variant code.
  LONG get_correct_tagid() const { return gromo_tag_id_of(variant_code); }
  LONG get_correct_objid() const { return gromo_object_id_of(variant_code); }
  const SoundVarTag_variant* variant() const override { return sound_tag_variant(get_correct_tagid()); }
  void variant_process_user_settings(BaseTag* tag) override { SoundVarTag_GroMoSplit_process_user_settings(tag); }
  void variant_set_on_switch(Bool on_value) override { on = on_value; }
  Bool variant_take_over(GeListNode* node, LONG group) override;

  const LONG variant_code;  // set by the allocation, never changed

  Bool on = FALSE;
  Real target_growth_end = 0.0;
  Real target_growth_start = 0.0;
  SplineData* target_sequence_curve = nullptr;  // in the tag's container, never owned
};

// Allocators of the two tags; null when memory runs out.
NodeData* Alloc_SoundVarTagC_A();  // 1029142, the growth tag
NodeData* Alloc_SoundVarTagC_B();  // 1029144, the morph tag
