// The path recorder's rows: its scene hook, its command and the hidden object
// that restores a recorded path.
#include "hostsdk/hs_scenehook.h"
#include "object/framework/plugin_table.h"
#include "object/pathrecorder/gravitation_p2s.h"

namespace {

constexpr LONG scene_hook_info = 0x30000001;
constexpr LONG scene_hook_priority = 5001;

Bool register_path_scene_hook() {
  return RegisterSceneHookPlugin(plugin_ids::path_scene_hook, "_", scene_hook_info, &TSceneHook_p2s_A::Alloc,
                                 scene_hook_priority, 0);
}

}  // namespace

extern constinit const Tplugin_row path_scene_hook_row = {
    .id = plugin_ids::path_scene_hook, .kind = Tplugin_kind::other, .register_fn = &register_path_scene_hook};

extern constinit const Tplugin_row path_to_spline_command_row = {
    .id = plugin_ids::path_to_spline_command, .kind = Tplugin_kind::other, .register_fn = &RegisterPathToSpline,
    .debug_name = "   ID_PATHTOSPLINE"};

extern constinit const Tplugin_row path_restore_object_row = {
    .id = plugin_ids::path_restore_object, .kind = Tplugin_kind::object, .registration_key = 33656,
    .name_string = 10023, .info = 0x20000001, .alloc = &Restore_Object_Alloc, .description = "Oplugb_0",
    .big_icon = "bbmp_b0.tif", .small_icon = "sbmp_b0.tif"};
