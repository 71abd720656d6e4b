// The chaining generator's row.
#include "object/framework/plugin_table.h"
#include "object/generators/chain/Smplconc.h"

namespace {
// The chaining generator joins one pass and shows its spare setting and its
// point count (every segment has 8 points) greyed.
constexpr LONG chaining_priorities[] = {5000};
constexpr LONG chaining_greyed_parameters[] = {80300, 80400};
}  // namespace

extern constinit const Tplugin_row chaining_generator_row = {
    .id = plugin_ids::chaining_generator, .kind = Tplugin_kind::object, .registration_key = 981236,
    .name_string = 10019, .info = 0x808c, .alloc = &Simpadd_EXPeriment::Alloc, .description = "Oplugg_0",
    .big_icon = "bbmp_g1.tif", .small_icon = "sbmp_g1.tif", .cache_policy = Tcache_policy::always_build,
    .execution_priorities = chaining_priorities, .greyed_parameters = chaining_greyed_parameters, .kind_slot = 12,
    .spline_kind = true, .left_out_tags = plugin_ids::sound_variation_tags};
