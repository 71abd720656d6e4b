#include "object/framework/plugin_table.h"

#include "my_standards/text/susi0_iconlist.h"
#include "object/framework/susi0_kindlists.h"
#include "object/splines/lists/gravitation_splineinfo.h"

// The rows defined in the folders of what they describe.
extern const Tplugin_row glue_object_row, path_scene_hook_row, path_to_spline_command_row, sweep_generator_row,
    sound_tag_sweep_row, growth_object_row, sound_tag_growth_row, morph_object_row, sound_tag_morph_row,
    list_generator_row, mixing_generator_row, sound_tag_mixing_row, helix_generator_row, sound_tag_helix_row,
    chaining_generator_row, branch_generator_row, info_command_row, bend_generator_row, bender_tag_row,
    branchinfo_tag_row, path_restore_object_row, grid_generator_row, tween_generator_row, sound_tag_tween_row,
    tween_helper_row, sound_library_row, concatenation_generator_row, older_growth_morph_row, test_object_row,
    sound_tag_1028516_row;

namespace {

using namespace plugin_ids;

// Each icon of the lists succeeds or fails on its own; the step never counts
// as refused.
Bool load_icon_lists() {
  load_cycle_bms_OP0_0();
  return TRUE;
}

constexpr Tplugin_row icon_lists_row = {.kind = Tplugin_kind::preparation, .register_fn = &load_icon_lists};

constexpr Tplugin_row heading_rows[] = {
    {.id = heading_1, .kind = Tplugin_kind::heading, .name_string = 10024},
    {.id = heading_2, .kind = Tplugin_kind::heading, .name_string = 10025},
    {.id = heading_3, .kind = Tplugin_kind::heading, .name_string = 10026},
    {.id = heading_4, .kind = Tplugin_kind::heading, .name_string = 10027},
};

constexpr Tplugin_row special_spline_row = {.id = special_spline, .answers_special_spline_query = true,
                                            .fenwright_spline = true, .left_out_tags = sound_variation_tags,
                                            .debug_name = "   ID_SPLINE_E_OBJECT"};

// Registration runs down this list; the rows never registered come last.
constexpr const Tplugin_row* table_rows[] = {
    &glue_object_row,
    &path_scene_hook_row,
    &path_to_spline_command_row,
    &icon_lists_row,
    &sweep_generator_row,
    &sound_tag_sweep_row,
    &growth_object_row,
    &sound_tag_growth_row,
    &morph_object_row,
    &sound_tag_morph_row,
    &list_generator_row,
    &heading_rows[0],
    &heading_rows[1],
    &heading_rows[2],
    &heading_rows[3],
    &mixing_generator_row,
    &sound_tag_mixing_row,
    &helix_generator_row,
    &sound_tag_helix_row,
    &chaining_generator_row,
    &branch_generator_row,
    &info_command_row,
    &bend_generator_row,
    &bender_tag_row,
    &branchinfo_tag_row,
    &path_restore_object_row,
    &grid_generator_row,
    &tween_generator_row,
    &sound_tag_tween_row,
    &tween_helper_row,
    &sound_library_row,
    // --- Never registered ---
    &special_spline_row,
    &concatenation_generator_row,
    &older_growth_morph_row,
    &test_object_row,
    &sound_tag_1028516_row,
};

// The framework and the splines below it read the rows from the moment the
// module is loaded: before anything asks them, and in every program that
// links the module's libraries.
struct Ttable_installer {
  Ttable_installer() {
    install_plugin_rows(table_rows);
    set_special_spline_test(&FenwrightSplineobject);
  }
};
const Ttable_installer table_installer;

}  // namespace
