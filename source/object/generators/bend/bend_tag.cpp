// The bender tag: keeping its two positions in step, the update of its bend
// object, and its bubble help.
#include "hostsdk/hs_message.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/bend/bendtst.h"

namespace {

// The bend object the tag lies on; null when it lies on none or on another type.
BaseObject* bend_host(GeListNode* node) {
  // node is taken to be a tag; its host counts only when the host's type is the bend generator's
  // plugin id.
  BaseObject* op = node ? static_cast<BaseTag*>(node)->GetObject() : nullptr;
  return op && op->GetType() == ObjectBend_EXPeriment::plugin_id ? op : nullptr;
}

}  // namespace

// Absent entries read as their defaults: bender_default_position for the position and 0 for the
// rest. Brace initialisation assigns the six values in Tbender_settings' member order, so this
// list must follow that order.
Tbender_settings read_bender_settings(const BaseContainer& tag) {
  return {container_real(tag, BENDER_RELATIVE_POSITION, bender_default_position),
          container_real(tag, BENDER_TWIST, 0.0),
          container_real(tag, BENDER_RADIUS_BEFORE, 0.0),
          container_real(tag, BENDER_ANGLE_BEFORE, 0.0),
          container_real(tag, BENDER_RADIUS_AFTER, 0.0),
          container_real(tag, BENDER_ANGLE_AFTER, 0.0)};
}

Bool ObjectBend_EXPerimentBenderTag::Message(GeListNode* node, LONG type, void* data) {
  return tag_doMessage(node, type, data);
}

// Reacts only to a check-update that names a position. An edited relative position sets the
// absolute one (mode 1); an edited absolute one sets the relative one, clamped to [0, 1] (mode 2).
// Other ids, a null descid, or a host without ObjectBend_EXPeriment node data change nothing, and
// the result is always TRUE.
Bool ObjectBend_EXPerimentBenderTag::tag_doMessage(GeListNode* node, LONG type, void* data) {
  if (type != MSG_DESCRIPTION_CHECKUPDATE || !data) return TRUE;
  const auto* update = static_cast<const DescriptionCheckUpdate*>(data);
  const LONG id = update->descid ? (*update->descid)[0].id : 0;
  const LONG mode = id == BENDER_RELATIVE_POSITION ? 1 : id == BENDER_ABSOLUTE_POSITION ? 2 : 0;
  BaseObject* op = mode ? bend_host(node) : nullptr;
  auto* bend = op ? dynamic_cast<ObjectBend_EXPeriment*>(op->GetNodeData()) : nullptr;
  if (bend) ObjectBend_EXPeriment::tag_call_adjust_settings_A(static_cast<BaseTag*>(node)->GetDataInstance(),
                                                              op->GetDataInstance(), mode);
  return TRUE;
}

// Sends MSG_UPDATE to op only for a tag on a bend object, and always reports EXECUTIONRESULT_OK.
LONG ObjectBend_EXPerimentBenderTag::Execute(BaseTag* tag, BaseDocument*, BaseObject* op, BaseThread*, LONG,
                                             EXECUTIONFLAGS) {
  if (bend_host(tag) && op) op->Message(MSG_UPDATE);
  return EXECUTIONRESULT_OK;
}

void ObjectBend_EXPerimentBenderTag::GetBubbleHelp(GeListNode* node, String& help) { tag_doGetBubbleHelp(node, help); }

// On a bend object the relative position is shown times 100 as a percent; on another object type
// the number is replaced by "?". A non-empty label is appended after a space, and a tag on no
// object shows only the prefix.
void ObjectBend_EXPerimentBenderTag::tag_doGetBubbleHelp(GeListNode* node, String& help) {
  String text("Bend : Position:[ ");
  auto* tag = static_cast<BaseTag*>(node);
  BaseObject* op = tag ? tag->GetObject() : nullptr;
  if (op) {
    const BaseContainer* bc = tag->GetDataInstance();
    if (op->GetType() == ObjectBend_EXPeriment::plugin_id) {
      const Real u = bc ? container_real(*bc, BENDER_RELATIVE_POSITION, 0.0) : 0.0;
      text += RealToString(u * 100.0, -1, -1, FALSE);
      text += " %]";
    } else {
      text += "? %]";
    }
    const String label = bc ? bc->GetString(BENDER_LABEL) : String();
    if (label.Content()) {
      text += " ";
      text += label;
    }
  }
  help = text;
}
