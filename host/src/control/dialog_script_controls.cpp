// The host controls of the dialog record: what the module loaded and opened,
// and the reset of what tests scripted.
#include "dialog_script.h"
#include "hostctl/dialogs.h"

namespace hostctl {

void ResetDialogScript() {
  ScriptModal({});
  hostimpl::LoadedDialogResourcesNow().clear();
  hostimpl::Openings().clear();
}

const std::vector<LONG>& LoadedDialogResources() { return hostimpl::LoadedDialogResourcesNow(); }
const std::vector<DialogOpening>& DialogOpenings() { return hostimpl::Openings(); }

}  // namespace hostctl
