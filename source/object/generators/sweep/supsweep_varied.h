// The sweep parameters that its sound variation tag varies: for each, its ID,
// the value group in which it travels to the tag, the value read from a
// container without it, the sweep's record and the field of the tag's values.
#pragma once

#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_parameters.h"
#include "object/generators/sweep/soundvartag_part.h"

template <class Value, class Record>
struct Tsweep_varied_row {
  LONG id;
  LONG group;
  Value absent;
  Record Tsweep_parameters::*record;
  Value Tsweep_varied_values::*field;
};

struct Tsweep_varied_curve_row {
  LONG id;
  LONG group;
  bool blended;  // the density curve travels to the tag but is never blended
  T_two_UserSpline Tsweep_parameters::*record;
  SplineData* Tsweep_varied_values::*field;
};

namespace sweep_varied {

using P = Tsweep_parameters;
using V = Tsweep_varied_values;
using LongRow = Tsweep_varied_row<LONG, Tvari_long>;
using RealRow = Tsweep_varied_row<Real, Tvari_real>;

// The evaluation switch is never read: its absent value is what it holds.
inline constexpr LongRow longs[] = {
    {sweep_ids::range_a_random, 1, 0, &P::range_a_random, &V::range_a_random},
    {sweep_ids::range_a_from, 1, 1, &P::range_a_from, &V::range_a_from},
    {sweep_ids::range_a_to, 1, 1, &P::range_a_to, &V::range_a_to},
    {sweep_ids::range_b_random, 1, 0, &P::range_b_random, &V::range_b_random},
    {sweep_ids::range_b_from, 1, 1, &P::range_b_from, &V::range_b_from},
    {sweep_ids::range_b_to, 1, 1, &P::range_b_to, &V::range_b_to},
    {sweep_ids::evaluation_switch, 1, sweep_ids::evaluation_switch_value, &P::evaluation_switch,
     &V::evaluation_switch},
};

inline constexpr RealRow reals[] = {
    {sweep_ids::density_phase_offset, 2, 0.0, &P::density_phase_offset, &V::density_phase_offset},
    {sweep_ids::density_phase_rate, 2, 0.0, &P::density_phase_rate, &V::density_phase_rate},
    {sweep_ids::mask_phase_offset, 2, 0.0, &P::mask_phase_offset, &V::mask_phase_offset},
    {sweep_ids::mask_phase_rate, 2, 0.0, &P::mask_phase_rate, &V::mask_phase_rate},
    {sweep_ids::mask_threshold, 2, 0.5, &P::mask_threshold, &V::mask_threshold},
    {sweep_ids::size_a, 3, 100.0, &P::size_a, &V::size_a},
    {sweep_ids::size_a_variation, 3, 0.0, &P::size_a_variation, &V::size_a_variation},
    {sweep_ids::size_a_phase_offset, 3, 0.0, &P::size_a_phase_offset, &V::size_a_phase_offset},
    {sweep_ids::size_a_phase_rate, 3, 0.0, &P::size_a_phase_rate, &V::size_a_phase_rate},
    {sweep_ids::size_b, 3, 100.0, &P::size_b, &V::size_b},
    {sweep_ids::size_b_variation, 3, 0.0, &P::size_b_variation, &V::size_b_variation},
    {sweep_ids::size_b_phase_offset, 3, 0.0, &P::size_b_phase_offset, &V::size_b_phase_offset},
    {sweep_ids::size_b_phase_rate, 3, 0.0, &P::size_b_phase_rate, &V::size_b_phase_rate},
    {sweep_ids::angle_start, 3, 0.0, &P::angle_start, &V::angle_start},
    {sweep_ids::angle_range, 3, 6.283185307179586, &P::angle_range, &V::angle_range},
    {sweep_ids::ellipse_to_rectangle, 3, 0.0, &P::ellipse_to_rectangle, &V::ellipse_to_rectangle},
    {sweep_ids::turn, 3, 0.0, &P::turn, &V::turn},
};

inline constexpr Tsweep_varied_curve_row curves[] = {
    {sweep_ids::density_curve, 2, false, &P::density_curve, &V::density_curve},
    {sweep_ids::mask_curve, 2, true, &P::mask_curve, &V::mask_curve},
    {sweep_ids::size_a_curve, 3, true, &P::size_a_curve, &V::size_a_curve},
    {sweep_ids::size_b_curve, 3, true, &P::size_b_curve, &V::size_b_curve},
};

}  // namespace sweep_varied
