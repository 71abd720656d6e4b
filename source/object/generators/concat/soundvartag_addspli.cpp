/*
 * The generator's sound variation tag. Its container is seeded with the generator's defaults. Each
 * query first finds this tag on the given object by matching node data, then rereads the container
 * into on and target before answering. The reading shares read_concat_varied_settings with the
 * generator, so both use the same fallbacks and units.
 */
#include "object/generators/concat/soundvartag_addspli.h"

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/addspli_settings.h"
#include "my_standards/core/susi0_alloc.h"

Bool SoundVarTag_AddSpli::Init(GeListNode* node) {
  auto* tag = static_cast<BaseList2D*>(node);
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (bc) AddSpli_EXPeriment::AddSpli_EXPeriment_InitContainer_help(bc, 0);
  return TRUE;
}

Bool SoundVarTag_AddSpli::SoundVarTag_AddSpli_process_user_settings(BaseTag* tag) {
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  on = bc->GetBool(concat_tag_on_switch, FALSE);
  const Tconcat_varied_settings read = read_concat_varied_settings(*bc);
  target.point_count = read.point_count;
  target.joint_position = read.joint_position;
  target.twist_offset = read.twist_offset;
  target.extent = read.extent;
  return TRUE;
}

// The container is reread on every call, so the answer reflects the switch at the time of asking.
Bool SoundVarTag_AddSpli::objcall_checkactive(BaseObject* op, long, long) {
  BaseTag* tag = own_tag(op);
  if (!tag) return FALSE;
  SoundVarTag_AddSpli_process_user_settings(tag);
  return on;
}

void SoundVarTag_AddSpli::objcall_get_tagsettings(BaseObject* op, double, SoundVarTag_AddSpli_modify_values& values,
                                                  long) {
  BaseTag* tag = own_tag(op);
  if (!tag || !SoundVarTag_AddSpli_process_user_settings(tag)) return;
  values = target;
}

// Walks op's tags from the first and returns the one whose node data is this object; null without
// op or when none matches.
BaseTag* SoundVarTag_AddSpli::own_tag(BaseObject* op) const {
  for (BaseTag* tag = op ? op->GetFirstTag() : nullptr; tag; tag = tag->GetNext()) {
    if (tag->GetNodeData() == this) return tag;
  }
  return nullptr;
}

NodeData* Alloc_SoundVarTag_AddSpli() { return new (std::nothrow, __LINE__, __FILE__) SoundVarTag_AddSpli; }
