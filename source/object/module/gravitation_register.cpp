// The module's registration at start-up: every plug-in in its fixed order.
#include "object/module/gravitation_register.h"

#include <array>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_entry.h"
#include "my_standards/text/susi0_iconlist.h"
#include "object/commands/gravitation_info.h"
#include "object/generators/tween/objtween.h"
#include "object/module/plugin_table.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "object/sound/grav_tween.h"

namespace {

// Info words the host reads for the module's tags and its scene hook.
constexpr LONG tag_info = 0x2000000B;
constexpr LONG scene_hook_info = 0x30000001;
constexpr LONG scene_hook_priority = 5001;

constexpr LONG registration_steps = 31;
std::array<LONG, registration_steps> refused_steps{};
LONG refused_count = 0;

// Keeps a step that registered nothing, for the tests to read.
void note_step(LONG step, bool registered) {
  if (!registered && refused_count < registration_steps) {
    refused_steps[static_cast<std::size_t>(refused_count++)] = step;
  }
}

Bool register_object(LONG key) { return HRegCaller_4_splineobj_base(key).regist(0); }

// A tag whose icon file does not load is registered without an icon.
Bool register_tag(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  if (!row || row->kind != Tplugin_kind::tag) return FALSE;
  AutoBitmap icon{String(row->big_icon)};
  return RegisterTagPlugin(id, GeLoadString(row->name_string), tag_info, row->alloc, row->description, icon, 0);
}

// An object registered by its ID rather than by a key of the key table.
Bool register_object_by_id(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  if (!row || row->kind != Tplugin_kind::object) return FALSE;
  return my_RegisterObjectPlugin(id, GeLoadString(row->name_string), row->info, row->alloc, row->description,
                                 row->big_icon, row->small_icon, row->level);
}

bool register_heading(LONG id, LONG name_string) { return handle_menu_separator_resversion(id, name_string) == 1; }

// The info command's object is the host's once handed over; when memory runs
// out the host is asked all the same, and refuses the null object.
Bool register_info_command() {
  auto* command = new (std::nothrow, __LINE__, __FILE__) Misc_command;
  return RegisterCommandPlugin(plugin_ids::info_command, GeLoadString(10011), 0, "misc_1.tif", GeLoadString(10012), command);
}

}  // namespace

Bool RegisterGravitation() {
  using namespace plugin_ids;
  refused_count = 0;
  note_step(1, register_object(89712363));  // glue object
  note_step(2, RegisterSceneHookPlugin(path_scene_hook, "_", scene_hook_info, &TSceneHook_p2s_A::Alloc,
                                       scene_hook_priority, 0));
  note_step(3, RegisterPathToSpline());
  load_cycle_bms_OP0_0();  // each icon of the lists succeeds or fails on its own
  note_step(5, register_object_by_id(sweep_generator));
  note_step(6, register_tag(sound_tag_sweep));
  note_step(7, register_object(1230123));  // growth
  note_step(8, register_tag(sound_tag_growth));
  note_step(9, register_object(19071267));  // morph
  note_step(10, register_tag(sound_tag_morph));
  note_step(11, register_object(1233));  // list generator
  note_step(12, register_heading(heading_1, 10024));
  note_step(13, register_heading(heading_2, 10025));
  note_step(14, register_heading(heading_3, 10026));
  note_step(15, register_heading(heading_4, 10027));
  note_step(16, register_object(22));  // mixing generator
  note_step(17, register_tag(sound_tag_mixing));
  note_step(18, register_object(33));  // helix generator
  note_step(19, register_tag(sound_tag_helix));
  note_step(20, register_object(981236));   // chaining generator
  note_step(21, register_object(1236236));  // branch generator
  note_step(22, register_info_command());
  note_step(23, register_object(4663));  // bend generator
  note_step(24, register_tag(bender_tag));
  note_step(25, register_tag(branchinfo_tag));
  note_step(26, register_object(33656));  // path-to-spline restore object
  note_step(27, register_object(45));     // grid generator
  note_step(28, register_object(421));    // tween generator
  note_step(29, register_tag(sound_tag_tween));
  note_step(30, my_RegisterObjectPlugin(tween_helper, "Tween/Helper", PLUGININFO_NOT_IN_MENU, &Ttweenhelper::Alloc,
                                        String(), "bbmp_70.tif", "sbmp_70.tif", 0));
  note_step(31, Register_MyFake_GeSndLib());
  // Allocations are counted only once every plug-in is registered.
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  return TRUE;
}

std::span<const LONG> registration_refused_steps() {
  return std::span<const LONG>(refused_steps.data(), static_cast<std::size_t>(refused_count));
}
