// The list generator's row.
#include "object/framework/plugin_table.h"
#include "object/generators/list/fromlist.h"

// Registers the list generator as an object allocated by FromList_EXPeriment::Alloc, with its
// cache always rebuilt, marked as a spline kind, and with the sound variation tags left out of it.
extern constinit const Tplugin_row list_generator_row = {
    .id = plugin_ids::list_generator, .kind = Tplugin_kind::object, .registration_key = 1233, .name_string = 10015,
    .info = 0x8084, .alloc = &FromList_EXPeriment::Alloc, .description = "Oplug8_0", .big_icon = "bbmp_80.tif",
    .small_icon = "sbmp_80.tif", .cache_policy = Tcache_policy::always_build, .kind_slot = 5,
    .spline_kind = true, .left_out_tags = plugin_ids::sound_variation_tags};
