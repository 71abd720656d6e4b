// The host's parameter panel as the controls drive it.
#include <algorithm>
#include <new>

#include "hostctl/description.h"
#include "hostctl/registry.h"
#include "scene_internal.h"

namespace hostctl {

// A null node gives an empty result. The plugin's description counts only when GetDDescription
// returns true and also sets DESCFLAGS_DESC_LOADED; otherwise the host's own description for the
// node's type is loaded.
ShownDescription ShowDescription(BaseList2D* node) {
  ShownDescription shown;
  if (!node) return shown;
  PluginBinding* binding = HostNodeAccess::Plugin(*node);
  Description description;
  DESCFLAGS_DESC flags = DESCFLAGS_0;
  shown.loaded_by_plugin =
      binding && binding->GetDDescription(node, &description, flags) && (flags & DESCFLAGS_DESC_LOADED);
  if (!shown.loaded_by_plugin) {
    // Resetting drops whatever the plugin filled in before it declined.
    description = Description();
    description.LoadDescription(node->GetType());
  }
  const BaseContainer* bc = node->GetDataInstance();
  for (LONG i = 0; i < description.GetParameterCount(); ++i) {
    const LONG id = description.GetParameterId(i);
    const GeData value = bc ? bc->GetData(id) : GeData();
    // The value comes from the node's container, or is an empty GeData where there is none;
    // without a binding every parameter counts as enabled.
    const bool enabled = !binding || binding->GetDEnabling(node, DescID(id), value, DESCFLAGS_0, nullptr);
    shown.parameters.push_back({id, enabled});
  }
  return shown;
}

Bool PressButton(GeListNode* node, LONG id) {
  if (!node) return FALSE;
  DescriptionCommand command;
  command.id = DescID(id);
  return node->Message(MSG_DESCRIPTION_COMMAND, &command);
}

Bool CheckDrop(GeListNode* node, LONG id, GeListNode* element) {
  if (!node) return FALSE;
  DescriptionCheckDragAndDrop drop;
  drop.id = DescID(id);
  drop.element = element;
  // The answer is what the handler left in drop.result; the return of Message is not used.
  node->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, &drop);
  return drop.result;
}

Bool UserSetParameter(BaseList2D* node, LONG id, const GeData& value) {
  if (!node) return FALSE;
  const DescID descid(id);
  // Acts like a user edit: the store comes first, then CHECKUPDATE and EDIT_DONE in that order,
  // sent even when the store fails; the result is only whether SetParameter stored the value.
  const Bool stored = node->SetParameter(descid, value, DESCFLAGS_0);
  DescriptionCheckUpdate update;
  update.doc = node->GetDocument();
  update.node = node;
  update.descid = &descid;
  node->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
  node->Message(MSG_DESCRIPTION_EDIT_DONE, nullptr);
  return stored;
}

BaseBitmap* RequestButtonBitmap(GeListNode* node, LONG id) {
  if (!node) return nullptr;
  DescriptionGetBitmap request;
  request.id = DescID(id);
  node->Message(MSG_DESCRIPTION_GETBITMAP, &request);
  return request.bmp;
}

}  // namespace hostctl
