/*
 * Implements the glue object's node data. Messages about the link and the on switch start a
 * capture and recheck whether gluing may stay on. Each execution pass rereads the settings,
 * queries the linked selection, rebuilds the glued place from the captured coefficients and moves
 * the object there. The record in glue_record is the only state saved to file. Execution acts only
 * after at least one capture has been counted.
 */
#include "object/glue/glooer.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_message.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/math/susi0_geometry.h"
#include "my_standards/scene/susi0_params.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/glue/glue_placement.h"
#include "object/glue/glue_selection.h"

namespace {


// Writes through SetParameter as a LONG rather than into the container directly.
void set_glued(BaseObject* op, Bool on) { op->SetParameter(DescID(glue_param_on), GeData(static_cast<LONG>(on)), 0); }

}  // namespace

BaseList2D* glue_linked_target(BaseObject* op) {
  // A null object or a missing data container answers null, as does an empty link.
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  return bc ? bc->GetLink(glue_param_link, op->GetDocument()) : nullptr;
}

NodeData* Object_Glue_A_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Object_Glue_A_EXPeriment; }

Bool Object_Glue_A_EXPeriment::Init(GeListNode* node) {
  // Runtime fields reset to their declared defaults, and the capture record starts empty, so
  // nothing moves until a capture succeeds.
  glue_record.reset();
  dependence_ok = -1;
  glue_off = TRUE;
  position_blend = 1.0;
  direction_blend = 0.0;
  link_ok = -1;
  BaseContainer* bc = static_cast<BaseObject*>(node)->GetDataInstance();
  if (!bc) return TRUE;
  bc->SetBool(glue_param_on, TRUE);
  bc->SetBool(glue_param_on, FALSE);
  bc->SetReal(glue_param_position_blend, 1.0);
  bc->SetReal(glue_param_direction_blend, 0.0);
  return TRUE;
}

void Object_Glue_A_EXPeriment::Object_Glue_A_EXPeriment_process_user_settings(BaseObject* op) {
  const BaseContainer* bc = op->GetDataInstance();
  if (!bc) return;
  // A container lacking the switch counts as on, which clears glue_off.
  glue_off = bc->GetBool(glue_param_on, TRUE) ? FALSE : TRUE;
  position_blend = container_real(*bc, glue_param_position_blend, 1.0);
  direction_blend = container_real(*bc, glue_param_direction_blend, 0.0);
}

void Object_Glue_A_EXPeriment::Object_Glue_A_EXPeriment_check_input_linkexist(BaseObject* op, BaseDocument*, LONG) {
  // link_ok becomes 1 only when the link, as checked by check_glue_linkfeld_linkedlink, holds a
  // selection tag type; otherwise it becomes 0.
  link_ok = is_selection_tag_type(check_glue_linkfeld_linkedlink(glue_linked_target(op), 0)) ? 1 : 0;
}

// Gluing stays on only while the link holds a selection tag and the
// dependence rule holds.
void Object_Glue_A_EXPeriment::final_check(BaseObject* op) {
  // Both flags are refreshed before testing, so the result never rests on an earlier message.
  dependence_ok = check_Glue_Glue_dependence_ok(op, op->GetDocument(), 0, nullptr) ? 1 : 0;
  Object_Glue_A_EXPeriment_check_input_linkexist(op, op->GetDocument(), 0);
  if (dependence_ok == 1 && link_ok == 1) return;
  set_glued(op, TRUE);
  set_glued(op, FALSE);
}

void Object_Glue_A_EXPeriment::run_child_commands(BaseObject* op) {
  BaseDocument* doc = op->GetDocument();
  if (!doc) return;
  BaseObject* remembered = doc->GetActiveObject();
  // next is fetched before the commands run, so the walk carries on from the sibling taken
  // beforehand.
  for (BaseObject* child = op->GetDown(); child;) {
    BaseObject* next = child->GetNext();
    doc->SetActiveObject(child);
    CallCommand(glue_child_command_first);
    CallCommand(glue_child_command_second);
    child = next;
  }
  // The previously active object, which may be null, is restored after the last child.
  doc->SetActiveObject(remembered);
}

Bool Object_Glue_A_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return Object_Glue_A_EXPeriment_Message(node, type, data);
}

Bool Object_Glue_A_EXPeriment::Object_Glue_A_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  auto* op = static_cast<BaseObject*>(node);
  switch (type) {
    case MSG_DESCRIPTION_CHECKUPDATE: {
      const LONG id = unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(data);
      // Only the link and the switch matter. When the switch is now on, the capture runs first,
      // and final_check may then turn gluing off again.
      if (id != glue_param_link && id != glue_param_on) return TRUE;
      const BaseContainer* bc = op->GetDataInstance();
      if (id == glue_param_on && bc && bc->GetBool(glue_param_on)) Object_Glue_A_EXPeriment_Message_release_haken(node);
      final_check(op);
      return TRUE;
    }
    case MSG_DESCRIPTION_COMMAND:
      if (unwrap_id_MSG_DESCRIPTION_COMMAND(data) == glue_param_child_commands) run_child_commands(op);
      return TRUE;
    case MSG_DESCRIPTION_CHECKDRAGANDDROP: {
      auto* drop = static_cast<DescriptionCheckDragAndDrop*>(data);
      // A drop on the link answers whether the element passes the geometry check, and a null
      // element is refused. A drop on any other field only rechecks the state.
      if (unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(data) != glue_param_link) {
        final_check(op);
      } else if (drop) {
        auto* element = static_cast<BaseList2D*>(drop->element);
        drop->result = element ? Object_Glue_A_EXPeriment_check_inputgeometry(node, element, nullptr, 0) : FALSE;
      }
      return TRUE;
    }
    default:
      return TRUE;
  }
}

Bool Object_Glue_A_EXPeriment::CopyTo(NodeData*, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) { return TRUE; }

Bool Object_Glue_A_EXPeriment::AddToExecution(BaseObject* op, PriorityList* list) {
  // A null list is skipped, and the answer stays TRUE.
  if (list) list->Add(op, glue_execution_priority, 0);
  return TRUE;
}

LONG Object_Glue_A_EXPeriment::Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority,
                                       EXECUTIONFLAGS flags) {
  return Object_Glue_A_EXPeriment_Execute(op, doc, bt, priority, flags);
}

LONG Object_Glue_A_EXPeriment::Object_Glue_A_EXPeriment_Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt,
                                                                LONG, EXECUTIONFLAGS) {
  // Settings are read first so that glue_off reflects the current switch in this pass.
  Object_Glue_A_EXPeriment_process_user_settings(op);
  if (!gruen_kreuz(op) || glue_off) return EXECUTIONRESULT_OK;
  dependence_ok = check_Glue_Glue_dependence_ok(op, doc, 0, nullptr) ? 1 : 0;
  BaseList2D* target = glue_linked_target(op);
  // Without a counted capture or a link target, the object is left where it is.
  if (glue_record.capture_count <= 0 || !target) return EXECUTIONRESULT_OK;
  Hcheck_get_geometry_info query(glue_info_query);
  // Continues only when the link resolves to a selection the rebuild can use.
  if (!Object_Glue_A_EXPeriment_check_inputgeometry(op, target, &query, 0) || query.ok != 1 ||
      query.selection_kind != glue_selection_resolved) {
    return EXECUTIONRESULT_OK;
  }
  // A failed rebuild leaves the object unmoved for this pass.
  if (!Object_Glue_A_EXPeriment_resultat_A(op, doc, bt, &query, 0)) return EXECUTIONRESULT_OK;
  const LMatrix placed =
      glue_placement_matrix(query.centre, query.glued_position, position_blend, direction_blend, glue_record);
  // Finite inputs can still overflow together, in the matrix or in a point it
  // carries: the object then stays where it was.
  if (placement_keeps_points_finite(*op, placed)) op->SetMg(placed);
  return EXECUTIONRESULT_OK;
}

Bool Object_Glue_A_EXPeriment::Read(GeListNode*, HyperFile* hf, LONG level) { return glue_record.read(hf, level); }

// A null file answers FALSE without touching the record.
Bool Object_Glue_A_EXPeriment::Write(GeListNode*, HyperFile* hf) { return hf && glue_record.write(hf); }

Bool check_Glue_Glue_dependence_ok(BaseObject* op, BaseDocument*, LONG flag, void*) {
  if (flag != 0 || !op || op->GetType() != plugin_ids::glue_object) return TRUE;
  BaseList2D* target = glue_linked_target(op);
  // The cast to BaseTag below relies on this selection-tag check.
  if (!is_selection_tag_type(check_glue_linkfeld_linkedlink(target, 0))) return TRUE;
  BaseObject* host = static_cast<BaseTag*>(target)->GetObject();
  if (!host || !host->IsInstanceOf(HOST_OBJECT_POLYGON)) return TRUE;
  LONG has_parent = 0;
  // has_parent is filled by get_up_glue and not read afterwards.
  return get_up_glue(host, &has_parent, 1) ? FALSE : TRUE;
}
