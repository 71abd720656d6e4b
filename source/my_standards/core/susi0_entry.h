// The module's side of the host's entry protocol, and its process-wide state.
#pragma once

#include "hostsdk/hs_os.h"
#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_string.h"

// System-init actions not yet balanced by end actions.
extern LONG init_count;
// The module's folder as the host handed it over at the first system init.
extern Filename* path_storage;
// The module's string table and dialog resources.
extern GeResource resource;
// The crash handler the host had before the module chained in.
extern HostCrashHandlerFn old_handler;

// The host's API version; the argument is not read.
LONG GetHostVersionfromsplinectrl(LONG unused);
