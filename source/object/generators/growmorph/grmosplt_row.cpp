// The growth and morph objects' rows: both objects, their sound variation
// tags, and the older growth-morph type that only the kind lists name.
#include "object/framework/plugin_table.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grav_tween_gromo.h"

namespace {
// The growth and morph objects join the passes once, after the sound tags.
constexpr LONG growth_morph_priorities[] = {5000};
// Growth and morph parameters shown greyed: the point count and the word the
// path-to-spline command writes, and the two buttons that make the sound tag.
constexpr LONG growth_morph_greyed_parameters[] = {600130, 600500, 600150, 600160};
void growth_morph_sound_defaults(BaseContainer* bc) { GroMo_EXPerimentSplit_InitContainer_help(bc, 0, nullptr); }
}  // namespace

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant growth_sound_variant;

extern constinit const Tplugin_row growth_object_row = {
    .id = plugin_ids::growth_object, .kind = Tplugin_kind::object, .registration_key = 1230123,
    .name_string = 10001, .info = 0x808c, .alloc = &GroMo_EXPerimentSplit::Alloc_Gro, .description = "Oplug1_0a",
    .big_icon = "bbmp_10a.tif", .small_icon = "sbmp_10a.tif", .cache_policy = Tcache_policy::dirty_flag,
    .execution_priorities = growth_morph_priorities, .greyed_parameters = growth_morph_greyed_parameters,
    .kind_slot = 3, .spline_kind = true, .left_out_tags = plugin_ids::sound_variation_tags,
    .sound_tag = plugin_ids::sound_tag_growth, .sound_variant = &growth_sound_variant, .sound_tag_by_marker = true,
    .sound_defaults = &growth_morph_sound_defaults};

const SoundVarTag_variant growth_sound_variant =
    make_sound_variant(growth_object_row, 503100, {502400, 502500, 502600, 502700}, sound_layout_gromo_a, 10930, 10950,
                       sound_layout_part_c, {502800, 502900, 503000});

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant morph_sound_variant;

extern constinit const Tplugin_row morph_object_row = {
    .id = plugin_ids::morph_object, .kind = Tplugin_kind::object, .registration_key = 19071267,
    .name_string = 10002, .info = 0x808c, .alloc = &GroMo_EXPerimentSplit::Alloc_Moo, .description = "Oplug1_0b",
    .big_icon = "bbmp_10b.tif", .small_icon = "sbmp_10b.tif", .cache_policy = Tcache_policy::dirty_flag,
    .execution_priorities = growth_morph_priorities, .greyed_parameters = growth_morph_greyed_parameters,
    .kind_slot = 4, .spline_kind = true, .left_out_tags = plugin_ids::sound_variation_tags,
    .sound_tag = plugin_ids::sound_tag_morph, .sound_variant = &morph_sound_variant, .sound_tag_by_marker = true,
    .sound_defaults = &growth_morph_sound_defaults};

const SoundVarTag_variant morph_sound_variant =
    make_sound_variant(morph_object_row, 503100, {502400, 502500, 502600, 502700}, sound_layout_gromo_a, 10930, 10950,
                       sound_layout_part_c, {502800, 502900, 503000});

extern constinit const Tplugin_row sound_tag_growth_row = {
    .id = plugin_ids::sound_tag_growth, .kind = Tplugin_kind::tag, .name_string = 10001,
    .alloc = &Alloc_SoundVarTagC_A, .description = "Tplug1_0a", .big_icon = "tbmp_10a.tif"};

extern constinit const Tplugin_row sound_tag_morph_row = {
    .id = plugin_ids::sound_tag_morph, .kind = Tplugin_kind::tag, .name_string = 10002,
    .alloc = &Alloc_SoundVarTagC_B, .description = "Tplug1_0b", .big_icon = "tbmp_10b.tif"};

extern constinit const Tplugin_row older_growth_morph_row = {
    .id = plugin_ids::older_growth_morph, .kind_slot = 2, .spline_kind = true, .fenwright_spline = true,
    .left_out_tags = plugin_ids::sound_variation_tags, .debug_name = "   ID_SPLINE_A_OBJECT"};
