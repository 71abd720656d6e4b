// Integer formatting: padded decimal text, fixed-width digit strings, digit
// counts and palette indices of colours.
#pragma once

#include "hostsdk/hs_string.h"

// The decimal text of |value| with `pad` put in front again and again until it
// has at least `width` characters (width - 1 for a negative value), then "-"
// in front of a negative value. A pad of several characters is put in front
// whole, so the text can grow past the width; an empty pad pads nothing.
// Examples: (7, 3, "0") "007"; (-7, 3, "0") "-07"; (5, 4, "ab") "abab5".
String pretty_long(LONG value, LONG width, String pad);

// The last `digits` characters of thirteen zeros followed by the decimal text
// of `value`; `digits` is clamped to 0..13 + length of that text. The sign of a
// negative value stays where the text had it: (-5, 3) gives "0-5".
String LongToFormatedString(LONG value, LONG digits);

// Decimal digits of v: 1 up to 9, 2 up to 99, ..., 8 up to 99999999 and 9 for
// every larger value (ten-digit values too). Every negative value gives 1.
LONG count_stellen(LONG v);

// Palette index 16 * (R / 64) + 4 * (G / 64) + B / 64 of a colour 0xRRGGBB
// whose channels are each 0, 64, 128 or 192; -1 for any other channel value.
// Bits above the 24 colour bits are ignored.
LONG html_color2steunum(LONG rgb);
LONG html_color2steunum(unsigned short r, unsigned short g, unsigned short b);
