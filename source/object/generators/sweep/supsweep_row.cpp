// The sweep generator's rows: the generator and its sound variation tag.
#include "object/framework/plugin_table.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/soundvartag_part.h"

namespace {
constexpr LONG sweep_priorities[] = {4999};
// Fills a container with the generator's defaults for its sound tag through the generator's
// InitContainer helper.
void sweep_sound_defaults(BaseContainer* bc) { SuperSweep_EXPeriment::SuperSweep_EXPeriment_InitContainer_help(bc, 0); }
}  // namespace

// What its sound tag differs in, defined below from the row itself.
extern const SoundVarTag_variant sweep_sound_variant;

// sound_variant points at sweep_sound_variant, declared extern above so its address can be taken
// here before its definition.
extern constinit const Tplugin_row sweep_generator_row = {
    .id = plugin_ids::sweep_generator, .kind = Tplugin_kind::object, .name_string = 10007, .info = 0x800c,
    .alloc = &SuperSweep_EXPeriment::Alloc, .description = "Oplug0_0", .big_icon = "bbmp_00.tif",
    .small_icon = "sbmp_00.tif", .execution_priorities = sweep_priorities,
    .sound_tag = plugin_ids::sound_tag_sweep, .sound_variant = &sweep_sound_variant,
    .sound_defaults = &sweep_sound_defaults, .debug_name = "ID_MYEMITTER_A_OBJECT"};

// Built from the generator row itself, so it is defined after that row; its numbers are passed as
// they stand.
const SoundVarTag_variant sweep_sound_variant =
    make_sound_variant(sweep_generator_row, 340400, {401500, 401600, 401610, 401620}, sound_layout_part_a, 10930, 10950,
                       sound_layout_part_c, {340300, 340310, 340320});

// The tag row shares the generator's name string and big icon but allocates through
// Alloc_SoundVarTagA.
extern constinit const Tplugin_row sound_tag_sweep_row = {
    .id = plugin_ids::sound_tag_sweep, .kind = Tplugin_kind::tag, .name_string = 10007, .alloc = &Alloc_SoundVarTagA,
    .description = "Tplug0_0", .big_icon = "bbmp_00.tif"};
