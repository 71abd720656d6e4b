#include "object/module/gravitation_entry.h"

#include <cstdint>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_entry.h"
#include "object/module/gravitation_register.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag_readhelper.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

LONG SystemInit(void* table, void* module_path) {
  if (init_count++ != 0) return 1;
  const LONG version = InitOS(table);
  if (version < HOST_API_VERSION_MIN) return HOST_INIT_SYS_VERSION_REFUSED;
  if (!module_path) return -1;
  path_storage = new (std::nothrow, __LINE__, __FILE__) Filename();
  if (path_storage) *path_storage = *static_cast<const Filename*>(module_path);
  return 1;
}

LONG SystemEnd() {
  if (--init_count != 0) return 1;
  PluginEnd();
  FreeResource();
  delete path_storage;
  path_storage = nullptr;
  return 1;
}

}  // namespace

HOSTSDK_EXPORT LONG plugin_main(LONG action, void* p1, void* p2, void* p3) {
  switch (action) {
    case HOST_ACTION_INIT_SYS:
      return SystemInit(p1, p3);
    case HOST_ACTION_START:
      return PluginStart();
    case HOST_ACTION_END:
      return SystemEnd();
    case HOST_ACTION_QUERY:
      return 5;
    case HOST_ACTION_MESSAGE:
      return PluginMessage(static_cast<LONG>(reinterpret_cast<intptr_t>(p1)), p2) ? 1 : -1;
    default:
      return -1;
  }
}

Bool PluginStart() {
  // A repeated start must not chain the module to itself.
  if (t_HostOS && t_HostOS->CrashHandler != &SDKCrashHandler) {
    old_handler = t_HostOS->CrashHandler;
    t_HostOS->CrashHandler = &SDKCrashHandler;
  }
  return RegisterGravitation() != 0;
}

Bool PluginMessage(LONG id, void* data) {
  (void)data;
  switch (id) {
    case HOST_MSG_STARTACTIVITY:
      return TRUE;
    case HOST_MSG_INIT_RESOURCES:
      return resource.Init(GeGetPluginPath());
    default:
      return FALSE;
  }
}

void PluginEnd() {
  OnPluginEnd();
  // The host may unload the module after this: a crash report must not jump
  // into code that is gone, so the previous handler goes back if ours is
  // still the one in the table.
  if (t_HostOS && t_HostOS->CrashHandler == &SDKCrashHandler) {
    t_HostOS->CrashHandler = old_handler;
  }
}

void OnPluginEnd() {
  TSplineObjectHandlerList::free_pool();
  glob_Tmy_new_single_sound_liste_first_entfernen();
  soundvartag_read_helper.handle_end(1);
}

void SDKCrashHandler(char* info) {
  if (old_handler) old_handler(info);
}

