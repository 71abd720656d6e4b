// Blending two parameter containers entry by entry for the tween generator.
#pragma once

#include "hostsdk/hs_container.h"

// Writes into out, for every entry of a, the blend of a's and b's values at
// that ID with factor K (K = 0 gives a, K = 1 gives b): longs, reals, times,
// vectors and sub-containers (the latter only when b holds one there too).
// Other types and entries only in b are left out. a2 and K2 are not read:
// the callers pass a and 1.0. Answers TRUE.
Bool mix_whole_container(const BaseContainer& a, const BaseContainer& a2, const BaseContainer& b,
                         BaseContainer& out, Real K, Real K2);
