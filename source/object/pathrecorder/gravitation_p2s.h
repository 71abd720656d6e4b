// Path-to-spline command: its command object and dialog, the scene hook that
// captures emitter particles, and the hidden object that keeps the dialog's
// settings in the document.
#pragma once

#include "hostsdk/hs_dialog.h"
#include "hostsdk/hs_nodedata.h"
#include "object/framework/plugin_ids.h"
#include "object/pathrecorder/objpos_tab.h"
#include "object/pathrecorder/p2s_parms.h"
#include "object/pathrecorder/p2s_providers.h"

// Gadgets of the dialog.
enum : LONG {
  p2s_gadget_source = 4112,
  p2s_gadget_mode = 8208,
  p2s_gadget_first_frame = 12304,
  p2s_gadget_last_frame = 12320,
  p2s_gadget_count_button = 12336,
  p2s_gadget_sample_count = 12352,
  p2s_gadget_reference = 16416,
  p2s_gadget_create = 20528,
  p2s_gadget_close = 20544,
  p2s_gadget_store = 20560,
  p2s_gadget_pattern_root = 24592,
  p2s_gadget_pattern_spline = 24608,
  p2s_gadget_pattern_unit = 24624,
  p2s_gadget_one_spline = 10038,
  p2s_gadget_growth = 10048,
};

class T_P2S_MainDialog : public GeDialog {
 public:
  Bool CreateLayout() override;
  Bool InitValues() override;
  Bool Command(LONG id, const BaseContainer& msg) override;
  Bool Message(const BaseContainer& msg, BaseContainer& result) override;

  // Run steps of one press.
  LONG get_P2S_mode_and_init_mem_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab);
  LONG get_P2S_coordinates_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab);
  LONG get_P2S_after_coordinates_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab);
  LONG get_P2S_splineobjects_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab);
  Bool fill_T_P2S_parms_record_from_restoreobj(const BaseContainer& msg, T_P2S_parms& p, LONG gadget);

 private:
  void read_settings(T_P2S_parms& p);
  void create();
  void store_settings();
  LinkBoxGui* link_box(LONG gadget) const;

  LinkBoxGui* source_box = nullptr;
  LinkBoxGui* reference_box = nullptr;
  LinkBoxGui* pattern_root_box = nullptr;
  LinkBoxGui* pattern_spline_box = nullptr;
  LinkBoxGui* pattern_unit_box = nullptr;
};

class PathToSpline : public CommandData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_to_spline_command;
  Bool Execute(BaseDocument* doc) override;
  LONG GetState(BaseDocument* doc) override;
  Bool RestoreLayout(void* secret) override;
  T_P2S_MainDialog dialog;
};

// The one command object, from the host allocator; null when memory is short.
PathToSpline* make_p2s();
// Registers the path-to-spline command with the command object from
// make_p2s; answers the host's answer.
Bool RegisterPathToSpline();

// Captures a host emitter's matrix and particles after each execution of the
// document, while a sampling run has armed it.
class TSceneHook_p2s_A : public SceneHookData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_scene_hook;
  static NodeData* Alloc();

  Bool Message(GeListNode* node, LONG type, void* data) override;  // TRUE
  void FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc) override;
  void TSceneHook_p2s_A_FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc);

  LONG armed = 0;  // capture switched on
  LONG hook_mode = 0;
  BaseObject* hook_source = nullptr;
  T_P2S_parms* hook_parms = nullptr;
};

// Container IDs of the restore object.
enum : LONG {
  p2s_restore_source = 80400,
  p2s_restore_stamp = 80410,
  p2s_restore_mode = 80420,
  p2s_restore_first_frame = 80430,
  p2s_restore_last_frame = 80440,
  p2s_restore_sample_count = 80450,
  p2s_restore_one_spline = 80460,
  p2s_restore_growth = 80470,
  p2s_restore_reference = 80500,
  p2s_restore_pattern_root = 80600,
  p2s_restore_pattern_spline = 80700,
  p2s_restore_pattern_unit = 80800,
};

// Hidden object that keeps a copy of the dialog's settings in the document.
class Trestore4p2s : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::path_restore_object;
  // Writes the record's settings and a time stamp into op's container; 0.
  LONG dialog_2_object_fill(BaseObject* op, const T_P2S_parms& p, LONG unused);
  // Reads op's container into the record; TRUE.
  Bool object_2_dialog_fill(BaseObject* op, T_P2S_parms& p, LONG unused);
};
NodeData* Restore_Object_Alloc();

// "Day:  5 Hr: 14 Mn:  7" for the local time now.
String p2s_time_stamp();
