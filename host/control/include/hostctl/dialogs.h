// Driving dialogs as a user does: run a command, set gadgets, press buttons.
#pragma once

#include <vector>

#include "hostctl/registry.h"
#include "hostsdk/hs_dialog.h"

namespace hostctl {

// Runs the registered command `id` on doc; its answer, FALSE when there is no such command.
Bool ExecuteCommand(LONG id, BaseDocument* doc);
// The open dialog the module opened under plug-in `plugin_id`, or null.
GeDialog* FindOpenDialog(LONG plugin_id);
// Sets a number, combo box or checkbox as a user does (kept to the gadget's
// range), then tells the dialog: Command(id). FALSE without such a gadget.
Bool SetGadgetLong(GeDialog& dlg, LONG id, LONG value);
// Puts node into a link box, then Command(id).
Bool SetGadgetLink(GeDialog& dlg, LONG id, BaseList2D* node);
// Presses a button: Command(id).
Bool PressGadget(GeDialog& dlg, LONG id);

// Queues a command a user gives the next modal dialog, in order.
void PushDialogCommand(LONG id);
// Drops the queued commands and the record of loaded dialog resources.
void ResetDialogScript();
// The IDs of the dialog resources loaded since the last reset, in order.
const std::vector<LONG>& LoadedDialogResources();

}  // namespace hostctl
