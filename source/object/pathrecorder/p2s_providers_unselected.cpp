// The providers the command does not select by source type: the stand-in
// that answers one recognisable number, and the selection object's, which
// keeps the defaults.
#include "object/pathrecorder/p2s_providers.h"

namespace {

// What the stand-in answers, easy to spot in a recorded table.
constexpr int stand_in_answer = 88888;

constinit Task_parms_4_objects_test stand_in_provider;
constinit Task_parms_4_objects_SelectionObject_obj selection_object_provider;

}  // namespace

Task_parms_4_objects_test* const glob_Task_parms_4_objects_test = &stand_in_provider;
Task_parms_4_objects_SelectionObject_obj* const glob_Task_parms_4_objects_SelectionObject_obj =
    &selection_object_provider;

int Task_parms_4_objects_test::tap4o_func_getobjpos2(T_P2S_parms&, LONG, double, int*, LVector*, LONG*) {
  return stand_in_answer;
}
int Task_parms_4_objects_test::tap4o_func_getobjname(T_P2S_parms&, LONG, String*, int*) { return stand_in_answer; }
int Task_parms_4_objects_test::tap4o_func_getobjask_3(T_P2S_parms&, LONG, LONG, void*) { return stand_in_answer; }
int Task_parms_4_objects_test::tap4o_func_getobjask_1(T_P2S_parms&, LONG, LONG, void*) { return stand_in_answer; }
int Task_parms_4_objects_test::tap4o_func_getobjask_0x44(T_P2S_parms&, LONG, LONG, void*) {
  return stand_in_answer;
}
int Task_parms_4_objects_test::tap4o_func_getobjcount(T_P2S_parms&, LONG, LONG, void*) { return stand_in_answer; }
