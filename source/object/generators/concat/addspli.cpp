// The concatenation generator's node and its host callbacks.
#include "object/generators/concat/addspli.h"

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_emptyresult.h"

// Allocation does not throw, so a failed allocation is seen by the caller rather than raised.
NodeData* AddSpli_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) AddSpli_EXPeriment; }

Bool AddSpli_EXPeriment::Init(GeListNode* node) {
  // The base class is set up first; the answer is that of writing this generator's defaults.
  Gravitation_::Init(node);
  return AddSpli_EXPerimentConcatSpline_Init(node);
}

Bool AddSpli_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return AddSpli_EXPeriment_Message(node, type, data);
}

Bool AddSpli_EXPeriment::AddSpli_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  if (!node) return TRUE;
  if (type == MSG_DESCRIPTION_CHECKUPDATE) {
    // Whatever was stored, the evaluation builds pieces.
    if (BaseContainer* bc = static_cast<BaseList2D*>(node)->GetDataInstance()) bc->SetLong(concat_output_mode, 1);
    return TRUE;
  }
  // Only a description command that carries its data goes on; the button is matched by the first
  // level of its description ID.
  if (type != MSG_DESCRIPTION_COMMAND || !data) return TRUE;
  const auto* command = static_cast<const DescriptionCommand*>(data);
  if (command->id[0].id != concat_make_sound_tag) return TRUE;
  // The tag is opened for editing only when the host made one; the message answers TRUE either
  // way.
  BaseTag* tag = static_cast<BaseObject*>(node)->MakeTag(plugin_ids::sound_tag_1028516, nullptr);
  if (tag) tag->Edit();
  return TRUE;
}

SplineObject* AddSpli_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  const ContourScope scope(*this);
  if (!scope.entered()) return nullptr;
  // The container refresh must come before the sound blend, which moves the members the refresh
  // has just reset; the geometry reads them after both.
  ConcatSpline_process_user_settings(op);
  apply_sound_variation(op);
  return finite_spline_or_empty(ConcatSpline_GetContour_III(op, doc, lod, bt));
}
