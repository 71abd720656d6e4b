// The tween generator object: allocation, messages, copying and the mapping
// of its timing feature.
#include "object/generators/tween/objtween.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_params.h"
#include "object/framework/gravitation_timingtable.h"
#include "object/generators/tween/objtween_ids.h"

namespace {

// Internal timing IDs beside the tween's description IDs.
constexpr TimingTranslation timing_table[] = {
    {timing_id_mode, tween_ids::timing_mode},
    {timing_id_start, tween_ids::timing_start},
    {timing_id_stop, tween_ids::timing_end},
    {timing_id_before, tween_ids::timing_before},
    {timing_id_after, tween_ids::timing_after},
    {timing_button_set_start, tween_ids::timing_set_start},
    {timing_button_set_stop, tween_ids::timing_set_end},
};

// The node is taken as a BaseList2D without a type check; a null node gives a null container, and
// every caller here tests for that.
BaseContainer* container_of(GeListNode* node) {
  auto* owner = static_cast<BaseList2D*>(node);
  return owner ? owner->GetDataInstance() : nullptr;
}

// Makes the tween's sound variation tag and opens it for editing.
void make_and_open_tag(GeListNode* node) {
  auto* op = static_cast<BaseObject*>(node);
  // A null node or a failed MakeTag leaves no tag, and then nothing is opened.
  BaseTag* tag = op ? op->MakeTag(ObjectTween_EXPeriment::sound_tag_id) : nullptr;
  if (tag) tag->Edit();
}

}  // namespace

// The extra placement arguments pass this source line and file to the allocator.
NodeData* ObjectTween_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) ObjectTween_EXPeriment; }

Bool ObjectTween_EXPeriment::Init(GeListNode* node) {
  // The framework part is set up first; the tween's defaults are then written over the same
  // container.
  Gravitation_::Init(node);
  // Because ask_curve_on_off_feature always answers TRUE and the object marker is passed, the
  // timing defaults (start 1, end 2) are written as well.
  ObjectTween_EXPeriment_InitContainer_help(container_of(node), init_marker_object, this);
  blend_value = 0.5;
  return TRUE;
}

void ObjectTween_EXPeriment::Free(GeListNode* node) { (void)node; }

Bool ObjectTween_EXPeriment::CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags,
                                    AliasTrans* trn) {
  // When dest is no tween, nothing is copied, not even the framework part, and the copy still
  // reports success.
  auto* copy = dynamic_cast<ObjectTween_EXPeriment*>(dest);
  if (!copy) return TRUE;
  Gravitation_::CopyTo(dest, snode, dnode, flags, trn);
  copy->pending_blend_on = pending_blend_on;
  copy->pending_blend_value = pending_blend_value;
  copy->pending_blend_discard = pending_blend_discard;
  // These pointers still point into the source's container until the copy reads its own settings.
  copy->own_curve = own_curve;
  copy->active_curve = active_curve;
  copy->sound_weight = sound_weight;
  copy->timing_mode_id = timing_mode_id;
  copy->timing_start = timing_start;
  copy->timing_end = timing_end;
  copy->before_start_id = before_start_id;
  copy->after_end_id = after_end_id;
  copy->blend_value = blend_value;
  return TRUE;
}

Bool ObjectTween_EXPeriment::GetDEnabling(GeListNode*, const DescID& id, const GeData&, DESCFLAGS_ENABLE,
                                          const BaseContainer*) {
  // Only the first level of the ID is compared, so every sub-ID of the mode or the make-tag button
  // is greyed out too.
  const LONG first = id[0].id;
  return first == tween_ids::mode || first == tween_ids::make_tag ? FALSE : TRUE;
}

Bool ObjectTween_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return ObjectTween_Message(node, type, data);
}

Bool ObjectTween_EXPeriment::ObjectTween_Message(GeListNode* node, LONG type, void* data) {
  switch (type) {
    case MSG_UPDATE:
      take_pending_blend(node);
      break;
    case MSG_DESCRIPTION_COMMAND:
      // Commands are handled only when the node's type is the tween generator.
      if (node && node->GetType() == plugin_id) handle_command(node, data);
      break;
    case MSG_DESCRIPTION_CHECKDRAGANDDROP:
      if (data) static_cast<DescriptionCheckDragAndDrop*>(data)->result = TRUE;
      break;
    default:
      break;
  }
  return TRUE;
}

void ObjectTween_EXPeriment::take_pending_blend(GeListNode* node) {
  BaseContainer* bc = container_of(node);
  // A container without a mode reads as mode_apply, so a pending value still applies there; any
  // other mode keeps the value pending.
  if (!bc || bc->GetLong(tween_ids::mode, tween_ids::mode_apply) != tween_ids::mode_apply) return;
  if (!pending_blend_on) return;
  // The flag is cleared before the value is used, so each hand-over acts once; a discard of 1
  // clears it without touching the blend. Example: pending 0.8 with discard 0 sets both
  // blend_value and 10600 to 0.8.
  pending_blend_on = 0;
  if (pending_blend_discard != 1) {
    blend_value = pending_blend_value;
    bc->SetReal(tween_ids::blend_value, pending_blend_value);
  }
  bc->SetLong(tween_ids::mode, tween_ids::mode_apply);
}

void ObjectTween_EXPeriment::handle_command(GeListNode* node, void* data) {
  // The description's button IDs are translated into the framework's internal timing buttons, so
  // its set-start and set-end code runs for them.
  switch (unwrap_id_MSG_DESCRIPTION_COMMAND(data)) {
    case tween_ids::timing_set_start:
      ON_curve_what_MSG_DESCRIPTION_COMMAND(0, 0, timing_button_set_start, node, data);
      break;
    case tween_ids::timing_set_end:
      ON_curve_what_MSG_DESCRIPTION_COMMAND(0, 0, timing_button_set_stop, node, data);
      break;
    case tween_ids::make_tag:
      make_and_open_tag(node);
      break;
    default:
      break;
  }
}

// The timing feature is always on; this makes Init write the timing defaults.
Bool ObjectTween_EXPeriment::ask_curve_on_off_feature(LONG) { return TRUE; }

LONG ObjectTween_EXPeriment::translate_dia_id_intern_to_resfile(LONG internal_id) {
  // Both directions use the same table of pairs; an ID missing from the table goes to
  // timing_description_id and timing_internal_id unchanged in meaning to this code.
  return timing_description_id(timing_table, internal_id);
}

LONG ObjectTween_EXPeriment::translate_dia_id_resfile_to_intern(LONG description_id) {
  return timing_internal_id(timing_table, description_id);
}

NodeData* Ttweenhelper::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Ttweenhelper; }

void Ttweenhelper::Free(GeListNode* node) { (void)node; }

// The blend waits until the copy is evaluated (take_pending_blend).
Bool ObjectTween_EXPeriment::accept_sweep_handover(LONG discard, Real blend) {
  // The value and the discard are stored before the flag is raised. While the flag is on,
  // evaluation already reads pending_blend_value in place of blend_value, before message 5 applies
  // it.
  pending_blend_discard = discard;
  pending_blend_value = blend;
  pending_blend_on = 1;
  return TRUE;
}
