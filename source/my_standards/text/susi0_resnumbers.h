// Numbers read from string resources: defaults, curve ranges, colours and
// sizes that the module keeps in its string table instead of a settings file.
//
// Grammar, over one-character substrings of a String:
// - an unsigned integer is the first run of digits at or after `pos`;
// - an unsigned real is such a run, then exactly one character of any kind
//   (the decimal point, a comma, a blank...), then an optional run of digits
//   as its fraction: "2.5" and "2,5" read 2.5, and "1 2" reads 1.2. Lists of
//   reals in resources therefore give every number a decimal point ("1.0 2.0");
// - a signed real is an unsigned real directly after "+" or "-", or the first
//   unsigned real found further on.
// The readers of string resources skip the string's first character, whatever
// it is, and read from the second.
#pragma once

#include "hostsdk/hs_string.h"

// TRUE when `c` occurs in "+-": for one character, when it is a sign.
Bool check_minus_oder_plus(const String& c);
// 0 for "+", 1 for "-"; -1 for anything else.
LONG get_minus_oder_plus(const String& c);

// The readers answer TRUE and move `pos` after what they read, or answer
// FALSE with `value` unchanged when no number is left (`pos` then stands at
// the end of the string). Digit runs too long for 32 bits read MAXLONGl.
Bool get_one_number_unsigned(const String& text, LONG& pos, LONG& value);
Bool get_one_realnumber_unsigned(const String& text, LONG& pos, Real& value);
Bool get_one_realnumber_signed(const String& text, LONG& pos, Real& value);

// Reads up to six signed reals from string `id` into a..f in order, stopping
// at the first that cannot be read: the outputs before it are written, the
// ones after it keep their values. A missing string changes nothing. Always 0.
LONG extract_6_GeStrings_Real(LONG id, Real& a, Real& b, Real& c, Real& d, Real& e, Real& f);
// The same for unsigned integers; TRUE only when all of them were read.
Bool extract_3_GeStrings_Long(LONG id, LONG& a, LONG& b, LONG& c);
Bool extract_2_GeStrings_Long(LONG id, LONG& a, LONG& b);
Bool extract_1_GeStrings_Long(LONG id, LONG& a);

// String `id` of the host application's own string table (not the module's).
String get_hostres_string(LONG id);
