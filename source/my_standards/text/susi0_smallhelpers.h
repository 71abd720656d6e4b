// Small integer and string helpers.
#pragma once

#include "hostsdk/hs_string.h"

// if_less when a < b, if_greater when a > b, else if_equal.
LONG compare_longs_verfluchte_scheisse(const LONG& a, const LONG& b, LONG if_less, LONG if_equal,
                                       LONG if_greater);

// v += step; stepping down below `min` lands on `max`, stepping up (or by 0)
// above `max` lands on `min`. The overshoot is not carried over.
void increment_Long(LONG& v, LONG min, LONG step, LONG max);

// Writes at most size - 1 bytes of `s` and a terminating zero into `buffer`;
// with no buffer or a size below 1 it writes nothing.
void helper_put_string_into_chararray(String s, char* buffer, LONG size);

// TRUE when `value` occurs in `list` before its first `terminator` element.
// A missing list counts as empty. The fourth argument is not read.
Bool check_val_in_list_Long(LONG value, const LONG* list, LONG terminator, LONG* unused);

// The character at `pos`: empty outside the string.
String char_at(const String& text, LONG pos);
