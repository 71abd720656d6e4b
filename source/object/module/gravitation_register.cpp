// The module's registration at start-up: every plug-in in its fixed order.
#include <array>

#include "object/generators/bend/bendtst.h"
#include "object/generators/branch/brancher.h"
#include "object/sound/grav_tween.h"
#include "object/framework/gravitation.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/sweep/supsweep.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/text/susi0_iconlist.h"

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
Bool register_tag(LONG id, LONG name_string, DataAllocator alloc, const char* description, const char* icon_file) {
  AutoBitmap icon{String(icon_file)};
  return RegisterTagPlugin(id, GeLoadString(name_string), tag_info, alloc, description, icon, 0);
}

bool register_heading(LONG id, LONG name_string) { return handle_menu_separator_resversion(id, name_string) == 1; }

// The info command's object is the host's once handed over; when memory runs
// out the host is asked all the same, and refuses the null object.
Bool register_info_command() {
  auto* command = new (std::nothrow, __LINE__, __FILE__) Misc_command;
  return RegisterCommandPlugin(1018441, GeLoadString(10011), 0, "misc_1.tif", GeLoadString(10012), command);
}

}  // namespace

Bool RegisterGravitation() {
  refused_count = 0;
  note_step(1, register_object(89712363));  // glue object
  note_step(2, RegisterSceneHookPlugin(1029980, "_", scene_hook_info, &TSceneHook_p2s_A::Alloc,
                                       scene_hook_priority, 0));
  note_step(3, RegisterPathToSpline());
  load_cycle_bms_OP0_0();  // each icon of the lists succeeds or fails on its own
  note_step(5, my_RegisterObjectPlugin(1018445, GeLoadString(10007), 0x800c, &SuperSweep_EXPeriment::Alloc,
                                       "Oplug0_0", "bbmp_00.tif", "sbmp_00.tif", 0));
  note_step(6, register_tag(1028513, 10007, &Alloc_SoundVarTagA, "Tplug0_0", "bbmp_00.tif"));
  note_step(7, register_object(1230123));  // growth
  note_step(8, register_tag(1029142, 10001, &Alloc_SoundVarTagC_A, "Tplug1_0a", "tbmp_10a.tif"));
  note_step(9, register_object(19071267));  // morph
  note_step(10, register_tag(1029144, 10002, &Alloc_SoundVarTagC_B, "Tplug1_0b", "tbmp_10b.tif"));
  note_step(11, register_object(1233));  // list generator
  note_step(12, register_heading(1011478, 10024));
  note_step(13, register_heading(1011479, 10025));
  note_step(14, register_heading(1029145, 10026));
  note_step(15, register_heading(1029146, 10027));
  note_step(16, register_object(22));  // mixing generator
  note_step(17, register_tag(1028515, 10005, &Alloc_SoundVarTagB, "Tplug2_0", "bbmp_20.tif"));
  note_step(18, register_object(33));  // helix generator
  note_step(19, register_tag(1028682, 10016, &Alloc_SoundVarTagM, "Tpluga_0", "tbmp_a0.tif"));
  note_step(20, register_object(981236));   // chaining generator
  note_step(21, register_object(1236236));  // branch generator
  note_step(22, register_info_command());
  note_step(23, register_object(4663));  // bend generator
  note_step(24, register_tag(1029026, 10017, &ObjectBend_EXPerimentBenderTag::Alloc, "Tplugx_0", "tbmp_x0.tif"));
  note_step(25,
            register_tag(1029380, 10021, &Simpbranch_EXPerimentBranchinfoTag::Alloc, "Tplugh_0", "tbmp_h0.tif"));
  note_step(26, register_object(33656));  // path-to-spline restore object
  note_step(27, register_object(45));     // grid generator
  note_step(28, register_object(421));    // tween generator
  note_step(29, register_tag(1028517, 10014, &Alloc_SoundVarTagE, "Tplug7_0", "bbmp_70.tif"));
  note_step(30, my_RegisterObjectPlugin(1024320, "Tween/Helper", PLUGININFO_NOT_IN_MENU, &Ttweenhelper::Alloc,
                                        String(), "bbmp_70.tif", "sbmp_70.tif", 0));
  note_step(31, Register_MyFake_GeSndLib());
  // Allocations are counted only once every plug-in is registered.
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  return TRUE;
}

std::vector<LONG> registration_refused_steps() {
  return std::vector<LONG>(refused_steps.begin(), refused_steps.begin() + refused_count);
}
