#include "object/sound/tag/soundvartag_variants.h"

#include <array>

#include "object/framework/plugin_table.h"

namespace {

using namespace plugin_ids;

// B: three IDs per slot (on, load button, text), then the eight gains, then
// master gain, save button, the tag's ID, the result bitmap, the waveform
// bitmap and one ID the variant keeps.
SoundVarTag_resids_B slot_ids(LONG tag_id, LONG wave_button, LONG spare) {
  SoundVarTag_resids_B b;
  for (LONG k = 0; k < 8; ++k) {
    b.id[3 * k] = 22600 + k;
    b.id[3 * k + 1] = 22700 + k;
    b.id[3 * k + 2] = 22800 + k;
    b.id[24 + k] = 22900 + k;
  }
  const LONG tail[] = {22500, 22510, tag_id, 10900, wave_button, spare};
  for (LONG i = 0; i < 6; ++i) b.id[32 + i] = tail[i];
  return b;
}

// The defaults of a generator, as its row gives them.
using Tdefaults = void (*)(BaseContainer*);
Tdefaults defaults_of(LONG generator) {
  const Tplugin_row* row = plugin_row(generator);
  return row ? row->sound_defaults : nullptr;
}

constexpr SoundVarTag_resids_A part_a{{401400, 401160, 401200, 401100, 401120, 401140, 401150, 402400, 13910, 13920,
                                       420750, 420760}};
constexpr SoundVarTag_resids_A mix_a{{520250, 520140, 520150, 520110, 520120, 520130, 520135, 550250, 13910, 13920,
                                      520750, 520760}};
constexpr SoundVarTag_resids_A helix_a{{21100, 20400, 20500, 20100, 20200, 20300, 20350, 23000, 13910, 13920, 20750,
                                        20760}};
constexpr SoundVarTag_resids_A gromo_a{{502200, 501800, 501900, 501500, 501600, 501700, 501750, 504100, 13910, 13920,
                                        520750, 520760}};
constexpr SoundVarTag_resids_C part_c{{11930, 11940, 11950, 11960, 11980, 11990}};
constexpr SoundVarTag_resids_C mix_c{{12930, 12940, 12950, 12960, 12980, 12990}};
constexpr SoundVarTag_resids_C helix_c{{10930, 10940, 10950, 10960, 10980, 10990}};

std::array<LONG, 12> button_counters{};

SoundVarTag_variant with_take_over(SoundVarTag_variant v, std::array<LONG, 4> buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) v.take_over_buttons[i] = buttons[i];
  return v;
}

SoundVarTag_variant make(LONG tag, LONG generator, LONG on, std::array<LONG, 4> sounds, const SoundVarTag_resids_A& a,
                         LONG wave_button, LONG spare, const SoundVarTag_resids_C& c, void (*defaults)(BaseContainer*),
                         int row) {
  SoundVarTag_variant v;
  v.tag_id = tag;
  v.generator_id = generator;
  v.on_switch = on;
  for (int i = 0; i < 4; ++i) v.sound_settings[i] = sounds[static_cast<std::size_t>(i)];
  v.ids_a = a;
  v.ids_b = slot_ids(tag, wave_button, spare);
  v.ids_c = c;
  v.generator_defaults = defaults;
  v.result_button_counter = &button_counters[static_cast<std::size_t>(2 * row)];
  v.wave_button_counter = &button_counters[static_cast<std::size_t>(2 * row + 1)];
  return v;
}

const std::array<SoundVarTag_variant, 6>& variants() {
  static const std::array<SoundVarTag_variant, 6> table = {
      with_take_over(make(sound_tag_sweep, sweep_generator, 340400, {401500, 401600, 401610, 401620}, part_a, 10930,
                          10950, part_c, defaults_of(sweep_generator), 0),
                     {340300, 340310, 340320}),
      with_take_over(make(sound_tag_growth, growth_object, 503100, {502400, 502500, 502600, 502700}, gromo_a, 10930,
                          10950, part_c, defaults_of(growth_object), 1),
                     {502800, 502900, 503000}),
      with_take_over(make(sound_tag_morph, morph_object, 503100, {502400, 502500, 502600, 502700}, gromo_a, 10930,
                          10950, part_c, defaults_of(morph_object), 2),
                     {502800, 502900, 503000}),
      with_take_over(make(sound_tag_mixing, mixing_generator, 530320, {520200, 520210, 520220, 520230}, mix_a, 10930,
                          10950, mix_c, defaults_of(mixing_generator), 3),
                     {530310}),
      with_take_over(make(sound_tag_helix, helix_generator, 22400, {20600, 20700, 20800, 20900}, helix_a, 10910, 10920,
                          helix_c, defaults_of(helix_generator), 4),
                     {21200, 21300, 21400, 21500}),
      with_take_over(make(sound_tag_tween, tween_generator, 22400, {20600, 20700, 20800, 20900}, helix_a, 10910, 10920,
                          helix_c, defaults_of(tween_generator), 5),
                     {21200}),
  };
  return table;
}

}  // namespace

const SoundVarTag_variant* sound_tag_variant(LONG tag_id) {
  for (const SoundVarTag_variant& v : variants()) {
    if (v.tag_id == tag_id) return &v;
  }
  return nullptr;
}

LONG SoundVarTag_variant::take_over_group(LONG id) const {
  if (id == 0) return 0;
  for (LONG i = 0; i < 4; ++i) {
    if (take_over_buttons[i] == id) return i + 1;
  }
  return 0;
}

const LONG* get_soundtagids_list() { return sound_variation_tags; }

Bool check_is_soundtag(LONG id) {
  for (const LONG* p = sound_variation_tags; *p != -1; ++p) {
    if (*p == id) return TRUE;
  }
  return FALSE;
}

Bool check_NodeId_tag_vs_object_ok(LONG tag_id, LONG object_id) {
  const SoundVarTag_variant* v = sound_tag_variant(tag_id);
  return v && v->generator_id == object_id ? TRUE : FALSE;
}

LONG gromo_tag_id_of(LONG variant_code) {
  return variant_code == gromo_variant_growth ? sound_tag_growth : sound_tag_morph;
}

LONG gromo_object_id_of(LONG variant_code) {
  return variant_code == gromo_variant_growth ? growth_object : morph_object;
}
