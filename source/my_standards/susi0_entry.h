// The module's side of the host's entry protocol, and its process-wide state.
#pragma once

#include "hostsdk/hs_os.h"
#include "hostsdk/hs_resource.h"

// System-init actions not yet balanced by end actions.
extern LONG init_count;
// The module's folder as the host handed it over at the first system init.
extern Filename* path_storage;
// The module's string table and dialog resources.
extern GeResource resource;
// The crash handler the host had before the module chained in.
extern HostCrashHandlerFn old_handler;

Bool PluginStart();
Bool PluginMessage(LONG id, void* data);
void PluginEnd();
// Releases the module's process-wide state at the last end action.
void OnPluginEnd();
void SDKCrashHandler(char* info);
// The host's API version; the argument is not read.
LONG GetHostVersionfromsplinectrl(LONG unused);
