// Parameter IDs of the tween generator's description.
#pragma once

#include "hostsdk/hs_types.h"

namespace tween_ids {
inline constexpr LONG blend_curve = 10200;
inline constexpr LONG blend_value = 10600;
inline constexpr LONG mode = 10100;        // greyed out; a pending value applies only at mode_apply
inline constexpr LONG mode_apply = 20;
inline constexpr LONG mode_field = 10500;  // written with its default, read by no evaluation
inline constexpr LONG mode_field_default = 10510;
inline constexpr LONG timing_mode = 10305;
inline constexpr LONG timing_start = 10310;
inline constexpr LONG timing_end = 10320;
inline constexpr LONG timing_before = 10350;
inline constexpr LONG timing_after = 10360;
inline constexpr LONG timing_set_start = 10330;
inline constexpr LONG timing_set_end = 10340;
inline constexpr LONG make_tag = 10010;
// The string resource holding the blend curve's range.
inline constexpr LONG curve_range_string = 400810;
}  // namespace tween_ids
