// A generator's map between the timing feature's internal IDs (gravitation.h)
// and its own description IDs, and the cycle values all timed generators share.
#pragma once

#include <span>

#include "hostsdk/hs_types.h"
#include "object/framework/gravitation.h"

struct TimingTranslation {
  LONG internal_id;
  LONG description_id;
};
using TimingTable = std::span<const TimingTranslation>;

// The description cycle values of the internal timing values, the same for
// every timed generator; they are looked up before a generator's own IDs.
inline constexpr TimingTranslation timing_cycle_values[] = {
    {remap_none, 30},  {remap_continue, 10}, {remap_follow, 20},
    {remap_clamp, 40}, {remap_loop, 50},     {remap_pingpong, 60},
};

// The description ID or value of `internal_id` (a shared cycle value or an ID
// of the generator's `table`); -1 when neither has it.
inline LONG timing_description_id(TimingTable table, LONG internal_id) {
  for (TimingTable rows : {TimingTable(timing_cycle_values), table}) {
    for (const TimingTranslation& row : rows) {
      if (row.internal_id == internal_id) return row.description_id;
    }
  }
  return -1;
}

// The internal ID or value of `description_id` (a shared cycle value or an ID
// of the generator's `table`); -1 when neither has it.
inline LONG timing_internal_id(TimingTable table, LONG description_id) {
  for (TimingTable rows : {TimingTable(timing_cycle_values), table}) {
    for (const TimingTranslation& row : rows) {
      if (row.description_id == description_id) return row.internal_id;
    }
  }
  return -1;
}
