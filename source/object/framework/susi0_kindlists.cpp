/*
 * Answers which of the suite's generator types an object is by reading the module's plug-in table.
 * The list getters hand out the kind lists built there, the checks walk those lists up to their -1
 * end, and the Fenwright test reads the row's flag. The special-spline test instead asks the
 * object itself through a private message. schreckfunc maps a host type to the sweep generator's
 * initial input state from fixed values.
 */
#include "object/framework/susi0_kindlists.h"

#include <algorithm>
#include <iterator>

#include "object/framework/gravitation.h"
#include "object/framework/plugin_table.h"

namespace {

// The sweep generator's initial input states. The two markers are fixed
// four-byte values (ASCII letters when read as text) that stored input states
// hold, so they stay as they are.
constexpr LONG initial_state_spline = 1;
constexpr LONG initial_state_listed_type = 0x74696873;
constexpr LONG initial_state_other_type = 0x7473696D;
constexpr LONG initial_state_listed_types[] = {2, 4, 32, 34, 42, 58, 78, 84, 114, 124};

constexpr LONG private_message_version = 1000;

// Compares every slot before the -1 end, empty slots of 0 included; the list must carry that end
// or the walk runs past it.
Bool in_list(LONG type, const LONG* list) {
  for (const LONG* slot = list; *slot != kEndOfList; ++slot) {
    if (*slot == type) return TRUE;
  }
  return FALSE;
}

template <typename Set>
bool contains(const Set& set, LONG type) {
  return std::find(std::begin(set), std::end(set), type) != std::end(set);
}

}  // namespace

// The LONG arguments are ignored; until a table is installed each list holds only its -1 end, so
// every check gives FALSE.
const LONG* get_is_tessavine_spline_plug_list(LONG, LONG) { return kind_list_spline_generators(); }
const LONG* get_is_tessavine_spline_plug_list_withsubsplin(LONG, LONG) { return kind_list_spline_generators(); }
const LONG* get_is_tessavine_plug_list_withsubsplin(LONG, LONG) { return kind_list_generators(); }

Bool check_is_tessavine_spline_plug(LONG type, LONG) { return in_list(type, kind_list_spline_generators()); }
Bool check_is_tessavine_spline_plug_with_splines_as_sub(LONG type, LONG) {
  return in_list(type, kind_list_spline_generators());
}
Bool check_is_tessavine_plug(LONG type, LONG) { return in_list(type, kind_list_generators()); }

Bool FenwrightSplineobject(BaseObject* op) {
  const Tplugin_row* row = op ? plugin_row(op->GetType()) : nullptr;
  return row && row->fenwright_spline ? TRUE : FALSE;
}

Bool check_obj_is_fenwri_specialspline(BaseObject* op) {
  if (!op) return FALSE;
  // The answer word starts at 0, so an object that does not handle the query leaves it unchanged
  // and the test gives FALSE.
  Tprivate_message_record record{private_object_message, private_message_version, private_query_special_spline, 0};
  op->Message(private_object_message, &record);  // only the answer word tells
  return record.answer == private_query_special_spline ? TRUE : FALSE;
}

LONG schreckfunc(LONG type) {
  if (type == HOST_OBJECT_SPLINE || type == HOST_OBJECT_NULL) return initial_state_spline;
  return contains(initial_state_listed_types, type) ? initial_state_listed_type : initial_state_other_type;
}
