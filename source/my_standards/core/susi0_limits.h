// The project's one bound on counts that come from outside: containers, scene
// files and sound tags. A stored count never sizes an allocation or a loop
// unbounded: points, copies or tags one evaluation works on at most.
#pragma once

#include "hostsdk/hs_types.h"

inline constexpr LONG project_count_maximum = 100000;

// The count within 0..project_count_maximum; below 1 means nothing is made.
constexpr LONG clamp_item_count(LONG count) {
  if (count < 1) return 0;
  return count > project_count_maximum ? project_count_maximum : count;
}
