// The mixing generator's rows: the generator and its sound variation tag.
#include "object/framework/plugin_table.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/soundvartag_mixa.h"

namespace {
// The mixing generator joins one pass; its spare count, its spare setting and
// its tag button are shown greyed.
constexpr LONG mixing_priorities[] = {5000};
constexpr LONG mixing_greyed_parameters[] = {50040, 500500, 50050};
void mixing_sound_defaults(BaseContainer* bc) { MixSpline_EXPeriment::MixSpline_EXPeriment_InitContainer_help(bc, 0); }
}  // namespace

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant mixing_sound_variant;

extern constinit const Tplugin_row mixing_generator_row = {
    .id = plugin_ids::mixing_generator, .kind = Tplugin_kind::object, .registration_key = 22, .name_string = 10005,
    .info = 0x808c, .alloc = &MixSpline_EXPeriment::Alloc, .description = "Oplug2_0", .big_icon = "bbmp_20.tif",
    .small_icon = "sbmp_20.tif", .cache_policy = Tcache_policy::dependence_list,
    .execution_priorities = mixing_priorities, .output_in_document_frame = true, .loads_own_description = true,
    .greyed_parameters = mixing_greyed_parameters, .kind_slot = 6, .spline_kind = true,
    .fenwright_spline = true, .left_out_tags = plugin_ids::sound_variation_tags,
    .sound_tag = plugin_ids::sound_tag_mixing, .sound_variant = &mixing_sound_variant,
    .sound_defaults = &mixing_sound_defaults, .debug_name = "   ID_SPLINE_B_OBJECT"};

const SoundVarTag_variant mixing_sound_variant =
    make_sound_variant(mixing_generator_row, 530320, {520200, 520210, 520220, 520230}, sound_layout_mix_a, 10930, 10950,
                       sound_layout_mix_c, {530310});

extern constinit const Tplugin_row sound_tag_mixing_row = {
    .id = plugin_ids::sound_tag_mixing, .kind = Tplugin_kind::tag, .name_string = 10005,
    .alloc = &Alloc_SoundVarTagB, .description = "Tplug2_0", .big_icon = "bbmp_20.tif"};
