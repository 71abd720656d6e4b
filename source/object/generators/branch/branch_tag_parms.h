// The values of one Branchinfo tag as the branch evaluation uses them.
#pragma once

#include <numbers>

#include "hostsdk/hs_types.h"

// Entries of a tag's profile table: 98 integration steps.
inline constexpr LONG branch_profile_steps = 98;
inline constexpr LONG branch_profile_entries = branch_profile_steps + 1;

// The values of one Branchinfo tag as the evaluation uses them.
struct Hbranchtag_parms {
  Real position = 0.0;
  Bool on = TRUE;
  LONG copies = 1;
  Real radius_a = 0.0;
  Real radius_b = 100.0;
  Real radius_mix = 0.0;
  Bool use_profile = FALSE;
  // Filled only when use_profile is on: the share of the angular range up to k / 98.
  Real profile_table[branch_profile_entries + 1] = {};
  Real angle_start = 0.0;
  Real angle_end = 2 * std::numbers::pi;
  Real turn_weight = 0.0;
  Real shift_weight = 1.0;
};
