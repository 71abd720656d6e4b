// The branch generator's rows: the generator and its info tag.
#include "object/framework/plugin_table.h"
#include "object/generators/branch/brancher.h"

namespace {
// The branch generator joins one pass and always shows its spare count and
// its spare setting greyed.
constexpr LONG branch_priorities[] = {5000};
constexpr LONG branch_greyed_parameters[] = {BRANCH_SHOWN_COUNT, BRANCH_SHOWN_GREYED};
}  // namespace

extern constinit const Tplugin_row branch_generator_row = {
    .id = plugin_ids::branch_generator, .kind = Tplugin_kind::object, .registration_key = 1236236,
    .name_string = 10020, .info = 0x808c, .alloc = &Simpbranch_EXPeriment::Alloc, .description = "Oplugh_0",
    .big_icon = "bbmp_h1.tif", .small_icon = "sbmp_h1.tif", .cache_policy = Tcache_policy::always_build,
    .execution_priorities = branch_priorities, .greyed_parameters = branch_greyed_parameters, .kind_slot = 13,
    .spline_kind = true, .left_out_tags = plugin_ids::sound_variation_tags};

extern constinit const Tplugin_row branchinfo_tag_row = {
    .id = plugin_ids::branchinfo_tag, .kind = Tplugin_kind::tag, .name_string = 10021,
    .alloc = &Simpbranch_EXPerimentBranchinfoTag::Alloc, .description = "Tplugh_0", .big_icon = "tbmp_h0.tif"};
