// The host controls of dialogs: finding the dialogs the module opened,
// working their gadgets and menus as a user would, scripting modal dialogs,
// and running a registered command.
#include <algorithm>

#include "dialog_script.h"
#include "hostctl/dialogs.h"
#include "registry_store.h"

namespace hostctl {

Bool ExecuteCommand(LONG id, BaseDocument* doc) {
  const RegistryCall* call = hostimpl::registry_store::FindPluginCall(id);
  if (!call || call->function != RegistryFunction::kRegisterCommandPlugin || !call->command) return FALSE;
  return const_cast<CommandData*>(call->command)->Execute(doc);
}

GeDialog* FindDialog(LONG plugin_id) {
  for (const auto& [id, dlg] : hostimpl::LastOpenedDialogs()) {
    if (id == plugin_id) return dlg;
  }
  return nullptr;
}

GeDialog* FindOpenDialog(LONG plugin_id) {
  for (const auto& [id, dlg] : hostimpl::OpenDialogIds()) {
    if (id == plugin_id) return dlg;
  }
  return nullptr;
}

Bool SetGadgetLong(GeDialog& dlg, LONG id, LONG value) {
  DialogGadget* g = dlg.FindGadget(id);
  if (!g) return FALSE;
  g->value = std::clamp(value, g->min, g->max);
  return dlg.Command(id, BaseContainer());
}

Bool SetGadgetLink(GeDialog& dlg, LONG id, BaseList2D* node) {
  DialogGadget* g = dlg.FindGadget(id);
  if (!g || !g->link) return FALSE;
  g->link->SetLink(node);
  return dlg.Command(id, BaseContainer());
}

Bool PressGadget(GeDialog& dlg, LONG id) { return hostimpl::PressGadget(dlg, id); }

void ScriptModal(std::vector<ModalStep> steps) { hostimpl::ModalScriptNow() = std::move(steps); }

Bool ChooseMenu(GeDialog& dlg, LONG id) { return hostimpl::ChooseMenu(dlg, id); }

}  // namespace hostctl
