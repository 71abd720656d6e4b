// The growth-morph object: allocation, messages and its timing feature.
#include "object/generators/growmorph/grmosplt.h"

#include <iterator>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_params.h"
#include "object/framework/gravitation_timingtable.h"
#include "object/generators/growmorph/grmosplt_ids.h"

namespace {

// The marker is stored only when allocation succeeds; get_correct_tagid later picks the sound tag
// from it.
NodeData* alloc_with_marker(LONG marker) {
  auto* node = new (std::nothrow, __LINE__, __FILE__) GroMo_EXPerimentSplit;
  if (node) node->variant_marker = marker;
  return node;
}

// Internal timing IDs beside the object's description IDs.
constexpr TimingTranslation timing_table[] = {
    {timing_id_mode, gromo_ids::timing_mode},
    {timing_id_start, gromo_ids::timing_start},
    {timing_id_stop, gromo_ids::timing_stop},
    {timing_id_before, gromo_ids::timing_before},
    {timing_id_after, gromo_ids::timing_after},
    {timing_button_set_start, gromo_ids::timing_set_start},
    {timing_button_set_stop, gromo_ids::timing_set_stop},
};

// Makes the object's sound variation tag and opens it for editing.
void make_and_open_tag(GeListNode* node, LONG tag_type) {
  // Nothing is opened without op or when the tag cannot be made.
  auto* op = static_cast<BaseObject*>(node);
  BaseTag* tag = op ? op->MakeTag(tag_type) : nullptr;
  if (tag) tag->Edit();
}

}  // namespace

NodeData* GroMo_EXPerimentSplit::Alloc_Gro() { return alloc_with_marker(marker_gro); }

NodeData* GroMo_EXPerimentSplit::Alloc_Moo() { return alloc_with_marker(marker_moo); }

// The base Init runs before the defaults are written. The density switch is set after them, so it
// ends FALSE whatever the helper wrote. Without a container the object still reports success.
Bool GroMo_EXPerimentSplit::Init(GeListNode* node) {
  Gravitation_::Init(node);
  auto* owner = static_cast<BaseList2D*>(node);
  BaseContainer* bc = owner ? owner->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  GroMo_EXPerimentSplit_InitContainer_help(bc, init_marker_object, this);
  bc->SetBool(gromo_ids::density_on, FALSE);
  return TRUE;
}

Bool GroMo_EXPerimentSplit::Message(GeListNode* node, LONG type, void* data) {
  return GroMo_EXPerimentSplit_Message(node, type, data);
}

Bool GroMo_EXPerimentSplit::GroMo_EXPerimentSplit_Message(GeListNode* node, LONG type, void* data) {
  // Only description commands are acted on; every message, handled or not, answers TRUE.
  if (type != MSG_DESCRIPTION_COMMAND) return TRUE;
  switch (unwrap_id_MSG_DESCRIPTION_COMMAND(data)) {
    case gromo_ids::timing_set_start:
      // The two timing buttons pass their internal button IDs, which timing_table maps to these
      // description IDs.
      ON_curve_what_MSG_DESCRIPTION_COMMAND(0, 0, timing_button_set_start, node, data);
      break;
    case gromo_ids::timing_set_stop:
      ON_curve_what_MSG_DESCRIPTION_COMMAND(0, 0, timing_button_set_stop, node, data);
      break;
    // Both make-tag buttons make the same tag type, the one chosen by the object's marker.
    case gromo_ids::make_tag_a:
    case gromo_ids::make_tag_b:
      make_and_open_tag(node, get_correct_tagid());
      break;
    default:
      break;
  }
  return TRUE;
}

Bool GroMo_EXPerimentSplit::ask_curve_on_off_feature(LONG) { return TRUE; }

// Both translations go through timing_table, so an ID must be listed there to translate in either
// direction.
LONG GroMo_EXPerimentSplit::translate_dia_id_intern_to_resfile(LONG internal_id) {
  return timing_description_id(timing_table, internal_id);
}

LONG GroMo_EXPerimentSplit::translate_dia_id_resfile_to_intern(LONG description_id) {
  return timing_internal_id(timing_table, description_id);
}

// Any marker other than marker_gro gives the morph tag.
LONG GroMo_EXPerimentSplit::get_correct_tagid() const {
  return variant_marker == marker_gro ? plugin_ids::sound_tag_growth : plugin_ids::sound_tag_morph;
}

// Only direct children are changed, walking from GetDown along GetNext. The count of children
// visited is returned, 0 without op or children. The document argument is not read.
LONG GroMo_EXPerimentSplit::SetEditorMode_forallsubs(BaseObject* op, BaseDocument*, int mode) {
  LONG count = 0;
  for (BaseObject* child = op ? op->GetDown() : nullptr; child; child = child->GetNext(), ++count) {
    child->SetEditorMode(mode);
  }
  return count;
}

// The same walk as above, setting the render mode instead.
LONG GroMo_EXPerimentSplit::SetRenderMode_forallsubs(BaseObject* op, BaseDocument*, int mode) {
  LONG count = 0;
  for (BaseObject* child = op ? op->GetDown() : nullptr; child; child = child->GetNext(), ++count) {
    child->SetRenderMode(mode);
  }
  return count;
}
