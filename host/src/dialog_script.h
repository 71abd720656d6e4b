// The commands scripted for modal dialogs, shared inside the host.
#pragma once

#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

namespace hostctl::internal {

// Takes the next scripted dialog command into id; false when none is left.
bool PopDialogCommand(LONG& id);
// The folder of the module whose resource table was last read; the module's
// dialog resources lie in its res folder.
Filename& ModuleResourceFolder();

}  // namespace hostctl::internal
