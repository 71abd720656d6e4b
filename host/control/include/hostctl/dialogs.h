// Driving dialogs as a user does: run a command, set gadgets, press buttons.
#pragma once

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

}  // namespace hostctl
