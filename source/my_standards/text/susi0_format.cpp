/*
 * Formats integers as decimal text and maps coarse colours to palette indices. Arithmetic that
 * could leave the LONG range is done in a wider or an unsigned type.
 */
#include "my_standards/text/susi0_format.h"

#include <algorithm>

String pretty_long(LONG value, LONG width, String pad) {
  // Widened first: the magnitude of the most negative LONG does not fit a LONG.
  LLONG magnitude = value;
  const bool negative = magnitude < 0;
  if (negative) {
    magnitude = -magnitude;
    // The minus sign uses up one character of the width.
    --width;
  }
  // A width below zero, or one used up entirely by the sign, pads nothing.
  width = std::max<LONG>(width, 0);
  String text = LLongToString(magnitude);
  if (pad.Content()) {
    while (text.GetLength() < width) text = pad + text;
  }
  return negative ? String("-") + text : text;
}

String LongToFormatedString(LONG value, LONG digits) {
  // Thirteen zeros in front supply the padding digits: (42, 5) takes the last five characters of
  // ...00042 and gives "00042".
  const String padded = String("0000000000000") + LongToString(value);
  digits = std::clamp<LONG>(digits, 0, padded.GetLength());
  return padded.SubStr(padded.GetLength() - digits, digits);
}

LONG count_stellen(LONG v) {
  LONG digits = 1;
  // limit runs 9, 99, 999 and so on; stopping at nine digits keeps limit * 10 + 9 inside 32 bits.
  for (LONG limit = 9; digits < 9 && v > limit; limit = limit * 10 + 9) ++digits;
  return digits;
}

LONG html_color2steunum(LONG rgb) {
  const ULONG colour = static_cast<ULONG>(rgb) & 0xFFFFFFu;
  // A bit set in the low six bits of a channel means that channel is not a multiple of 64.
  if (colour & 0x3F3F3Fu) return -1;
  const ULONG r = colour >> 16, g = (colour >> 8) & 0xFFu, b = colour & 0xFFu;
  // 0x40C080 has channel quotients 1, 3 and 2, so the index is 16 + 12 + 2 = 30.
  return static_cast<LONG>(16 * (r / 64) + 4 * (g / 64) + b / 64);
}

LONG html_color2steunum(unsigned short r, unsigned short g, unsigned short b) {
  // Unsigned: a channel above 255 spills into the ignored bits, never overflows.
  const ULONG rgb = ULONG{r} * 65536u + ULONG{g} * 256u + ULONG{b};
  return html_color2steunum(static_cast<LONG>(rgb));
}
