/*
 * Small integer and string helpers that keep no state between calls.
 */
#include "my_standards/text/susi0_smallhelpers.h"

LONG compare_longs_verfluchte_scheisse(const LONG& a, const LONG& b, LONG if_less, LONG if_equal,
                                       LONG if_greater) {
  if (a < b) return if_less;
  if (a > b) return if_greater;
  return if_equal;
}

void increment_Long(LONG& v, LONG min, LONG step, LONG max) {
  // Summed wide: a step past the LONG range is just another step past an end.
  const LLONG next = LLONG{v} + step;
  // Wrapping lands on the opposite end: v = 3 in 0..5 with step 4 gives 7 > 5, so v becomes 0, not
  // 1.
  if (step < 0 && next < min) {
    v = max;
  } else if (step >= 0 && next > max) {
    v = min;
  } else {
    v = static_cast<LONG>(next);
  }
}

void helper_put_string_into_chararray(String s, char* buffer, LONG size) {
  if (!buffer || size < 1) return;
  s.GetCString(buffer, size);
}

Bool check_val_in_list_Long(LONG value, const LONG* list, LONG terminator, LONG*) {
  if (!list) return FALSE;
  // The list must contain the terminator, since the scan has no other end.
  for (const LONG* p = list; *p != terminator; ++p) {
    if (*p == value) return TRUE;
  }
  return FALSE;
}

// SubStr with length 1 gives the one-character strings that the digit and sign tests compare.
String char_at(const String& text, LONG pos) { return text.SubStr(pos, 1); }
