// Small consistency checks on codes, and a countdown for spotting calls.
#pragma once

#include "hostsdk/hs_types.h"

// The branch generator's segment classes; their names come with that
// generator. Any 32-bit code can be held.
enum Eclass_codes : LONG {};

// 1 for the codes 1 and 3 to 7, 8 for code 8, 0 for every other code.
LONG scheissecheck_(Eclass_codes c);
// TRUE exactly when scheissecheck_ answers 0.
Bool scheissepassiert_check(Eclass_codes c);

// The key that makes ffffffffffffffffffff_100_ answer its value.
inline constexpr LONG ffff_100_schluessel = 0x46463130;

// With ffff_100_schluessel answers `value`; with any other key answers a
// process-wide countdown 88, 87, ..., 10 that then starts again at 88. The
// third argument is not read. Not safe to call from two threads at once.
LONG ffffffffffffffffffff_100_(LONG key, LONG value, LONG);
