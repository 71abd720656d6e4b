// The record one press of the path-to-spline dialog works on, and the private
// object message the command uses to ask objects about themselves.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_vector.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/framework/plugin_ids.h"

class Task_parms_4_objects;

// Recording modes of the dialog's mode box.
enum : LONG {
  p2s_mode_source_only = 1,    // the source object alone
  p2s_mode_elements_only = 2,  // the source's elements; the source's own cells are invalid
  p2s_mode_all = 3,            // the source and its elements
};

// The sample count the dialog allows; a run keeps to it whatever the record says.
inline constexpr LONG p2s_max_samples = 10000;

struct T_P2S_parms {
  // --- Emitter capture: written by the sampling run and the scene hook ---
  LONG hook_done = 0;           // the hook captured during the last armed execution
  LONG captured_count = 0;      // particles the last capture stored
  Bool capture_allocated = FALSE;
  T_auto_bDelete_array<LVector> cap_off;  // entry 0: offset of the emitter's global matrix
  T_auto_bDelete_array<LVector> cap_v1;   // entry 0: its first axis
  T_auto_bDelete_array<LVector> cap_v2;
  T_auto_bDelete_array<LVector> cap_v3;
  T_auto_bDelete_array<LVector> cap_pos;  // per particle: position in the emitter's space
  T_auto_bDelete_array<LONG> cap_ip;      // per particle: its unique IP number
  // The first cap_sorted_count entries' indices ordered by IP (equal IPs by
  // index), written with each capture; a capture written otherwise leaves
  // cap_sorted_count different from captured_count, and lookups scan.
  T_auto_bDelete_array<LONG> cap_by_ip;
  LONG cap_sorted_count = -1;
  // The objects below the source in pre-order, made once per sample (the
  // sample's number in preorder_sample) by the object provider.
  T_auto_bDelete_array<BaseObject*> preorder;
  LONG preorder_count = 0;
  LONG preorder_sample = -1;
  LONG current_sample = 0;  // the sample the run is at

  // --- Dialog settings as read at the press ---
  Bool one_spline = FALSE;
  Bool add_growth = FALSE;
  BaseDocument* doc = nullptr;
  // What the source box holds (any node: an object, a tag...); `source` is
  // that node when it is an object, else null.
  BaseList2D* source_node = nullptr;
  BaseObject* source = nullptr;
  LONG start_frame = 0;
  LONG end_frame = 0;
  LONG sample_count = 0;
  LONG mode = p2s_mode_elements_only;
  BaseObject* reference = nullptr;
  LONG element_count = 0;  // element columns of the position table
  BaseObject* pattern_root = nullptr;
  BaseObject* pattern_spline = nullptr;
  BaseObject* pattern_unit = nullptr;
  Task_parms_4_objects* provider = nullptr;

  // Entries every capture array holds (they share one count).
  LONG cap_capacity() const { return cap_ip.count; }
  // Makes every capture array hold at least `count` entries (at least one),
  // keeping nothing of what they held. FALSE, with the arrays as they were,
  // when memory runs out.
  Bool grow_capture(LONG count);
  // Frees the capture arrays and the pre-order list.
  void free_capture();
  // Orders the captured entries by IP (cap_by_ip).
  void sort_capture();
  // The index of the captured entry of that IP, -1 when none has it.
  LONG find_captured(LONG ip) const;
};

// The node as an object; null for a null node or one of another kind (a link
// box takes tags and materials too).
inline BaseObject* p2s_object_of(BaseList2D* node) {
  return node && node->IsInstanceOf(HOST_BASE_OBJECT) ? static_cast<BaseObject*>(node) : nullptr;
}

// --- Private object message ---
inline constexpr LONG p2s_private_message = plugin_ids::path_to_spline_command;
inline constexpr LONG p2s_private_version = 1000;
enum : LONG {
  p2s_cmd_refuse = 4096,         // answer 4096: the object refuses to be recorded
  p2s_cmd_path_table = 8192,     // answer 8192: the object rebuilds itself from a path table
  p2s_cmd_accept_table = 12288,  // answer 12288: a new object accepts a path table
  p2s_cmd_reserve = 12304,       // data: LONG* sample count
  p2s_cmd_time = 12320,          // data: Real* seconds
  p2s_cmd_position = 12336,      // data: LVector* position
  p2s_cmd_done = 12543,          // data: LVector* the last row's position
};

struct T_private_objmsg {
  LONG id = p2s_private_message;
  LONG version = p2s_private_version;
  LONG command = 0;
  LONG answer = 0;
  void* data = nullptr;
};

// Sends `command` to op with `data`; the object's answer (0 when op is null or
// does not know the message).
LONG send_private_objmsg(BaseObject* op, LONG command, void* data = nullptr);
