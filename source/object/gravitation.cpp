#include "gravitation.h"

#include "susi0_alloc.h"

namespace {

// The only node type that answers the special-spline query; start-up never
// registers it.
constexpr LONG special_spline_type = 1018440;

LONG node_plugin_type(const GeListNode* node) { return node ? node->GetType() : 0; }

}  // namespace

NodeData* Gravitation_::Alloc_fuer_SuperLoft() { return new (std::nothrow, __LINE__, __FILE__) Gravitation_; }

Bool Gravitation_::Message(GeListNode* node, LONG type, void* data) {
  if (type == private_object_message && data) {
    auto* record = static_cast<Tprivate_message_record*>(data);
    if (record->sub_command == private_query_special_spline && node_plugin_type(node) == special_spline_type) {
      record->answer = record->sub_command;
    }
  }
  return TRUE;
}
