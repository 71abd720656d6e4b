/*
 * Holds the module's plugin table: the ordered row pointers that RegisterGravitation walks, with
 * the never-registered rows at the end. Lookups by ID and by registration key scan that list from
 * the start. The two generator kind lists are built from each row's kind slot once, on first
 * request. The tags left out for a generator and the debug names are read from the same rows.
 */
#include "object/framework/plugin_table.h"

#include <array>

#include "my_standards/text/susi0_iconlist.h"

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

// Its left_out_tags field makes get_copy_alltags_to_obj_list_negative_tags return the sound
// variation tags for type special_spline.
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

using KindList = std::array<LONG, kind_list_slots + 1>;

// Each row whose kind_slot is in range writes its id into that slot. A later row with the same
// slot overwrites an earlier one, and untouched slots stay 0. Example: with spline_generators_only
// set, a row in slot 1 without spline_kind leaves list[1] at 0.
KindList build_kind_list(bool spline_generators_only) {
  KindList list{};
  for (const Tplugin_row* entry : table_rows) {
    const Tplugin_row& row = *entry;
    if (row.kind_slot < 0 || static_cast<std::size_t>(row.kind_slot) >= kind_list_slots) continue;
    if (spline_generators_only && !row.spline_kind) continue;
    list[static_cast<std::size_t>(row.kind_slot)] = row.id;
  }
  // The extra last element holds the end marker, so readers stop there.
  list[kind_list_slots] = kEndOfList;
  return list;
}

}  // namespace

std::span<const Tplugin_row* const> plugin_rows() { return table_rows; }

const Tplugin_row* plugin_row(LONG id) {
  // Zero is never looked up, so it never matches a row whose id is zero. Otherwise the first
  // matching row wins, never-registered rows included.
  if (id == 0) return nullptr;
  for (const Tplugin_row* row : table_rows) {
    if (row->id == id) return row;
  }
  return nullptr;
}

const Tplugin_row* plugin_row_by_key(LONG key) {
  // Follows the same rules as plugin_row, applied to registration_key.
  if (key == 0) return nullptr;
  for (const Tplugin_row* row : table_rows) {
    if (row->registration_key == key) return row;
  }
  return nullptr;
}

const LONG* kind_list_spline_generators() {
  // Built once on the first call and kept for the life of the process, so the returned pointer
  // stays valid after the call returns.
  static const KindList list = build_kind_list(true);
  return list.data();
}

const LONG* kind_list_generators() {
  static const KindList list = build_kind_list(false);
  return list.data();
}

const LONG* get_copy_alltags_to_obj_list_negative_tags(LONG generator_type, LONG flag) {
  // Any nonzero flag, an unknown type or a row without left_out_tags gives null.
  if (flag != 0) return nullptr;
  const Tplugin_row* row = plugin_row(generator_type);
  return row ? row->left_out_tags : nullptr;
}

String id_name(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  // A row without a debug name gets the same fallback text as an unknown id.
  return row && row->debug_name ? String(row->debug_name) : String("id->Name nix gefunden ");
}
