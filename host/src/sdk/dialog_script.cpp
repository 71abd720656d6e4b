// The dialog resources of the module and the record of dialogs opened.
#include <fstream>
#include <string>

#include "dialog_script.h"
#include "hostimpl/dialog_records.h"

namespace {

// Kept in a function-local static so it is built at first use; LoadedDialogResourcesNow gives the
// host this same list.
std::vector<LONG>& LoadedResources() {
  static std::vector<LONG> loaded;
  return loaded;
}

}  // namespace

namespace hostimpl {

std::vector<hostimpl::DialogOpening>& Openings() {
  static std::vector<hostimpl::DialogOpening> openings;
  return openings;
}

Filename& ModuleResourceFolder() {
  static Filename folder;
  return folder;
}

std::vector<LONG>& LoadedDialogResourcesNow() { return LoadedResources(); }

}  // namespace hostimpl

// Reads res/dialogs/<id>.dlg under the module's resource folder, e.g. id 1000 looks for 1000.dlg.
// Only a file that opens is noted, and each success appends the id again, so repeated loads show
// up as duplicates.
Bool GeDialog::LoadDialogResource(LONG id, void*, LONG) {
  const Filename file = hostimpl::ModuleResourceFolder() + Filename("res") + Filename("dialogs") +
                        Filename((std::to_string(id) + ".dlg").c_str());
  std::ifstream in(file.GetString().str());
  if (!in) return FALSE;
  LoadedResources().push_back(id);
  return TRUE;
}
