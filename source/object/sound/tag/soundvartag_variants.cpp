/*
 * Builds the per-generator variant records of the sound variation tags and answers lookups over
 * them. make_sound_variant takes the tag ID, generator ID and defaults from the generator's row,
 * fills the B layout through slot_ids, and copies the rest from its arguments. sound_tag_variant
 * scans the plugin rows for the first row that points to a variant and names the asked tag. The
 * tag-list checks walk sound_variation_tags up to its -1 end.
 */
#include "object/sound/tag/soundvartag_variants.h"

#include "object/framework/plugin_table.h"

namespace {

using namespace plugin_ids;

// B: three IDs per slot (on, load button, text), then the eight gains, then
// master gain, save button, the tag's ID, the result bitmap, the waveform
// bitmap and one ID the variant keeps.
SoundVarTag_resids_B slot_ids(LONG tag_id, LONG wave_button, LONG spare) {
  SoundVarTag_resids_B b;
  // Slot k fills three IDs in a row and one gain; for k = 2 that is 22602, 22702 and 22802 at
  // id[6..8], and 22902 at id[26].
  for (LONG k = 0; k < 8; ++k) {
    b.id[3 * k] = 22600 + k;
    b.id[3 * k + 1] = 22700 + k;
    b.id[3 * k + 2] = 22800 + k;
    b.id[24 + k] = 22900 + k;
  }
  // The tail fills id[32..37], so the tag's own ID lands at id[34].
  const LONG tail[] = {22500, 22510, tag_id, 10900, wave_button, spare};
  for (LONG i = 0; i < 6; ++i) b.id[32 + i] = tail[i];
  return b;
}

}  // namespace

SoundVarTag_variant make_sound_variant(const Tplugin_row& generator, LONG on_switch, std::array<LONG, 4> sounds,
                                       const SoundVarTag_resids_A& ids_a, LONG wave_button, LONG spare,
                                       const SoundVarTag_resids_C& ids_c, std::array<LONG, 4> take_over_buttons) {
  SoundVarTag_variant v;
  v.tag_id = generator.sound_tag;
  v.generator_id = generator.id;
  v.on_switch = on_switch;
  for (std::size_t i = 0; i < sounds.size(); ++i) v.sound_settings[i] = sounds[i];
  v.ids_a = ids_a;
  v.ids_b = slot_ids(generator.sound_tag, wave_button, spare);
  v.ids_c = ids_c;
  v.generator_defaults = generator.sound_defaults;
  for (std::size_t i = 0; i < take_over_buttons.size(); ++i) v.take_over_buttons[i] = take_over_buttons[i];
  return v;
}

const SoundVarTag_variant* sound_tag_variant(LONG tag_id) {
  for (const Tplugin_row* row : plugin_rows()) {
    // Rows without a variant are skipped, and the first matching row wins.
    if (row->sound_variant && row->sound_tag == tag_id) return row->sound_variant;
  }
  return nullptr;
}

LONG SoundVarTag_variant::take_over_group(LONG id) const {
  // Unused take-over entries hold 0, so without this early answer an ID of 0 would match the first
  // unused entry and report a group.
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
  // An unknown tag gives a null variant and so FALSE.
  return v && v->generator_id == object_id ? TRUE : FALSE;
}
