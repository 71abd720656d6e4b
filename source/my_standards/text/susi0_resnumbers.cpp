/*
 * Reads numbers out of string resources by scanning one-character substrings. skip_to_digit finds
 * the next digit, and the digit-run readers turn that run into an integer or a Real. The extract_
 * functions chain their reads through one shared position, so each number starts where the
 * previous one ended.
 */
#include "my_standards/text/susi0_resnumbers.h"

#include "hostsdk/hs_resource.h"

#include "my_standards/text/susi0_iconlist.h"
#include "my_standards/text/susi0_smallhelpers.h"

namespace {

// Where the numbers of a resource string start: its first character is a lead-in.
constexpr LONG kFirstNumberPos = 1;

// Moves `pos` to the next digit; FALSE when the string ends first.
Bool skip_to_digit(const String& text, LONG& pos) {
  // A negative start counts as 0, as in read_digit_run.
  if (pos < 0) pos = 0;
  while (!check_ziffer(char_at(text, pos))) {
    // The end is checked only after a non-digit, so a digit in the last place is still found and
    // the scan stops at the end.
    if (pos >= text.GetLength()) return FALSE;
    ++pos;
  }
  return TRUE;
}

// A run of digits as a Real: exact up to 2^53, never overflowing.
Real read_digit_run_real(const String& text, LONG& pos) {
  Real value = 0.0;
  for (String c = char_at(text, pos); check_ziffer(c); c = char_at(text, ++pos)) value = value * 10.0 + get_ziffer(c);
  return value;
}

Bool extract_longs(LONG id, LONG* const* outputs, int count) {
  const String text = GeLoadString(id);
  if (!text.Content()) return FALSE;
  LONG pos = kFirstNumberPos;
  for (int i = 0; i < count; ++i) {
    // One missing number fails the whole read, but the outputs read before it have already been
    // written.
    if (!get_one_number_unsigned(text, pos, *outputs[i])) return FALSE;
  }
  return TRUE;
}

}  // namespace

Bool check_minus_oder_plus(const String& c) {
  LONG at = 0;
  return String("+-").FindFirst(c, &at, 0);
}

LONG get_minus_oder_plus(const String& c) {
  LONG at = -1;
  return String("+-").FindFirst(c, &at, 0) ? at : -1;
}

Bool get_one_number_unsigned(const String& text, LONG& pos, LONG& value) {
  if (!skip_to_digit(text, pos)) return FALSE;
  value = read_digit_run(text, pos);
  return TRUE;
}

Bool get_one_realnumber_unsigned(const String& text, LONG& pos, Real& value) {
  if (!skip_to_digit(text, pos)) return FALSE;
  // The character after the integer run is consumed whatever it is, so "7x3" reads 7.3.
  Real number = read_digit_run_real(text, pos);
  ++pos;  // the decimal point, or whatever stands in its place
  // Each fraction digit weighs a tenth of the one before: "2.45" adds 0.4 and then 0.05.
  Real weight = 0.1;
  for (String c = char_at(text, pos); check_ziffer(c); c = char_at(text, ++pos)) {
    number += get_ziffer(c) * weight;
    weight *= 0.1;
  }
  value = number;
  return TRUE;
}

Bool get_one_realnumber_signed(const String& text, LONG& pos, Real& value) {
  if (pos < 0) pos = 0;
  for (;;) {
    const String c = char_at(text, pos);
    if (check_ziffer(c)) return get_one_realnumber_unsigned(text, pos, value);
    if (check_minus_oder_plus(c)) {
      // get_minus_oder_plus answers 1 for "-".
      const bool negative = get_minus_oder_plus(c) == 1;
      ++pos;
      Real magnitude = 0.0;
      // The digits may stand further on than the sign, so "- 3.0" reads -3.0; a sign with no
      // number anywhere after it fails the read.
      if (!get_one_realnumber_unsigned(text, pos, magnitude)) return FALSE;
      value = negative ? -magnitude : magnitude;
      return TRUE;
    }
    // The text ran out before a digit or a sign was found.
    if (pos >= text.GetLength()) return FALSE;
    ++pos;
  }
}

LONG extract_6_GeStrings_Real(LONG id, Real& a, Real& b, Real& c, Real& d, Real& e, Real& f) {
  const String text = GeLoadString(id);
  if (!text.Content()) return 0;
  LONG pos = kFirstNumberPos;
  // The shared pos carries each read on from where the previous one stopped.
  for (Real* out : {&a, &b, &c, &d, &e, &f}) {
    if (!get_one_realnumber_signed(text, pos, *out)) break;
  }
  return 0;
}

Bool extract_3_GeStrings_Long(LONG id, LONG& a, LONG& b, LONG& c) {
  LONG* const outputs[] = {&a, &b, &c};
  return extract_longs(id, outputs, 3);
}

Bool extract_2_GeStrings_Long(LONG id, LONG& a, LONG& b) {
  LONG* const outputs[] = {&a, &b};
  return extract_longs(id, outputs, 2);
}

Bool extract_1_GeStrings_Long(LONG id, LONG& a) {
  LONG* const outputs[] = {&a};
  return extract_longs(id, outputs, 1);
}

String get_hostres_string(LONG id) {
  GeResource host_strings;
  // Each call binds a fresh resource object to the host's global table; if that fails, the answer
  // is an empty string.
  if (!host_strings.InitAsGlobal()) return String();
  return host_strings.LoadString(id);
}
