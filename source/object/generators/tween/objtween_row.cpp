// The tween generator's rows: the generator, its sound variation tag and its
// hidden helper object.
#include "object/framework/plugin_table.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/soundvartag_tween.h"

namespace {

constexpr LONG tween_left_out_tags[] = {plugin_ids::sound_tag_tween, kEndOfList};

void tween_sound_defaults(BaseContainer* bc) { ObjectTween_EXPeriment_InitContainer_help(bc, 0, nullptr); }

}  // namespace

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant tween_sound_variant;

extern constinit const Tplugin_row tween_generator_row = {
    .id = plugin_ids::tween_generator, .kind = Tplugin_kind::object, .registration_key = 421, .name_string = 10014,
    .info = 0xc, .alloc = &ObjectTween_EXPeriment::Alloc, .description = "Oplug7_0", .big_icon = "bbmp_70.tif",
    .small_icon = "sbmp_70.tif", .kind_slot = 8, .fenwright_spline = true, .left_out_tags = tween_left_out_tags,
    .sound_tag = plugin_ids::sound_tag_tween, .sound_variant = &tween_sound_variant,
    .sound_defaults = &tween_sound_defaults, .debug_name = "   ID_SPLINE_G_OBJECT(Oplug7_0 tween)"};

const SoundVarTag_variant tween_sound_variant =
    make_sound_variant(tween_generator_row, 22400, {20600, 20700, 20800, 20900}, sound_layout_helix_a, 10910, 10920,
                       sound_layout_helix_c, {21200});

extern constinit const Tplugin_row sound_tag_tween_row = {
    .id = plugin_ids::sound_tag_tween, .kind = Tplugin_kind::tag, .name_string = 10014, .alloc = &Alloc_SoundVarTagE,
    .description = "Tplug7_0", .big_icon = "bbmp_70.tif"};

// The helper has a fixed name, no description and stays out of the menus.
extern constinit const Tplugin_row tween_helper_row = {
    .id = plugin_ids::tween_helper, .kind = Tplugin_kind::hidden_object, .fixed_name = "Tween/Helper",
    .info = PLUGININFO_NOT_IN_MENU, .alloc = &Ttweenhelper::Alloc, .big_icon = "bbmp_70.tif",
    .small_icon = "sbmp_70.tif"};
