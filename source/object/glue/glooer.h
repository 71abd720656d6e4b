// Glue object: keeps itself placed on a point, edge or polygon selection of
// another object. Switched on, it captures where it sits relative to the
// selected points; every execution pass then rebuilds that place from the
// points' current positions and moves and turns the object there.
#pragma once

#include "hostsdk/hs_execution.h"
#include "hostsdk/hs_nodedata.h"
#include "object/glue/glue_geometry.h"
#include "object/framework/plugin_ids.h"

// Parameters of the glue object.
enum : LONG {
  glue_param_link = 30100,             // the selection tag to follow
  glue_param_on = 30300,               // Bool: glued; switching it on captures
  glue_param_child_commands = 30400,   // button: two host commands on every child
  glue_param_position_blend = 30500,   // 0: the points' centre, 1: the glued place
  glue_param_direction_blend = 30600,  // 0: the captured orientation, 1: turned toward the glued place
};

// The object runs just ahead of the generators (5000).
inline constexpr LONG glue_execution_priority = 4999;
// The host commands the button runs on each child, in this order.
inline constexpr LONG glue_child_command_first = 1011985;
inline constexpr LONG glue_child_command_second = 1011983;

class Object_Glue_A_EXPeriment : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::glue_object;
  static NodeData* Alloc();

  Bool Init(GeListNode* node) override;
  Bool Message(GeListNode* node, LONG type, void* data) override;
  Bool Object_Glue_A_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  // Copies nothing of its own: a copy starts uncaptured and stays put until
  // gluing is switched on in it.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override;
  Bool AddToExecution(BaseObject* op, PriorityList* list) override;
  LONG Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority, EXECUTIONFLAGS flags) override;
  LONG Object_Glue_A_EXPeriment_Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority,
                                        EXECUTIONFLAGS flags);
  Bool Read(GeListNode* node, HyperFile* hf, LONG level) override;
  Bool Write(GeListNode* node, HyperFile* hf) override;

  // Resolves the link of node into a capture record (used points, source,
  // kind); a query record or a flag other than 0 is left as it is.
  LONG fill_Hcheck_get_geometry_info(GeListNode* node, Hcheck_get_geometry_info* info, LONG, LONG flag);
  // A capture record: the coefficients of node's place at each used point.
  // A result record: the glued position and the centre of the used points,
  // from the captured coefficients. Either sets `captured` to 1 when done.
  void pointssel_verarbeiten(GeListNode* node, Hcheck_get_geometry_info* info, LONG);

  const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& record() const { return glue_record; }

 private:
  friend LONG Object_Glue_A_EXPeriment_Message_release_haken(GeListNode* node);

  void Object_Glue_A_EXPeriment_process_user_settings(BaseObject* op);
  void Object_Glue_A_EXPeriment_check_input_linkexist(BaseObject* op, BaseDocument* doc, LONG);
  void final_check(BaseObject* op);
  void run_child_commands(BaseObject* op);
  Bool capture_coefficients(BaseObject* op, Hcheck_get_geometry_info& info);
  Bool rebuild_glued_place(Hcheck_get_geometry_info& info) const;

  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand glue_record;
  LONG dependence_ok = -1;  // the dependence rule at the last checked message
  Bool glue_off = TRUE;
  Real position_blend = 1.0;
  Real direction_blend = 0.0;
  LONG link_ok = -1;  // 1 while the link holds a selection tag
};

// What the object's link holds, as resolved in its document; null when empty.
BaseList2D* glue_linked_target(BaseObject* op);

// The capture, run when gluing is switched on: takes the object's place
// relative to the used points of its linked selection into its record and
// counts the capture. Nothing changes when any step fails. Answers 0.
LONG Object_Glue_A_EXPeriment_Message_release_haken(GeListNode* node);

// The result step of an execution pass: from a query record the link
// resolved, rebuilds the glued position and the points' centre into it.
// FALSE when they cannot be rebuilt from the current geometry (other used
// points than captured, two or fewer, or an index beyond the geometry).
Bool Object_Glue_A_EXPeriment_resultat_A(BaseObject* op, BaseDocument* doc, BaseThread*, Hcheck_get_geometry_info* info,
                                         LONG);

// FALSE when op is a glue object following a selection on a polygon object
// that lies under a switched-on glue object; TRUE otherwise, and for any
// flag other than 0.
Bool check_Glue_Glue_dependence_ok(BaseObject* op, BaseDocument* doc, LONG flag, void*);
