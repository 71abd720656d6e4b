/*
 * Converts between host file names and plain strings, translating between a caller's separator and
 * the host's own. get_opsys_filename_trenn finds the host's separator by joining two one-letter
 * names. String_to_Filename and Filename_to_String walk the text with the same piece visitor,
 * which drops empty pieces. Both read a leading separator as the mark of an absolute path.
 */
#include "my_standards/text/susi0_filename.h"

#include <algorithm>

Filename make_Filename(Filename dir, String name, void*) { return dir + Filename(name); }

Filename make_Filename(String dir, String name, void*, String) { return Filename(dir) + Filename(name); }

Filename make_Filename(void*, String name, String suffix) {
  Filename result(name);
  result.SetSuffix(suffix);
  return result;
}

Filename make_Filename(Filename dir, String name, String suffix) {
  Filename result = dir + Filename(name);
  result.SetSuffix(suffix);
  return result;
}

namespace {

// Hands each non-empty piece of `text` between occurrences of `separator` to
// `visit`, in order. Pieces are visited where they are found rather than
// gathered first: a list of them would need memory the host may not have.
template <typename Visit>
void for_each_piece_skipping_empty(const String& text, const String& separator, Visit visit) {
  LONG start = 0, found = 0;
  while (text.FindFirst(separator, &found, start)) {
    // found == start means two separators in a row, or one at the very start; that empty piece is
    // skipped.
    if (found > start) visit(text.SubStr(start, found - start));
    // Skipping the whole separator length lets a separator of several characters work.
    start = found + separator.GetLength();
  }
  // The tail after the last separator; a text ending in a separator has no tail.
  if (start < text.GetLength()) visit(text.SubStr(start, text.GetLength() - start));
}

bool starts_with(const String& text, const String& prefix) {
  // An empty prefix never matches, so an empty separator never marks a path absolute.
  return prefix.Content() && text.SubStr(0, prefix.GetLength()) == prefix;
}

}  // namespace

Filename String_to_Filename(String text, String separator) {
  Filename result;
  // The result starts as the host separator, so the first piece is joined onto it rather than
  // taking the place of an empty result.
  if (starts_with(text, separator)) result = Filename(get_opsys_filename_trenn());
  for_each_piece_skipping_empty(text, separator, [&result](const String& piece) {
    // An empty result is replaced by the first piece instead of being joined to it.
    result = result.Content() ? result + Filename(piece) : Filename(piece);
  });
  return result;
}

String Filename_to_String(Filename name, String separator) {
  const String host_separator = get_opsys_filename_trenn();
  const String& path = name.GetString();
  String result = starts_with(path, host_separator) ? separator : String();
  bool first = true;
  for_each_piece_skipping_empty(path, host_separator, [&](const String& piece) {
    // The separator goes only between pieces, never after the last one.
    if (!first) result += separator;
    result += piece;
    first = false;
  });
  return result;
}

String get_opsys_filename_trenn() {
  // Joining "a" and "b" gives "a", the separator, then "b"; deleting the first and last character
  // leaves the separator, whatever its length.
  String joined = (Filename("a") + Filename("b")).GetString();
  joined.Delete(0, 1);
  joined.Delete(joined.GetLength() - 1, 1);
  return joined;
}

String FilenameStringCrop(String text, LONG n) {
  const LONG length = text.GetLength();
  // Clamping keeps SubStr inside the string: n = 10 on a 4-character text answers all 4
  // characters, and n = -1 answers an empty string.
  n = std::clamp<LONG>(n, 0, length);
  return text.SubStr(length - n, n);
}
