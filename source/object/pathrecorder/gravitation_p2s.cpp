#include "object/pathrecorder/gravitation_p2s.h"

#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_resource.h"

#include "my_standards/core/susi0_alloc.h"

namespace {
// The providers hold no state: built at load time, before the host's first call.
constinit Task_parms_4_objects_normal_obj normal_provider;
constinit Task_parms_4_objects_oldemitter_obj oldemitter_provider;
constinit Task_parms_4_objects_supersweep_obj supersweep_provider;
constinit Task_parms_4_objects_vorlix_obj vorlix_provider;
constinit Task_parms_4_objects_tidepart_obj tidepart_provider;
constinit Task_parms_4_objects_tidepart_obj_V14 tidepart_provider_v14;
}  // namespace

Task_parms_4_objects_normal_obj* const glob_Task_parms_4_objects_normal_obj = &normal_provider;
Task_parms_4_objects_oldemitter_obj* const glob_Task_parms_4_objects_oldemitter_obj = &oldemitter_provider;
Task_parms_4_objects_supersweep_obj* const glob_Task_parms_4_objects_supersweep_obj = &supersweep_provider;
Task_parms_4_objects_vorlix_obj* const glob_Task_parms_4_objects_vorlix_obj = &vorlix_provider;
Task_parms_4_objects_tidepart_obj* const glob_Task_parms_4_objects_tidepart_obj = &tidepart_provider;
Task_parms_4_objects_tidepart_obj_V14* const glob_Task_parms_4_objects_tidepart_obj_V14 = &tidepart_provider_v14;

Bool RegisterPathToSpline() {
  // The command object is the host's once handed over, even a null one.
  auto* command = new (std::nothrow, __LINE__, __FILE__) PathToSpline;
  return RegisterCommandPlugin(PathToSpline::plugin_id, GeLoadString(10009), 0, "p2sico1.tif", GeLoadString(10013),
                               command);
}

NodeData* TSceneHook_p2s_A::Alloc() { return new (std::nothrow, __LINE__, __FILE__) TSceneHook_p2s_A; }

NodeData* Restore_Object_Alloc() { return new (std::nothrow, __LINE__, __FILE__) Trestore4p2s; }
