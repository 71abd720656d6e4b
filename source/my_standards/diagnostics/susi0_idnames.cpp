/*
 * Formats IDs as hexadecimal for debug output, builds an import path named by an ID's hex form,
 * makes a marker string, and checks a document for an object by name.
 */
#include "my_standards/diagnostics/susi0_idnames.h"

#include <algorithm>

#include "hostsdk/hs_file.h"

void idnum2string(String& s, LONG value, LONG keep) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto bits = static_cast<ULONG>(value);
  String digits;
  // Walks the 32 bits from the top nibble down, so the most significant digit comes first; 255
  // gives 000000ff, and keep 2 then appends ff.
  for (int shift = 28; shift >= 0; shift -= 4) {
    const char digit[2] = {kDigits[(bits >> shift) & 15u], 0};
    digits += String(digit);
  }
  // Only the appended digits are cut: what s held before stays whole.
  if (keep > 0) digits = digits.Right(std::min<LONG>(keep, 8));
  s += digits;
}

void idnum2string_irre1(String& s, LONG value, LONG keep) { idnum2string(s, value, keep); }

void get_tempmorphfilepref(LONG id, Filename& out) {
  String hex;
  // keep 0 keeps all eight digits, so the folder name always has the same width.
  idnum2string(hex, id, 0);
  out = GeGetStartupPath() + Filename("docimp") + Filename("imports") + Filename(hex);
}

String rueck(LONG n) {
  String text(" ++ ");
  for (LONG i = 0; i < n; ++i) text += String(" --  ");
  return text;
}

Bool deb_check_obj_exist(String name, BaseDocument* doc) {
  if (!doc) doc = GetActiveDocument();
  return doc && doc->SearchObject(name) ? TRUE : FALSE;
}
