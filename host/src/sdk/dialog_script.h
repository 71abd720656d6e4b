// Where the host finds the module's dialog resources and notes the dialogs
// opened, shared inside the host.
#pragma once

#include <utility>
#include <vector>

#include "hostimpl/dialog_records.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

namespace hostimpl {

// The folder of the module whose resource table was last read; the module's
// dialog resources lie in its res folder.
Filename& ModuleResourceFolder();
// Every GeDialog::Open since the last reset.
std::vector<hostimpl::DialogOpening>& Openings();
// The module's dialog resources loaded since the last reset.
std::vector<LONG>& LoadedDialogResourcesNow();
// The dialogs open, by plug-in ID; the dialog last opened under each plug-in
// ID, closed or not, while it exists; the steps scripted for modal dialogs.
std::vector<std::pair<LONG, GeDialog*>>& OpenDialogIds();
std::vector<std::pair<LONG, GeDialog*>>& LastOpenedDialogs();
std::vector<hostimpl::ModalStep>& ModalScriptNow();
// A user's press of gadget `id`, and a user's choice of menu entry `id`
// (FALSE when the menu lists no such entry), as a modal script plays them.
Bool PressGadget(GeDialog& dlg, LONG id);
Bool ChooseMenu(GeDialog& dlg, LONG id);

}  // namespace hostimpl
