// The concatenation generator's sound variation tag: the values towards which
// its sound drives the generator, kept under the generator's own parameter
// IDs. Like the generator, the module never registers it.
#pragma once

#include "object/sound/tag/grav_tween.h"

// The tag's on switch.
inline constexpr LONG concat_tag_on_switch = 22400;

// The values generator and tag exchange, in units as the generator holds them.
struct SoundVarTag_AddSpli_modify_values {
  LONG point_count = 0;
  LONG joint_position = 0;  // 1/10000
  Real twist_offset = 0.0;  // radians
  Real extent = 0.0;        // 1/10000
};

class SoundVarTag_AddSpli : public SoundVarTag_EvalSoundPart {
 public:
  // The tag's container starts with the generator's defaults under the same IDs.
  Bool Init(GeListNode* node) override;
  // Reads the tag's container into the fields below; FALSE without a container.
  Bool SoundVarTag_AddSpli_process_user_settings(BaseTag* tag);
  // Reads the settings of this tag on op and answers its on switch; FALSE
  // when the tag is not on op.
  virtual Bool objcall_checkactive(BaseObject* op, long, long);
  // Reads the settings of this tag on op into `values` (unchanged when the
  // tag is not on op). The time is not read.
  virtual void objcall_get_tagsettings(BaseObject* op, double seconds, SoundVarTag_AddSpli_modify_values& values,
                                       long);

  Bool on = FALSE;
  SoundVarTag_AddSpli_modify_values target;

 private:
  BaseTag* own_tag(BaseObject* op) const;
};

// Allocator of the tag's node data; null when memory runs out.
NodeData* Alloc_SoundVarTag_AddSpli();
