// Path-to-spline command: its command object and dialog, the scene hook that
// captures emitter particles, the hidden object that keeps the dialog's
// settings in the document, and the position providers per source kind.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "object/module/plugin_ids.h"

class T_P2S_MainDialog : public GeDialog {};

class PathToSpline : public CommandData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_to_spline_command;
  T_P2S_MainDialog dialog;
};

// Registers the path-to-spline command with a new command object; answers the host's answer.
Bool RegisterPathToSpline();

class TSceneHook_p2s_A : public SceneHookData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_scene_hook;
  static NodeData* Alloc();

  LONG armed = 0;  // capture switched on
};

// Hidden object; no data beyond its class.
class Trestore4p2s : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_restore_object;
};
NodeData* Restore_Object_Alloc();

// Position providers: where the recorded elements of one kind of source are.
// Stateless; one object of each exists from load time.
class Task_parms_4_objects {
 public:
  constexpr Task_parms_4_objects() = default;
  Task_parms_4_objects(const Task_parms_4_objects&) = delete;
  Task_parms_4_objects& operator=(const Task_parms_4_objects&) = delete;
  virtual ~Task_parms_4_objects() = default;
};
class Task_parms_4_objects_normal_obj : public Task_parms_4_objects {};       // objects and their sub-objects
class Task_parms_4_objects_oldemitter_obj : public Task_parms_4_objects {};   // old emitters
class Task_parms_4_objects_supersweep_obj : public Task_parms_4_objects {};   // sweep objects
class Task_parms_4_objects_vorlix_obj : public Task_parms_4_objects {};
class Task_parms_4_objects_tidepart_obj : public Task_parms_4_objects {};     // particles, older access
class Task_parms_4_objects_tidepart_obj_V14 : public Task_parms_4_objects {}; // particles, newer access

extern Task_parms_4_objects_normal_obj* const glob_Task_parms_4_objects_normal_obj;
extern Task_parms_4_objects_oldemitter_obj* const glob_Task_parms_4_objects_oldemitter_obj;
extern Task_parms_4_objects_supersweep_obj* const glob_Task_parms_4_objects_supersweep_obj;
extern Task_parms_4_objects_vorlix_obj* const glob_Task_parms_4_objects_vorlix_obj;
extern Task_parms_4_objects_tidepart_obj* const glob_Task_parms_4_objects_tidepart_obj;
extern Task_parms_4_objects_tidepart_obj_V14* const glob_Task_parms_4_objects_tidepart_obj_V14;
