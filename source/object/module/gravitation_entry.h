// The module's answers to the host's entry actions: system init and end,
// start with the registration of every plug-in, messages, and the release of
// the module's process-wide state at the end.
#pragma once

#include "hostsdk/hs_os.h"

Bool PluginStart();
Bool PluginMessage(LONG id, void* data);
void PluginEnd();
// Releases the module's process-wide state at the last end action.
void OnPluginEnd();
void SDKCrashHandler(char* info);
