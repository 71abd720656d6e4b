// What differs between the sound variation tags of the generators: their
// IDs, the container IDs the tag core works through, the tag's own on switch
// and sound settings, and the generator defaults its targets start with.
#pragma once

#include "hostsdk/hs_container.h"
#include "object/sound/tag/soundvartag_resids.h"

struct SoundVarTag_variant {
  LONG tag_id = 0;
  LONG generator_id = 0;
  LONG on_switch = 0;
  LONG sound_settings[4] = {};
  SoundVarTag_resids_A ids_a;
  SoundVarTag_resids_B ids_b;
  SoundVarTag_resids_C ids_c;
  // Writes the generator's defaults into a tag's container.
  void (*generator_defaults)(BaseContainer* bc) = nullptr;
  // How often the two bitmap buttons were asked for their value: each answer
  // differs from the last, so the host redraws them every time.
  LONG* result_button_counter = nullptr;
  LONG* wave_button_counter = nullptr;
  // The buttons that take over the generator's values, group 1 first; 0 ends
  // the list.
  LONG take_over_buttons[4] = {};

  LONG result_button() const { return ids_b.result_bitmap(); }
  LONG wave_button() const { return ids_b.wave_bitmap(); }
  // The group the take-over button `id` copies; 0 for any other ID.
  LONG take_over_group(LONG id) const;
};

// The variant of the tag `tag_id`; null for an ID that is no registered sound tag.
const SoundVarTag_variant* sound_tag_variant(LONG tag_id);

// Every sound tag ID of the module, in order, ended by -1.
const LONG* get_soundtagids_list();
// TRUE when id is one of them.
Bool check_is_soundtag(LONG id);
// TRUE when the tag `tag_id` belongs to the generator `object_id`.
Bool check_NodeId_tag_vs_object_ok(LONG tag_id, LONG object_id);

// The two growth and morph tags share one class; the code its allocation
// stores tells them apart.
inline constexpr LONG gromo_variant_growth = 8755;
inline constexpr LONG gromo_variant_morph = 4386;
// The tag and generator IDs of a code; any code but the growth one is morph.
LONG gromo_tag_id_of(LONG variant_code);
LONG gromo_object_id_of(LONG variant_code);
