// Puts the module's process-wide entry state and the host's table back to a
// freshly loaded module, on both ends of a test.
#pragma once

#include "hostctl/host.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"
#include "my_standards/susi0.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/module/gravitation_entry.h"
#include "object/sound/store/sndpatch2_save.h"
#include "object/sound/tag/soundvartag.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class ModuleStateGuard {
 public:
  ModuleStateGuard() { Reset(); }
  ~ModuleStateGuard() { Reset(); }
  ModuleStateGuard(const ModuleStateGuard&) = delete;
  ModuleStateGuard& operator=(const ModuleStateGuard&) = delete;

  static void Reset() {
    delete path_storage;
    path_storage = nullptr;
    init_count = 0;
    resource.Free();
    old_handler = nullptr;
    // A freshly loaded module has no spline pool yet: made on first use, it
    // would otherwise outlive the test that made it.
    TSplineObjectHandlerList::free_pool();
    // Nor a sound store, whose lists a saved sound tag starts.
    glob_Tmy_new_single_sound_liste_first_entfernen();
    Tmy_new_single_sound_liste_first_save_run = Tmy_new_single_sound_liste_first{};
    svt_document_times_messages = 0;
    // The host's registrations own the module's command objects: they go
    // while the host table is still bound, so their memory returns through it.
    hostctl::ClearRegistrations();
    hostctl::ClearRefusals();
    t_HostOS = nullptr;
    HostOS_punkt_Ge_pfeil_Alloc_enabled = 0;
    recursion_laeuft = 0;
    galnum = -1;
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    hostctl::OsTable()->CrashHandler = &hostctl::HostCrashHandler;
    hostctl::ClearAllocationFailures();
    hostctl::ClearCrashReports();
    lib_SplineControl = nullptr;
    lib_SplineControl_zwei = nullptr;
    lib_GePlaySnd_13016 = nullptr;
  }
};
