#include "object/module/plugin_table.h"

#include <array>

#include "object/commands/gravitation_info.h"
#include "object/framework/gravitation.h"
#include "object/generators/bend/bendtst.h"
#include "object/generators/branch/brancher.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/list/fromlist.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/tween/objtween.h"
#include "object/glue/glooer.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "object/sound/grav_tween.h"
#include "object/sound/soundvartag_addspli.h"

namespace {

using namespace plugin_ids;

constexpr LONG tween_left_out_tags[] = {sound_tag_tween, kEndOfList};
constexpr LONG bend_left_out_tags[] = {bender_tag, kEndOfList};

constexpr LONG grid_priorities[] = {grid_execution_priority};
constexpr LONG sweep_priorities[] = {4999};
// The helix joins one pass and always shows its count, its spare setting and
// its tag button greyed.
constexpr LONG helix_priorities[] = {5000};
constexpr LONG helix_greyed_parameters[] = {701010, 701090, 700010};
// The growth and morph objects join the passes once, after the sound tags.
constexpr LONG growth_morph_priorities[] = {5000};
// Growth and morph parameters shown greyed: the point count and the word the
// path-to-spline command writes, and the two buttons that make the sound tag.
constexpr LONG growth_morph_greyed_parameters[] = {600130, 600500, 600150, 600160};
// The chaining generator joins one pass and shows its spare setting and its
// point count (every segment has 8 points) greyed.
constexpr LONG chaining_priorities[] = {5000};
constexpr LONG chaining_greyed_parameters[] = {80300, 80400};
// The mixing generator joins one pass; its spare count, its spare setting and
// its tag button are shown greyed.
constexpr LONG mixing_priorities[] = {5000};
constexpr LONG mixing_greyed_parameters[] = {50040, 500500, 50050};

// The branch generator joins one pass and always shows its spare count and
// its spare setting greyed.
constexpr LONG branch_priorities[] = {5000};
constexpr LONG branch_greyed_parameters[] = {BRANCH_SHOWN_COUNT, BRANCH_SHOWN_GREYED};
// The concatenation generator joins one pass.
constexpr LONG concatenation_priorities[] = {5000};

constexpr Tplugin_row rows[] = {
    // --- Spline generators ---
    {.id = sweep_generator, .kind = Tplugin_kind::object, .name_string = 10007, .info = 0x800c,
     .alloc = &SuperSweep_EXPeriment::Alloc, .description = "Oplug0_0", .big_icon = "bbmp_00.tif",
     .small_icon = "sbmp_00.tif", .execution_priorities = sweep_priorities, .sound_tag = sound_tag_sweep,
     .debug_name = "ID_MYEMITTER_A_OBJECT"},
    {.id = grid_generator, .kind = Tplugin_kind::object, .registration_key = 45, .name_string = 10008,
     .info = 0x800c, .alloc = &Gravitation_::Alloc_fuer_SuperLoft, .description = "Oplug6_0",
     .big_icon = "bbmp_60.tif", .small_icon = "sbmp_60.tif", .cache_policy = Tcache_policy::dependence_list,
     .execution_priorities = grid_priorities, .grid_core = true, .greyed_parameters = grid_greyed_parameter_ids,
     .kind_slot = 1, .left_out_tags = sound_variation_tags, .debug_name = "   ID_SPLINE_F_OBJECT"},
    {.id = tween_generator, .kind = Tplugin_kind::object, .registration_key = 421, .name_string = 10014,
     .info = 0xc, .alloc = &ObjectTween_EXPeriment::Alloc, .description = "Oplug7_0", .big_icon = "bbmp_70.tif",
     .small_icon = "sbmp_70.tif", .kind_slot = 8, .fenwright_spline = true, .left_out_tags = tween_left_out_tags,
     .sound_tag = sound_tag_tween, .debug_name = "   ID_SPLINE_G_OBJECT(Oplug7_0 tween)"},
    {.id = mixing_generator, .kind = Tplugin_kind::object, .registration_key = 22, .name_string = 10005,
     .info = 0x808c, .alloc = &MixSpline_EXPeriment::Alloc, .description = "Oplug2_0", .big_icon = "bbmp_20.tif",
     .small_icon = "sbmp_20.tif", .cache_policy = Tcache_policy::dependence_list,
     .execution_priorities = mixing_priorities, .output_in_document_frame = true, .loads_own_description = true,
     .greyed_parameters = mixing_greyed_parameters, .kind_slot = 6, .spline_kind = true,
     .fenwright_spline = true, .left_out_tags = sound_variation_tags, .sound_tag = sound_tag_mixing,
     .debug_name = "   ID_SPLINE_B_OBJECT"},
    {.id = list_generator, .kind = Tplugin_kind::object, .registration_key = 1233, .name_string = 10015,
     .info = 0x8084, .alloc = &FromList_EXPeriment::Alloc, .description = "Oplug8_0", .big_icon = "bbmp_80.tif",
     .small_icon = "sbmp_80.tif", .cache_policy = Tcache_policy::always_build, .kind_slot = 5,
     .spline_kind = true, .left_out_tags = sound_variation_tags},
    {.id = helix_generator, .kind = Tplugin_kind::object, .registration_key = 33, .name_string = 10016,
     .info = 0x808c, .alloc = &Hel_X_EXPeriment::Alloc, .description = "Opluga_0", .big_icon = "bbmp_a0.tif",
     .small_icon = "sbmp_a0.tif", .cache_policy = Tcache_policy::always_build,
     .execution_priorities = helix_priorities, .greyed_parameters = helix_greyed_parameters, .kind_slot = 7,
     .spline_kind = true, .fenwright_spline = true, .left_out_tags = sound_variation_tags,
     .sound_tag = sound_tag_helix},
    {.id = bend_generator, .kind = Tplugin_kind::object, .registration_key = 4663, .name_string = 10018,
     .info = 0x84, .alloc = &ObjectBend_EXPeriment::AllocGenSpli, .description = "Oplugf_0",
     .big_icon = "bbmp_x1.tif", .small_icon = "sbmp_x1.tif", .kind_slot = 10, .spline_kind = true,
     .left_out_tags = bend_left_out_tags},
    {.id = chaining_generator, .kind = Tplugin_kind::object, .registration_key = 981236, .name_string = 10019,
     .info = 0x808c, .alloc = &Simpadd_EXPeriment::Alloc, .description = "Oplugg_0", .big_icon = "bbmp_g1.tif",
     .small_icon = "sbmp_g1.tif", .cache_policy = Tcache_policy::always_build,
     .execution_priorities = chaining_priorities, .greyed_parameters = chaining_greyed_parameters, .kind_slot = 12,
     .spline_kind = true, .left_out_tags = sound_variation_tags},
    {.id = branch_generator, .kind = Tplugin_kind::object, .registration_key = 1236236, .name_string = 10020,
     .info = 0x808c, .alloc = &Simpbranch_EXPeriment::Alloc, .description = "Oplugh_0", .big_icon = "bbmp_h1.tif",
     .small_icon = "sbmp_h1.tif", .cache_policy = Tcache_policy::always_build,
     .execution_priorities = branch_priorities,
     .greyed_parameters = branch_greyed_parameters, .kind_slot = 13, .spline_kind = true,
     .left_out_tags = sound_variation_tags},
    {.id = growth_object, .kind = Tplugin_kind::object, .registration_key = 1230123, .name_string = 10001,
     .info = 0x808c, .alloc = &GroMo_EXPerimentSplit::Alloc_Gro, .description = "Oplug1_0a",
     .big_icon = "bbmp_10a.tif", .small_icon = "sbmp_10a.tif", .cache_policy = Tcache_policy::dirty_flag,
     .execution_priorities = growth_morph_priorities, .greyed_parameters = growth_morph_greyed_parameters,
     .kind_slot = 3, .spline_kind = true, .left_out_tags = sound_variation_tags, .sound_tag = sound_tag_growth},
    {.id = morph_object, .kind = Tplugin_kind::object, .registration_key = 19071267, .name_string = 10002,
     .info = 0x808c, .alloc = &GroMo_EXPerimentSplit::Alloc_Moo, .description = "Oplug1_0b",
     .big_icon = "bbmp_10b.tif", .small_icon = "sbmp_10b.tif", .cache_policy = Tcache_policy::dirty_flag,
     .execution_priorities = growth_morph_priorities, .greyed_parameters = growth_morph_greyed_parameters,
     .kind_slot = 4, .spline_kind = true, .left_out_tags = sound_variation_tags, .sound_tag = sound_tag_morph},

    // --- Other objects ---
    {.id = glue_object, .kind = Tplugin_kind::object, .registration_key = 89712363, .name_string = 10022,
     .info = 0x800c, .alloc = &Object_Glue_A_EXPeriment::Alloc, .description = "Oplugk_0",
     .big_icon = "bbmp_k1.tif", .small_icon = "sbmp_k1.tif", .level = 1},
    {.id = path_restore_object, .kind = Tplugin_kind::object, .registration_key = 33656, .name_string = 10023,
     .info = 0x20000001, .alloc = &Restore_Object_Alloc, .description = "Oplugb_0", .big_icon = "bbmp_b0.tif",
     .small_icon = "sbmp_b0.tif"},

    // --- Never registered ---
    {.id = special_spline, .answers_special_spline_query = true, .fenwright_spline = true,
     .left_out_tags = sound_variation_tags, .debug_name = "   ID_SPLINE_E_OBJECT"},
    // The concatenation generator: complete, but its key is never walked.
    {.id = concatenation_generator, .registration_key = 44, .name_string = 10006, .info = 0x808c,
     .alloc = &AddSpli_EXPeriment::Alloc, .description = "Oplug3_0", .big_icon = "bbmp_30.tif",
     .small_icon = "sbmp_30.tif", .cache_policy = Tcache_policy::always_build,
     .execution_priorities = concatenation_priorities, .kind_slot = 0, .spline_kind = true,
     .fenwright_spline = true, .left_out_tags = sound_variation_tags, .sound_tag = sound_tag_1028516,
     .debug_name = "   ID_SPLINE_C_OBJECT"},
    {.id = older_growth_morph, .kind_slot = 2, .spline_kind = true, .fenwright_spline = true,
     .left_out_tags = sound_variation_tags, .debug_name = "   ID_SPLINE_A_OBJECT"},
    // The bend object with its stored-spline marker set ("RueckTest"): its
    // key is never passed to the registration.
    {.id = test_object, .registration_key = 1297623, .alloc = &ObjectBend_EXPeriment::AllocGenSpli2,
     .description = "Oplugtest_2", .big_icon = "bbmp_x1.tif", .small_icon = "sbmp_x1.tif", .kind_slot = 11,
     .spline_kind = true},

    // --- Commands ---
    {.id = path_to_spline_command, .kind = Tplugin_kind::other, .debug_name = "   ID_PATHTOSPLINE"},
    {.id = info_command, .kind = Tplugin_kind::other, .left_out_tags = sound_variation_tags,
     .debug_name = "   ID_SPLINE_D_OBJECT"},

    // --- Tags ---
    {.id = sound_tag_sweep, .kind = Tplugin_kind::tag, .name_string = 10007, .alloc = &Alloc_SoundVarTagA,
     .description = "Tplug0_0", .big_icon = "bbmp_00.tif"},
    {.id = sound_tag_growth, .kind = Tplugin_kind::tag, .name_string = 10001, .alloc = &Alloc_SoundVarTagC_A,
     .description = "Tplug1_0a", .big_icon = "tbmp_10a.tif"},
    {.id = sound_tag_morph, .kind = Tplugin_kind::tag, .name_string = 10002, .alloc = &Alloc_SoundVarTagC_B,
     .description = "Tplug1_0b", .big_icon = "tbmp_10b.tif"},
    {.id = sound_tag_mixing, .kind = Tplugin_kind::tag, .name_string = 10005, .alloc = &Alloc_SoundVarTagB,
     .description = "Tplug2_0", .big_icon = "bbmp_20.tif"},
    {.id = sound_tag_helix, .kind = Tplugin_kind::tag, .name_string = 10016, .alloc = &Alloc_SoundVarTagM,
     .description = "Tpluga_0", .big_icon = "tbmp_a0.tif"},
    {.id = sound_tag_tween, .kind = Tplugin_kind::tag, .name_string = 10014, .alloc = &Alloc_SoundVarTagE,
     .description = "Tplug7_0", .big_icon = "bbmp_70.tif"},
    {.id = bender_tag, .kind = Tplugin_kind::tag, .name_string = 10017,
     .alloc = &ObjectBend_EXPerimentBenderTag::Alloc, .description = "Tplugx_0", .big_icon = "tbmp_x0.tif"},
    {.id = branchinfo_tag, .kind = Tplugin_kind::tag, .name_string = 10021,
     .alloc = &Simpbranch_EXPerimentBranchinfoTag::Alloc, .description = "Tplugh_0", .big_icon = "tbmp_h0.tif"},
    // The concatenation generator's tag, never registered like its generator.
    {.id = sound_tag_1028516, .name_string = 10006, .alloc = &Alloc_SoundVarTag_AddSpli, .description = "Tplug3_0",
     .big_icon = "bbmp_30.tif"},
};

using KindList = std::array<LONG, kind_list_slots + 1>;

KindList build_kind_list(bool spline_generators_only) {
  KindList list{};
  for (const Tplugin_row& row : rows) {
    if (row.kind_slot < 0 || static_cast<std::size_t>(row.kind_slot) >= kind_list_slots) continue;
    if (spline_generators_only && !row.spline_kind) continue;
    list[static_cast<std::size_t>(row.kind_slot)] = row.id;
  }
  list[kind_list_slots] = kEndOfList;
  return list;
}

}  // namespace

std::span<const Tplugin_row> plugin_rows() { return rows; }

const Tplugin_row* plugin_row(LONG id) {
  for (const Tplugin_row& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const Tplugin_row* plugin_row_by_key(LONG key) {
  if (key == 0) return nullptr;
  for (const Tplugin_row& row : rows) {
    if (row.registration_key == key) return &row;
  }
  return nullptr;
}

const LONG* kind_list_spline_generators() {
  static const KindList list = build_kind_list(true);
  return list.data();
}

const LONG* kind_list_generators() {
  static const KindList list = build_kind_list(false);
  return list.data();
}

const LONG* get_copy_alltags_to_obj_list_negative_tags(LONG generator_type, LONG flag) {
  if (flag != 0) return nullptr;
  const Tplugin_row* row = plugin_row(generator_type);
  return row ? row->left_out_tags : nullptr;
}

String id_name(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  return row && row->debug_name ? String(row->debug_name) : String("id->Name nix gefunden ");
}
