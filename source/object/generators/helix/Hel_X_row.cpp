// The helix generator's rows: the generator and its sound variation tag.
#include "object/framework/plugin_table.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/soundvartag_hel_x.h"

namespace {
// The helix joins one pass and always shows its count, its spare setting and
// its tag button greyed.
constexpr LONG helix_priorities[] = {5000};
constexpr LONG helix_greyed_parameters[] = {701010, 701090, 700010};
void helix_sound_defaults(BaseContainer* bc) { Hel_X_EXPeriment::Hel_X_EXPeriment_InitContainer_help(bc, 0, nullptr); }
}  // namespace

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant helix_sound_variant;

extern constinit const Tplugin_row helix_generator_row = {
    .id = plugin_ids::helix_generator, .kind = Tplugin_kind::object, .registration_key = 33, .name_string = 10016,
    .info = 0x808c, .alloc = &Hel_X_EXPeriment::Alloc, .description = "Opluga_0", .big_icon = "bbmp_a0.tif",
    .small_icon = "sbmp_a0.tif", .cache_policy = Tcache_policy::always_build,
    .execution_priorities = helix_priorities, .greyed_parameters = helix_greyed_parameters, .kind_slot = 7,
    .spline_kind = true, .fenwright_spline = true, .left_out_tags = plugin_ids::sound_variation_tags,
    .sound_tag = plugin_ids::sound_tag_helix, .sound_variant = &helix_sound_variant,
    .sound_defaults = &helix_sound_defaults};

const SoundVarTag_variant helix_sound_variant =
    make_sound_variant(helix_generator_row, 22400, {20600, 20700, 20800, 20900}, sound_layout_helix_a, 10910, 10920,
                       sound_layout_helix_c, {21200, 21300, 21400, 21500});

extern constinit const Tplugin_row sound_tag_helix_row = {
    .id = plugin_ids::sound_tag_helix, .kind = Tplugin_kind::tag, .name_string = 10016, .alloc = &Alloc_SoundVarTagM,
    .description = "Tpluga_0", .big_icon = "tbmp_a0.tif"};
