// The twist search of the concatenation generator: the angle about the base's
// tangent at which a goal value crosses zero, found by stepping out to a sign
// change and then narrowing the bracket.
#pragma once

#include "hostsdk/hs_types.h"

// The goal value at a candidate angle (radians).
using Ttwist_goal = Real (*)(Real angle, void* context);

struct Ttwist_search_result {
  Bool found = FALSE;
  Real angle = 0.0;       // the root when found, else 0
  LONG evaluations = 0;   // goal values asked for
};

// Coarse step of the bracketing, and the fine step used next to angle 0.
inline constexpr Real twist_coarse_step = 0.5997585975035059;
inline constexpr Real twist_fine_step = 0.0125;
inline constexpr LONG twist_bracket_steps = 14;
inline constexpr LONG twist_refinements = 20;
// A bracket this narrow is finished by one interpolation.
inline constexpr Real twist_tolerance = 0.001;

// A goal value that is positive at 0 is bracketed only towards negative
// angles, one that is negative only towards positive angles, and one that is
// 0 at 0 only by fine steps towards negative angles. Without a bracket, or
// when the narrowing does not end within its iterations, nothing is found.
Ttwist_search_result concat_twist_search(Ttwist_goal goal, void* context);
