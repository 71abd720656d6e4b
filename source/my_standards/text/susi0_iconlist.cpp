/*
 * Registers icons listed in string resources. load_cycle_bms_OP0_0 loads each list string,
 * load_cycle_bmlist cuts it into round bracket pairs, and register_icon_entry reads an ID and a
 * res-folder file name from each pair and hands the loaded bitmap to the host. The digit tests and
 * read_digit_run compare one-character substrings against a digit string, and the resource number
 * readers use them as well.
 */
#include "my_standards/text/susi0_iconlist.h"

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_resource.h"

#include "my_standards/text/susi0_respath.h"
#include "my_standards/text/susi0_smallhelpers.h"

namespace {

// Each digit's position in this string is its value, which get_ziffer relies on.
const String kDigits("0123456789");

// Registers the icon of one entry (a pair without its brackets).
void register_icon_entry(const String& entry) {
  const LONG length = entry.GetLength();
  LONG pos = 0;
  while (pos < length && !check_ziffer(char_at(entry, pos))) ++pos;
  if (pos >= length) return;
  const LONG icon_id = read_digit_run(entry, pos);
  ++pos;  // the separator, whatever it is
  // Everything after the separator is the file name, blanks included; an empty name is refused
  // later by res_file_path.
  const String file = entry.SubStr(pos, length - pos);

  BaseBitmap* bmp = BaseBitmap::Alloc();
  if (!bmp) return;
  // The host keeps its own copy of a registered icon.
  if (init_bitmap_from_res(bmp, file) == BITMAP_LOADED) RegisterIcon(icon_id, bmp, 0, 0, 32, 32, 1);
  // Once allocated, the bitmap is freed on every path, whether or not it loaded.
  BaseBitmap::Free(bmp);
}

}  // namespace

Bool check_ziffer(const String& c) {
  LONG at = 0;
  return kDigits.FindFirst(c, &at, 0);
}

LONG get_ziffer(const String& c) {
  LONG at = -1;
  return kDigits.FindFirst(c, &at, 0) ? at : -1;
}

LONG read_digit_run(const String& text, LONG& pos) {
  if (pos < 0) pos = 0;
  LONG value = 0;
  for (String c = char_at(text, pos); check_ziffer(c); c = char_at(text, ++pos)) {
    const LONG digit = get_ziffer(c);
    // The bound is tested before multiplying, so value * 10 + digit is formed only when it fits;
    // once saturated, the rest of the run is still consumed, so pos still ends after it.
    value = value > (MAXLONGl - digit) / 10 ? MAXLONGl : value * 10 + digit;
  }
  return value;
}

Bool extract_klammerpaar(const String& text, LONG& pos, String& pair, Tklammerkenn kind, int, int) {
  const String open = kind == klammer_rund ? "(" : kind == klammer_eckig ? "[" : "{";
  const String close = kind == klammer_rund ? ")" : kind == klammer_eckig ? "]" : "}";
  LONG open_at = 0;
  LONG close_at = 0;
  // The closing bracket is searched from the opening one, so a close that stands earlier does not
  // count; with nesting, the first inner close would end the pair.
  if (!text.FindFirst(open, &open_at, pos) || !text.FindFirst(close, &close_at, open_at)) return FALSE;
  pair = text.SubStr(open_at, close_at - open_at + 1);
  // pos moves past the pair, so the next call finds the following one.
  pos = close_at + 1;
  return TRUE;
}

Bool extract_klammerinhalt(const String& pair, String& inner, Tklammerkenn, int) {
  // Relies on a pair of at least two characters, which is what extract_klammerpaar delivers.
  inner = pair.SubStr(1, pair.GetLength() - 2);
  return TRUE;
}

Bool load_cycle_bmlist(const String& list) {
  LONG pos = 0;
  String pair;
  while (extract_klammerpaar(list, pos, pair, klammer_rund, 0, 0)) {
    String entry;
    extract_klammerinhalt(pair, entry, klammer_rund, 0);
    // An empty pair "()" gives an empty entry, which is skipped.
    if (entry.Content()) register_icon_entry(entry);
  }
  return TRUE;
}

void load_cycle_bms(LONG id) {
  const String list = GeLoadString(id);
  if (list.Content()) load_cycle_bmlist(list);
}

void load_cycle_bms_OP0_0() {
  for (LONG g = 0; g < icon_list_groups; ++g) {
    // IDs run 300000 to 300007, then 300010 to 300017, and so on; the last two IDs of each ten are
    // skipped.
    for (LONG k = 0; k < icon_list_groups; ++k) load_cycle_bms(icon_list_first_id + 10 * g + k);
  }
}
