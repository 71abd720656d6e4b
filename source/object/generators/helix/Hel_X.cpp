// The helix generator's node and its host callbacks.
#include "object/generators/helix/Hel_X.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/helix/Hel_X_ids.h"

namespace {

// The word Init hands to the defaults writer, which does not read it.
constexpr LONG four_char_marker = four_char_key('h', 'e', 'l', 'x');

}  // namespace

NodeData* Hel_X_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Hel_X_EXPeriment; }

Bool Hel_X_EXPeriment::Init(GeListNode* node) {
  // The base class is set up first; its answer is not read, and Init answers TRUE whatever happens
  // below.
  Gravitation_::Init(node);
  auto* op = static_cast<BaseList2D*>(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  // Defaults are written only when the node has a data container; the marker is passed but not
  // read by the defaults writer.
  if (bc) Hel_X_EXPeriment_InitContainer_help(bc, four_char_marker, this);
  return TRUE;
}

Bool Hel_X_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  // Anything other than a description command with a node and data passes through untouched.
  if (type != MSG_DESCRIPTION_COMMAND || !node || !data) return TRUE;
  const auto* command = static_cast<const DescriptionCommand*>(data);
  if (command->id[0].id != helix_make_sound_tag) return TRUE;
  // The tag is opened for editing only when it could be made.
  BaseTag* tag = static_cast<BaseObject*>(node)->MakeTag(plugin_ids::sound_tag_helix, nullptr);
  if (tag) tag->Edit();
  return TRUE;
}

SplineObject* Hel_X_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  // The scope is held until the return; when it cannot be entered, the host gets null and no
  // spline.
  const ContourScope scope(*this);
  if (!scope.entered()) return nullptr;
  // Output always comes from the live road, never from the older Hel_X_EXPeriment_GetContour.
  return finite_spline_or_empty(Hel_X_EXPeriment_GetContour_2(op, doc, lod, bt));
}
