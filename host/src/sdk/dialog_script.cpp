// The dialog resources of the module, the record of dialogs opened, and the
// reset of what tests scripted.
#include <fstream>
#include <string>

#include "dialog_script.h"
#include "hostctl/dialogs.h"

namespace {

std::vector<LONG>& LoadedResources() {
  static std::vector<LONG> loaded;
  return loaded;
}

}  // namespace

namespace hostctl {

namespace internal {

std::vector<DialogOpening>& Openings() {
  static std::vector<DialogOpening> openings;
  return openings;
}

}  // namespace internal

void ResetDialogScript() {
  ScriptModal({});
  LoadedResources().clear();
  internal::Openings().clear();
}

const std::vector<LONG>& LoadedDialogResources() { return LoadedResources(); }
const std::vector<DialogOpening>& DialogOpenings() { return internal::Openings(); }

namespace internal {

Filename& ModuleResourceFolder() {
  static Filename folder;
  return folder;
}

}  // namespace internal
}  // namespace hostctl

Bool GeDialog::LoadDialogResource(LONG id, void*, LONG) {
  const Filename file = hostctl::internal::ModuleResourceFolder() + Filename("res") + Filename("dialogs") +
                        Filename((std::to_string(id) + ".dlg").c_str());
  std::ifstream in(file.GetString().str());
  if (!in) return FALSE;
  LoadedResources().push_back(id);
  return TRUE;
}
