// Icon lists of the string table, the bracket-pair scanner they use, and the
// digit tests the number readers share.
//
// An icon list is a string holding round bracket pairs, each: optional
// non-digits, the icon ID in decimal, exactly one separator character, then
// the icon's file name in the res folder, e.g. "(12 my_icon.tif)(13 other.tif)".
// Text outside the pairs is ignored; pairs do not nest.
#pragma once

#include "hostsdk/hs_string.h"

// Kind of bracket pair: round, square; any other value means curly.
enum Tklammerkenn : LONG {
  klammer_rund = 0,
  klammer_eckig = 1,
  klammer_geschweift = 2,
};

// String IDs of the icon lists: 300000 + 10 g + k for g and k from 0 to 7.
inline constexpr LONG icon_list_first_id = 300000;
inline constexpr LONG icon_list_groups = 8;

// TRUE when `c` occurs in "0123456789": for one character, when it is a digit.
Bool check_ziffer(const String& c);
// The position of `c` in "0123456789", the digit's value; -1 for a non-digit.
LONG get_ziffer(const String& c);
// Reads the run of digits starting at `pos` and leaves `pos` after it. A run
// too long for 32 bits gives MAXLONGl; no digit at `pos` gives 0. A negative
// `pos` counts as 0.
LONG read_digit_run(const String& text, LONG& pos);

// Finds the next bracket pair at or after `pos`: `pair` becomes it with both
// brackets and `pos` the index after it. FALSE (nothing changed) when there is
// no opening bracket, or none closes it. The last two arguments are not read.
Bool extract_klammerpaar(const String& text, LONG& pos, String& pair, Tklammerkenn kind, int, int);
// `inner` becomes `pair` without its first and last character; always TRUE.
Bool extract_klammerinhalt(const String& pair, String& inner, Tklammerkenn kind, int);

// Registers the icons of one list, each from the top-left 32 x 32 pixels of
// its file; an entry without ID or file name, or whose file does not load, is
// skipped. Always TRUE.
Bool load_cycle_bmlist(const String& list);
// Registers the icons of the list in string `id`, if there is one.
void load_cycle_bms(LONG id);
// Registers the icons of all 64 lists, group by group.
void load_cycle_bms_OP0_0();
