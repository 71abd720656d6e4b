// A generator's map between the timing feature's internal IDs and values
// (gravitation.h) and its own description IDs and cycle values.
#pragma once

#include <span>

#include "hostsdk/hs_types.h"

struct TimingTranslation {
  LONG internal_id;
  LONG description_id;
};

// The description ID or value of `internal_id`; -1 when the table has none.
inline LONG timing_description_id(std::span<const TimingTranslation> table, LONG internal_id) {
  for (const TimingTranslation& row : table) {
    if (row.internal_id == internal_id) return row.description_id;
  }
  return -1;
}

// The internal ID or value of `description_id`; -1 when the table has none.
inline LONG timing_internal_id(std::span<const TimingTranslation> table, LONG description_id) {
  for (const TimingTranslation& row : table) {
    if (row.description_id == description_id) return row.internal_id;
  }
  return -1;
}
