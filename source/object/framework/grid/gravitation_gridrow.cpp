// The row of the framework's own grid generator.
#include "object/framework/gravitation.h"
#include "object/framework/plugin_table.h"

namespace {
// The single execution priority of the generator, as the array the row's execution_priorities
// field refers to.
constexpr LONG grid_priorities[] = {grid_execution_priority};
}  // namespace

// The registration row of the grid generator, with its allocator, icons, description resource,
// cache policy, greyed parameters and grid-core flag.
extern constinit const Tplugin_row grid_generator_row = {
    .id = plugin_ids::grid_generator, .kind = Tplugin_kind::object, .registration_key = 45, .name_string = 10008,
    .info = 0x800c, .alloc = &Gravitation_::Alloc_fuer_SuperLoft, .description = "Oplug6_0",
    .big_icon = "bbmp_60.tif", .small_icon = "sbmp_60.tif", .cache_policy = Tcache_policy::dependence_list,
    .execution_priorities = grid_priorities, .grid_core = true, .greyed_parameters = grid_greyed_parameter_ids,
    .kind_slot = 1, .left_out_tags = plugin_ids::sound_variation_tags, .debug_name = "   ID_SPLINE_F_OBJECT"};
