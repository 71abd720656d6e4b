// Where the host finds the module's dialog resources and notes the dialogs
// opened, shared inside the host.
#pragma once

#include <vector>

#include "hostctl/dialogs.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

namespace hostctl::internal {

// The folder of the module whose resource table was last read; the module's
// dialog resources lie in its res folder.
Filename& ModuleResourceFolder();
// Every GeDialog::Open since the last reset.
std::vector<DialogOpening>& Openings();

}  // namespace hostctl::internal
