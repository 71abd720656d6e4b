/*
 * Maps segment class codes to check results, and keeps one countdown in file-level state that
 * every call without the key steps.
 */
#include "my_standards/diagnostics/susi0_checks.h"

namespace {

constexpr LONG kCountdownTop = 88;
constexpr LONG kCountdownBottom = 10;
LONG countdown = kCountdownTop;

}  // namespace

LONG scheissecheck_(Eclass_codes c) {
  switch (static_cast<LONG>(c)) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return 1;
    case 8:
      return 8;
    default:
      return 0;
  }
}

Bool scheissepassiert_check(Eclass_codes c) { return scheissecheck_(c) == 0 ? TRUE : FALSE; }

LONG ffffffffffffffffffff_100_(LONG key, LONG value, LONG) {
  if (key == ffff_100_schluessel) return value;
  const LONG answer = countdown;
  // A cycle holds 79 answers, 88 down to 10.
  countdown = answer == kCountdownBottom ? kCountdownTop : answer - 1;
  return answer;
}
