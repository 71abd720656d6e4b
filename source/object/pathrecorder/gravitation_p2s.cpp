/*
 * Registers the path-to-spline command, whose Execute opens the dialog, and implements the two
 * helper plugins used around a run. The scene hook does nothing until a run sets armed, hook_mode,
 * hook_source and hook_parms. After that, each FreeSceneHook call copies an emitter's global
 * matrix, and the positions and IDs of its cache's children, into the capture arrays of the shared
 * parameter record. The restore object writes the record's settings into its container with
 * dialog_2_object_fill and reads them back with object_2_dialog_fill, so a stored setup can be
 * loaded into the dialog again.
 */
#include "object/pathrecorder/gravitation_p2s.h"

#include "hostsdk/hs_particle.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_scenehook.h"
#include "hostsdk/hs_system.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/text/susi0_format.h"

PathToSpline* make_p2s() { return new (std::nothrow, __LINE__, __FILE__) PathToSpline; }

Bool RegisterPathToSpline() {
  // The command object is the host's once handed over, even a null one.
  return RegisterCommandPlugin(PathToSpline::plugin_id, GeLoadString(10009), 0, "p2sico1.tif", GeLoadString(10013),
                               make_p2s());
}

Bool PathToSpline::Execute(BaseDocument*) {
  // The dialog is opened under the command's own plugin ID, as an asynchronous dialog, so Execute
  // returns at once.
  dialog.Open(DLG_TYPE_ASYNC, plugin_id, -1, -1, 500, 300);
  return TRUE;
}

// The command is offered as enabled whatever the document holds.
LONG PathToSpline::GetState(BaseDocument*) { return CMD_ENABLED; }

// The dialog is not restored with the host's layout.
Bool PathToSpline::RestoreLayout(void*) { return TRUE; }

// --- Scene hook ---

NodeData* TSceneHook_p2s_A::Alloc() { return new (std::nothrow, __LINE__, __FILE__) TSceneHook_p2s_A; }

Bool TSceneHook_p2s_A::Message(GeListNode*, LONG, void*) { return TRUE; }

// All the work is in TSceneHook_p2s_A_FreeSceneHook, and hook and doc are passed on unused.
void TSceneHook_p2s_A::FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc) {
  TSceneHook_p2s_A_FreeSceneHook(hook, doc);
}

void TSceneHook_p2s_A::TSceneHook_p2s_A_FreeSceneHook(BaseSceneHook*, BaseDocument*) {
  // The hook acts only when it is armed, in emitter mode, and has both a source and a record;
  // otherwise the record is left as it was, hook_done included.
  if (!armed || hook_mode != p2s_hook_mode_emitter || !hook_source || !hook_parms) return;
  if (hook_source->GetType() != HOST_OBJECT_EMITTER) return;
  T_P2S_parms& p = *hook_parms;
  // The run grows the arrays before it arms the hook; never empty, never exceeded.
  const LONG capacity = p.cap_capacity();
  // Slot 0 of each matrix array receives the emitter's matrix, so at least one slot is needed.
  if (!p.capture_allocated || capacity < 1) return;
  const LMatrix m = hook_source->GetMg();
  p.cap_off.data[0] = m.off;
  p.cap_v1.data[0] = m.v1;
  p.cap_v2.data[0] = m.v2;
  p.cap_v3.data[0] = m.v3;
  // Counts are reset before the cache is read. With no cache, the record shows zero captured
  // particles and an unsorted count of -1, and hook_done stays unset.
  p.captured_count = 0;
  p.cap_sorted_count = -1;
  BaseObject* root = hook_source->GetCache();
  if (!root) return;
  LONG i = 0;
  // Children of the cache are taken in order, one slot each, up to capacity: with capacity 100 and
  // 150 children, only the first 100 are stored and captured_count becomes 100. Each position is
  // the child's local matrix offset.
  for (BaseObject* child = root->GetDown(); child && i < capacity; child = child->GetNext(), ++i) {
    p.cap_pos.data[i] = child->GetMl().off;
    p.cap_ip.data[i] = child->GetUniqueIP();
  }
  p.captured_count = i;
  // Sorting comes after the count is set, so sort_capture sees only filled slots; hook_done then
  // marks a finished capture.
  p.sort_capture();
  p.hook_done = 1;
}

// --- Restore object ---

NodeData* Restore_Object_Alloc() { return new (std::nothrow, __LINE__, __FILE__) Trestore4p2s; }

// Only day, hour and minute are requested, and the other outputs are passed as null. Each field is
// padded by pretty_long to width 3 with spaces.
String p2s_time_stamp() {
  LONG day = 0, hour = 0, minute = 0;
  GeGetCurrentTime(nullptr, nullptr, &day, &hour, &minute, nullptr);
  return String("Day:") + pretty_long(day, 3, " ") + String(" Hr:") + pretty_long(hour, 3, " ") + String(" Mn:") +
         pretty_long(minute, 3, " ");
}

LONG Trestore4p2s::dialog_2_object_fill(BaseObject* op, const T_P2S_parms& p, LONG) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return 0;
  bc->SetString(p2s_restore_stamp, p2s_time_stamp());
  // The node linked in the source box is preferred over the object derived from it, so
  // object_2_dialog_fill can derive the object again from the same node.
  bc->SetLink(p2s_restore_source, p.source_node ? p.source_node : p.source);
  bc->SetLong(p2s_restore_mode, p.mode);
  bc->SetLong(p2s_restore_first_frame, p.start_frame);
  bc->SetLong(p2s_restore_last_frame, p.end_frame);
  bc->SetLong(p2s_restore_sample_count, p.sample_count);
  bc->SetBool(p2s_restore_one_spline, p.one_spline);
  bc->SetBool(p2s_restore_growth, p.add_growth);
  bc->SetLink(p2s_restore_reference, p.reference);
  bc->SetLink(p2s_restore_pattern_root, p.pattern_root);
  bc->SetLink(p2s_restore_pattern_spline, p.pattern_spline);
  bc->SetLink(p2s_restore_pattern_unit, p.pattern_unit);
  return 0;
}

// With no op or no container, the record is left unchanged and the answer is still TRUE. Links are
// resolved in op's own document, and the time stamp is not read back.
Bool Trestore4p2s::object_2_dialog_fill(BaseObject* op, T_P2S_parms& p, LONG) {
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  BaseDocument* doc = op->GetDocument();
  auto link = [&](LONG id) { return p2s_object_of(bc->GetLink(id, doc)); };
  p.source_node = bc->GetLink(p2s_restore_source, doc);
  p.source = p2s_object_of(p.source_node);
  p.reference = link(p2s_restore_reference);
  p.pattern_root = link(p2s_restore_pattern_root);
  p.pattern_spline = link(p2s_restore_pattern_spline);
  p.pattern_unit = link(p2s_restore_pattern_unit);
  p.mode = bc->GetLong(p2s_restore_mode);
  p.start_frame = bc->GetLong(p2s_restore_first_frame);
  p.end_frame = bc->GetLong(p2s_restore_last_frame);
  p.sample_count = bc->GetLong(p2s_restore_sample_count);
  p.one_spline = bc->GetBool(p2s_restore_one_spline);
  p.add_growth = bc->GetBool(p2s_restore_growth);
  return TRUE;
}
