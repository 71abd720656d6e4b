// Reading the four values a sound tag may vary, the same for the generator's
// container and its tag's.
#pragma once

#include "hostsdk/hs_container.h"

struct Tconcat_varied_settings {
  LONG point_count = 0;
  LONG joint_position = 0;  // 1/10000, truncated towards zero
  Real twist_offset = 0.0;
  Real extent = 0.0;        // 1/10000, kept fractional
};

// The container's values with the readers' fallbacks (3 points, joint and
// extent 1.0, no twist).
Tconcat_varied_settings read_concat_varied_settings(const BaseContainer& bc);
