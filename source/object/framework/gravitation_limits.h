// The module's limit on counts that come from containers, scene files or
// sound tags: points or copies that one evaluation makes. A stored count is
// outside input, so it never decides an allocation's size unbounded.
#pragma once

#include "hostsdk/hs_types.h"

inline constexpr LONG max_items_per_evaluation = 100000;

// The count within 0..max_items_per_evaluation; below 1 means nothing is made.
constexpr LONG clamp_item_count(LONG count) {
  if (count < 1) return 0;
  return count > max_items_per_evaluation ? max_items_per_evaluation : count;
}
