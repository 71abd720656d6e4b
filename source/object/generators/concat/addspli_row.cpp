// The concatenation generator's rows: complete, but its key is never walked,
// and its tag is never registered either.
#include "object/framework/plugin_table.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/soundvartag_addspli.h"

namespace {
// The concatenation generator joins one pass.
constexpr LONG concatenation_priorities[] = {5000};
}  // namespace

extern constinit const Tplugin_row concatenation_generator_row = {
    .id = plugin_ids::concatenation_generator, .registration_key = 44, .name_string = 10006, .info = 0x808c,
    .alloc = &AddSpli_EXPeriment::Alloc, .description = "Oplug3_0", .big_icon = "bbmp_30.tif",
    .small_icon = "sbmp_30.tif", .cache_policy = Tcache_policy::always_build,
    .execution_priorities = concatenation_priorities, .kind_slot = 0, .spline_kind = true,
    .fenwright_spline = true, .left_out_tags = plugin_ids::sound_variation_tags,
    .sound_tag = plugin_ids::sound_tag_1028516, .debug_name = "   ID_SPLINE_C_OBJECT"};

extern constinit const Tplugin_row sound_tag_1028516_row = {
    .id = plugin_ids::sound_tag_1028516, .name_string = 10006, .alloc = &Alloc_SoundVarTag_AddSpli,
    .description = "Tplug3_0", .big_icon = "bbmp_30.tif"};
