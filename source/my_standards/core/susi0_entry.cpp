/*
 * Holds the module's process-wide state and answers host queries from it: InitOS binds the host
 * table, and version queries answer 0 until a non-null table is bound.
 */
#include "my_standards/core/susi0_entry.h"

#include <cstdint>
#include <new>

#include "my_standards/core/susi0_alloc.h"

HostOSTable* t_HostOS = nullptr;
LONG init_count = 0;
Filename* path_storage = nullptr;
GeResource resource;
HostCrashHandlerFn old_handler = nullptr;

LONG InitOS(void* table) {
  t_HostOS = static_cast<HostOSTable*>(table);
  return t_HostOS ? t_HostOS->version : 0;
}

String GeLoadString(LONG id) { return resource.LoadString(id); }

// An empty Filename while no folder has been stored.
Filename GeGetPluginPath() { return path_storage ? *path_storage : Filename(); }

void FreeResource() { resource.Free(); }

LONG GetHostVersionfromsplinectrl(LONG) { return t_HostOS ? t_HostOS->version : 0; }
