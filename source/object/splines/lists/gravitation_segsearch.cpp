/*
 * Keeps the state of one segment search. lauf_durch numbers the segments, and put_forsrch_minmax
 * records the smallest index only until numbering starts. put_baseobject_result appends records at
 * the chain's end, in the order found. The destructor frees those records.
 */
#include "object/splines/lists/gravitation_segsearch.h"

#include <new>

#include "my_standards/core/susi0_alloc.h"

TGetSegSpliHdl_info::~TGetSegSpliHdl_info() { results = erase_Tmy_BaseObject_list_rec(results); }

void TGetSegSpliHdl_info::lauf_durch(LONG) {
  walked = TRUE;
  // Segment numbers start at 1: 0 is what get_curr_createsegnum answers before any walk.
  if (createsegnum == -1) {
    // The first walk only moves from -1 to 1; later walks pass the counter to take_serial.
    createsegnum = 1;
  } else {
    take_serial(createsegnum);
  }
}

LONG TGetSegSpliHdl_info::get_curr_createsegnum(LONG) const { return walked ? createsegnum : 0; }

void TGetSegSpliHdl_info::put_forsrch_minmax(LONG value, LONG) {
  // Once segment numbering has started, further values are ignored.
  if (createsegnum != -1) return;
  if (forsrch_min == -1 || value < forsrch_min) forsrch_min = value;
}

LONG TGetSegSpliHdl_info::put_baseobject_result(BaseObject* object, LONG) {
  auto* record = new (std::nothrow, __LINE__, __FILE__) Tmy_BaseObject_list_rec;
  if (!record) return -1;
  record->object = object;
  // The chain is walked to its end on each append, so the found order is kept at the cost of one
  // pass per result.
  Tmy_BaseObject_list_rec** end = &results;
  while (*end) end = &(*end)->next;
  *end = record;
  return ++result_count;
}
