// Every plug-in ID of the module, once. Scene files name objects and tags by
// these numbers, so none of them may ever change.
#pragma once

#include "hostsdk/hs_types.h"

namespace plugin_ids {

// --- Spline generators ---
inline constexpr LONG sweep_generator = 1018445;
inline constexpr LONG grid_generator = 1018163;
inline constexpr LONG tween_generator = 1018162;
inline constexpr LONG mixing_generator = 1018443;
inline constexpr LONG list_generator = 1028534;
inline constexpr LONG helix_generator = 1028681;
inline constexpr LONG bend_generator = 1029025;
inline constexpr LONG chaining_generator = 1029027;
inline constexpr LONG branch_generator = 1029028;
inline constexpr LONG growth_object = 1029141;
inline constexpr LONG morph_object = 1029143;

// --- Other objects ---
inline constexpr LONG glue_object = 1029851;
inline constexpr LONG path_restore_object = 1029012;
inline constexpr LONG tween_helper = 1024320;

// --- Types the module knows but never registers; saved scenes and the kind
// lists still name them ---
inline constexpr LONG special_spline = 1018440;
inline constexpr LONG concatenation_generator = 1018442;
inline constexpr LONG older_growth_morph = 1018444;
inline constexpr LONG test_object = 1297623;

// --- Tags ---
inline constexpr LONG sound_tag_sweep = 1028513;
inline constexpr LONG sound_tag_1028514 = 1028514;  // excluded from copies, never registered
inline constexpr LONG sound_tag_mixing = 1028515;
inline constexpr LONG sound_tag_1028516 = 1028516;  // excluded from copies, never registered
inline constexpr LONG sound_tag_tween = 1028517;
inline constexpr LONG sound_tag_helix = 1028682;
inline constexpr LONG sound_tag_growth = 1029142;
inline constexpr LONG sound_tag_morph = 1029144;
// Every sound variation tag, registered or not, ended by -1: copies of a
// generator's tags never carry them.
inline constexpr LONG sound_variation_tags[] = {sound_tag_sweep, sound_tag_1028514, sound_tag_mixing,
                                                sound_tag_1028516, sound_tag_tween, sound_tag_helix,
                                                sound_tag_growth, sound_tag_morph, -1};
inline constexpr LONG bender_tag = 1029026;
inline constexpr LONG branchinfo_tag = 1029380;

// --- Commands, scene hook, library ---
inline constexpr LONG path_to_spline_command = 1018159;
inline constexpr LONG info_command = 1018441;
inline constexpr LONG path_scene_hook = 1029980;
inline constexpr LONG sound_library_old = 1028589;
inline constexpr LONG sound_library = 1028590;

// --- Menu headings ---
inline constexpr LONG heading_1 = 1011478;
inline constexpr LONG heading_2 = 1011479;
inline constexpr LONG heading_3 = 1029145;
inline constexpr LONG heading_4 = 1029146;

}  // namespace plugin_ids
