// The generator base class: descriptions, parameters, messages and the time
// buttons of the timing feature.
#include <algorithm>
#include <iterator>

#include <span>

#include "my_standards/scene/susi0_doctime.h"
#include "object/framework/gravitation.h"
#include "object/framework/plugin_table.h"
#include "hostsdk/hs_description.h"

namespace {

const Tplugin_row* row_of(const GeListNode* node) { return node ? plugin_row(node->GetType()) : nullptr; }

bool listed(std::span<const LONG> ids, LONG id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Answers the private query for special splines in the message's record.
void answer_private_query(const GeListNode* node, void* data) {
  if (!data) return;
  auto* record = static_cast<Tprivate_message_record*>(data);
  const Tplugin_row* row = row_of(node);
  if (record->sub_command == private_query_special_spline && row && row->answers_special_spline_query) {
    record->answer = record->sub_command;
  }
}

}  // namespace

Bool Gravitation_::GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC&) {
  // The mixing generator loads its description itself; the host still loads
  // the registered one afterwards, since the description is not marked loaded.
  const Tplugin_row* row = row_of(node);
  if (description && row && row->loads_own_description) description->LoadDescription(row->id);
  return TRUE;
}

// The host reads every parameter from the container.
Bool Gravitation_::GetDParameter(GeListNode*, const DescID&, GeData&, DESCFLAGS_GET&) { return TRUE; }

Bool Gravitation_::SetDParameter(GeListNode*, const DescID& id, const GeData&, DESCFLAGS_SET& flags) {
  if (listed(kept_parameter_ids, id[0].id)) flags |= DESCFLAGS_SET_PARAM_SET;
  return TRUE;
}

Bool Gravitation_::GetDEnabling(GeListNode* node, const DescID& id, const GeData&, DESCFLAGS_ENABLE,
                                const BaseContainer*) {
  const Tplugin_row* row = row_of(node);
  if (row && listed(row->greyed_parameters, id[0].id)) return FALSE;
  return TRUE;
}

Bool Gravitation_::Message(GeListNode* node, LONG type, void* data) {
  if (type == private_object_message) answer_private_query(node, data);
  const Tplugin_row* row = row_of(node);
  if (row && row->grid_core) return Obvious_Message(node, type, data);
  return TRUE;
}

LONG Gravitation_::ON_curve_what_MSG_DESCRIPTION_COMMAND(LONG flag, LONG, LONG command, GeListNode* node, void*) {
  if (flag != 0) return timing_button_answer;
  LONG target = -1;
  if (command == timing_button_set_start) target = translate_dia_id_intern_to_resfile(timing_id_start);
  if (command == timing_button_set_stop) target = translate_dia_id_intern_to_resfile(timing_id_stop);
  // A generator without a mapping has no time to set.
  auto* owner = static_cast<BaseList2D*>(node);
  BaseContainer* bc = owner ? owner->GetDataInstance() : nullptr;
  if (target == -1 || !bc) return timing_button_answer;
  bc->SetReal(target, doc_get_doctime_Real(GetRelevantDocument(node, TRUE), 1));
  return timing_button_answer;
}
