#include "object/module/susi0_kindlists.h"

#include <algorithm>
#include <iterator>

#include "object/framework/gravitation.h"

namespace {

constexpr LONG kEndOfList = -1;

// Slot by slot both lists name the same generator, or the spline-generator
// list leaves the slot empty where the generator list holds a type.
constexpr LONG spline_generator_list[] = {
    1018442,  // concatenation object (never registered)
    0,        // grid generator: not a spline generator
    1018444,  // older growth-morph object (never registered)
    1029141,  // growth-morph object, first registration
    1029143,  // growth-morph object, second registration
    1028534,  // list object
    1018443,  // mixing object
    1028681,  // helix generator
    0,        // tween generator: not a spline generator
    0,        // empty
    1029025,  // bend generator
    1297623,  // test object (never registered)
    1029027,  // chaining generator
    1029028,  // branch generator
    kEndOfList,
};

constexpr LONG generator_list[] = {
    1018442, 1018163, 1018444, 1029141, 1029143, 1028534, 1018443,
    1028681, 1018162, 0,       1029025, 1297623, 1029027, 1029028, kEndOfList,
};

constexpr LONG fenwright_spline_types[] = {1018162, 1018440, 1018442, 1018443, 1018444, 1028681};

constexpr LONG schreck_spline_answer = 1;
constexpr LONG schreck_listed_answer = 0x74696873;
constexpr LONG schreck_other_answer = 0x7473696D;
constexpr LONG schreck_listed_types[] = {2, 4, 32, 34, 42, 58, 78, 84, 114, 124};

constexpr LONG private_message_version = 1000;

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

const LONG* get_is_tessavine_spline_plug_list(LONG, LONG) { return spline_generator_list; }
const LONG* get_is_tessavine_spline_plug_list_withsubsplin(LONG, LONG) { return spline_generator_list; }
const LONG* get_is_tessavine_plug_list_withsubsplin(LONG, LONG) { return generator_list; }

Bool check_is_tessavine_spline_plug(LONG type, LONG) { return in_list(type, spline_generator_list); }
Bool check_is_tessavine_spline_plug_with_splines_as_sub(LONG type, LONG) {
  return in_list(type, spline_generator_list);
}
Bool check_is_tessavine_plug(LONG type, LONG) { return in_list(type, generator_list); }

Bool FenwrightSplineobject(BaseObject* op) {
  return op && contains(fenwright_spline_types, op->GetType()) ? TRUE : FALSE;
}

Bool check_obj_is_fenwri_specialspline(BaseObject* op) {
  if (!op) return FALSE;
  Tprivate_message_record record{private_object_message, private_message_version, private_query_special_spline, 0};
  op->Message(private_object_message, &record);  // only the answer word tells
  return record.answer == private_query_special_spline ? TRUE : FALSE;
}

LONG schreckfunc(LONG type) {
  if (type == HOST_OBJECT_SPLINE || type == HOST_OBJECT_NULL) return schreck_spline_answer;
  return contains(schreck_listed_types, type) ? schreck_listed_answer : schreck_other_answer;
}
