// What differs between the sound variation tags of the generators: their
// IDs, the container IDs the tag core works through, the tag's own on switch
// and sound settings, and the generator defaults its targets start with.
#pragma once

#include <array>

#include "hostsdk/hs_container.h"
#include "object/sound/tag/soundvartag_resids.h"

struct Tplugin_row;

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
  mutable LONG result_button_count = 0;
  mutable LONG wave_button_count = 0;
  // The buttons that take over the generator's values, group 1 first; 0 ends
  // the list.
  LONG take_over_buttons[4] = {};

  LONG result_button() const { return ids_b.result_bitmap(); }
  LONG wave_button() const { return ids_b.wave_bitmap(); }
  // The group the take-over button `id` copies; 0 for any other ID.
  LONG take_over_group(LONG id) const;
};

// The variant of a generator's tag: its IDs and defaults from the generator's
// row, the rest as given. Each generator defines its own beside its row,
// which points to it.
SoundVarTag_variant make_sound_variant(const Tplugin_row& generator, LONG on_switch, std::array<LONG, 4> sounds,
                                       const SoundVarTag_resids_A& ids_a, LONG wave_button, LONG spare,
                                       const SoundVarTag_resids_C& ids_c, std::array<LONG, 4> take_over_buttons);

// The container layouts the generators' tags share.
inline constexpr SoundVarTag_resids_A sound_layout_part_a{{401400, 401160, 401200, 401100, 401120, 401140, 401150,
                                                           402400, 13910, 13920, 420750, 420760}};
inline constexpr SoundVarTag_resids_A sound_layout_mix_a{{520250, 520140, 520150, 520110, 520120, 520130, 520135,
                                                          550250, 13910, 13920, 520750, 520760}};
inline constexpr SoundVarTag_resids_A sound_layout_helix_a{{21100, 20400, 20500, 20100, 20200, 20300, 20350, 23000,
                                                            13910, 13920, 20750, 20760}};
inline constexpr SoundVarTag_resids_A sound_layout_gromo_a{{502200, 501800, 501900, 501500, 501600, 501700, 501750,
                                                            504100, 13910, 13920, 520750, 520760}};
inline constexpr SoundVarTag_resids_C sound_layout_part_c{{11930, 11940, 11950, 11960, 11980, 11990}};
inline constexpr SoundVarTag_resids_C sound_layout_mix_c{{12930, 12940, 12950, 12960, 12980, 12990}};
inline constexpr SoundVarTag_resids_C sound_layout_helix_c{{10930, 10940, 10950, 10960, 10980, 10990}};

// The variant of the tag `tag_id`, as the generator row naming it points to;
// null for an ID no such row names.
const SoundVarTag_variant* sound_tag_variant(LONG tag_id);

// Every sound tag ID of the module, in order, ended by -1.
const LONG* get_soundtagids_list();
// TRUE when id is one of them.
Bool check_is_soundtag(LONG id);
// TRUE when the tag `tag_id` belongs to the generator `object_id`.
Bool check_NodeId_tag_vs_object_ok(LONG tag_id, LONG object_id);
