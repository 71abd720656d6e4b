// The tween generator's rows: the generator, its sound variation tag and its
// hidden helper object.
#include "object/framework/plugin_table.h"
#include "object/generators/tween/objtween.h"
#include "object/module/gravitation_register.h"
#include "object/sound/tag/grav_tween.h"

namespace {

constexpr LONG tween_left_out_tags[] = {plugin_ids::sound_tag_tween, kEndOfList};

void tween_sound_defaults(BaseContainer* bc) { ObjectTween_EXPeriment_InitContainer_help(bc, 0, nullptr); }

// The helper has a fixed name, no description and stays out of the menus.
Bool register_tween_helper() {
  return my_RegisterObjectPlugin(plugin_ids::tween_helper, "Tween/Helper", PLUGININFO_NOT_IN_MENU,
                                 &Ttweenhelper::Alloc, String(), "bbmp_70.tif", "sbmp_70.tif", 0);
}

}  // namespace

extern constinit const Tplugin_row tween_generator_row = {
    .id = plugin_ids::tween_generator, .kind = Tplugin_kind::object, .registration_key = 421, .name_string = 10014,
    .info = 0xc, .alloc = &ObjectTween_EXPeriment::Alloc, .description = "Oplug7_0", .big_icon = "bbmp_70.tif",
    .small_icon = "sbmp_70.tif", .kind_slot = 8, .fenwright_spline = true, .left_out_tags = tween_left_out_tags,
    .sound_tag = plugin_ids::sound_tag_tween, .sound_defaults = &tween_sound_defaults, .debug_name = "   ID_SPLINE_G_OBJECT(Oplug7_0 tween)"};

extern constinit const Tplugin_row sound_tag_tween_row = {
    .id = plugin_ids::sound_tag_tween, .kind = Tplugin_kind::tag, .name_string = 10014, .alloc = &Alloc_SoundVarTagE,
    .description = "Tplug7_0", .big_icon = "bbmp_70.tif"};

extern constinit const Tplugin_row tween_helper_row = {
    .id = plugin_ids::tween_helper, .kind = Tplugin_kind::other, .register_fn = &register_tween_helper};
