// Driving dialogs as a user does: run a command, set gadgets, press buttons.
#pragma once

#include <vector>

#include "hostimpl/dialog_records.h"
#include "hostctl/registry.h"
#include "hostsdk/hs_dialog.h"

namespace hostctl {

// Runs the registered command `id` on doc; its answer, FALSE when there is no such command.
Bool ExecuteCommand(LONG id, BaseDocument* doc);
// The open dialog the module opened under plug-in `plugin_id`, or null.
GeDialog* FindOpenDialog(LONG plugin_id);
// The dialog last opened under plug-in `plugin_id`, also once closed (a modal
// dialog is closed when its command returns), while it exists; else null.
GeDialog* FindDialog(LONG plugin_id);
// Sets a number, combo box or checkbox as a user does (kept to the gadget's
// range), then tells the dialog: Command(id). FALSE without such a gadget.
Bool SetGadgetLong(GeDialog& dlg, LONG id, LONG value);
// Puts node into a link box, then Command(id).
Bool SetGadgetLink(GeDialog& dlg, LONG id, BaseList2D* node);
// Presses a button: Command(id).
Bool PressGadget(GeDialog& dlg, LONG id);

// What a user does in the next modal dialog: press a button, choose a menu
// entry, give a command of a layout the host loaded from a resource and does
// not build (Command(id) as it stands), or close it.
using hostimpl::ModalStepKind;
using hostimpl::ModalStep;
// The steps the next modal dialog plays, replacing any not played yet. A
// modal dialog with no script closes as soon as it has drawn.
void ScriptModal(std::vector<ModalStep> steps);
// Chooses the menu entry `id`: Command(id). FALSE when the menu has no such entry.
Bool ChooseMenu(GeDialog& dlg, LONG id);
// Drops the scripted steps, the record of loaded dialog resources and of the
// dialogs opened.
void ResetDialogScript();
// The IDs of the dialog resources loaded since the last reset, in order.
const std::vector<LONG>& LoadedDialogResources();

// The arguments of one GeDialog::Open call.
using hostimpl::DialogOpening;
// Every GeDialog::Open since the last reset, in order, whether it opened or not.
const std::vector<DialogOpening>& DialogOpenings();

}  // namespace hostctl
