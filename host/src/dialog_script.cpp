// Scripted users of modal dialogs and the dialog resources of the module.
#include <deque>
#include <fstream>
#include <string>

#include "dialog_script.h"
#include "hostctl/dialogs.h"

namespace {

// A first-in first-out queue of command IDs; RunModal consumes them from the front.
std::deque<LONG>& ScriptedCommands() {
  static std::deque<LONG> commands;
  return commands;
}

// IDs of dialog resources whose file was found, in load order, with repeats kept.
std::vector<LONG>& LoadedResources() {
  static std::vector<LONG> loaded;
  return loaded;
}

}  // namespace

namespace hostctl {

void PushDialogCommand(LONG id) { ScriptedCommands().push_back(id); }

// Clears both the queue and the record of loaded resources; the resource folder is left as it is.
void ResetDialogScript() {
  ScriptedCommands().clear();
  LoadedResources().clear();
}

const std::vector<LONG>& LoadedDialogResources() { return LoadedResources(); }

namespace internal {

bool PopDialogCommand(LONG& id) {
  auto& commands = ScriptedCommands();
  // On an empty queue, id is left unchanged.
  if (commands.empty()) return false;
  id = commands.front();
  commands.pop_front();
  return true;
}

Filename& ModuleResourceFolder() {
  static Filename folder;
  return folder;
}

}  // namespace internal
}  // namespace hostctl

Bool GeDialog::LoadDialogResource(LONG id, void*, LONG) {
  // The path is the folder, then res/dialogs/<id>.dlg; ID 1000 gives res/dialogs/1000.dlg under
  // the folder.
  const Filename file = hostctl::internal::ModuleResourceFolder() + Filename("res") + Filename("dialogs") +
                        Filename((std::to_string(id) + ".dlg").c_str());
  std::ifstream in(file.GetString().str());
  // Only whether the file opens is checked; its contents are never read.
  if (!in) return FALSE;
  LoadedResources().push_back(id);
  return TRUE;
}
