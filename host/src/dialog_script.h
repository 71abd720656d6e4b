// Where the host finds the module's dialog resources, shared inside the host.
#pragma once

#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

namespace hostctl::internal {

// The folder of the module whose resource table was last read; the module's
// dialog resources lie in its res folder.
Filename& ModuleResourceFolder();

}  // namespace hostctl::internal
