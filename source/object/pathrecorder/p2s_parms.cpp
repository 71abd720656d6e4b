/*
 * Keeps the run record's capture arrays in step. grow_capture sizes all seven parallel arrays
 * together, and the capture then fills entries up to captured_count. sort_capture builds an
 * IP-ordered index over those entries, which find_captured uses when it is current and otherwise
 * replaces with a scan. free_capture drops the arrays and the per-sample pre-order list.
 */
#include "object/pathrecorder/p2s_parms.h"

#include <algorithm>

Bool T_P2S_parms::grow_capture(LONG count) {
  // Never empty: the capture writes the emitter's matrix into entry 0 even
  // when no particle lives.
  count = std::max<LONG>(count, 1);
  if (capture_allocated && cap_capacity() >= count) return TRUE;
  // Every array is made first, so that a failure leaves them all as they were.
  T_auto_bDelete_array<LVector> off, v1, v2, v3, pos;
  T_auto_bDelete_array<LONG> ip, by_ip;
  if (!off.alloc(count) || !v1.alloc(count) || !v2.alloc(count) || !v3.alloc(count) || !pos.alloc(count) ||
      !ip.alloc(count) || !by_ip.alloc(count)) {
    return FALSE;
  }
  // Members are replaced only once all seven allocations have succeeded; -1 matches no
  // captured_count, so lookups scan until sort_capture runs again.
  move_TautoArr(cap_by_ip, by_ip);
  cap_sorted_count = -1;
  move_TautoArr(cap_off, off);
  move_TautoArr(cap_v1, v1);
  move_TautoArr(cap_v2, v2);
  move_TautoArr(cap_v3, v3);
  move_TautoArr(cap_pos, pos);
  move_TautoArr(cap_ip, ip);
  capture_allocated = TRUE;
  return TRUE;
}

void T_P2S_parms::free_capture() {
  cap_off.release();
  cap_v1.release();
  cap_v2.release();
  cap_v3.release();
  cap_pos.release();
  cap_ip.release();
  cap_by_ip.release();
  cap_sorted_count = -1;
  capture_allocated = FALSE;
  preorder.release();
  preorder_count = 0;
  // preorder_sample -1 makes preorder_object rebuild its list on its next question.
  preorder_sample = -1;
}

void T_P2S_parms::sort_capture() {
  const LONG n = std::min(captured_count, cap_by_ip.count);
  if (n < 0) return;
  for (LONG i = 0; i < n; ++i) cap_by_ip.data[i] = i;
  const LONG* ips = cap_ip.data;
  std::sort(cap_by_ip.data, cap_by_ip.data + n,
            [ips](LONG a, LONG b) { return ips[a] != ips[b] ? ips[a] < ips[b] : a < b; });
  cap_sorted_count = n;
}

LONG T_P2S_parms::find_captured(LONG ip) const {
  const LONG captured = std::min(captured_count, cap_capacity());
  // The index is used only when it covers exactly the captured entries; with 10 captured but 8
  // sorted, the scan runs instead.
  if (cap_sorted_count == captured && captured > 0) {
    const LONG* ips = cap_ip.data;
    const LONG* begin = cap_by_ip.data;
    const LONG* end = begin + captured;
    const LONG* at = std::lower_bound(begin, end, ip, [ips](LONG index, LONG v) { return ips[index] < v; });
    return at != end && ips[*at] == ip ? *at : -1;
  }
  for (LONG i = 0; i < captured; ++i) {
    if (cap_ip.data[i] == ip) return i;
  }
  return -1;
}

LONG send_private_objmsg(BaseObject* op, LONG command, void* data) {
  if (!op) return 0;
  T_private_objmsg msg;
  msg.command = command;
  msg.data = data;
  op->Message(p2s_private_message, &msg);
  return msg.answer;
}
