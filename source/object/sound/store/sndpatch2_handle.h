// A tag's handle on a sound of the store: the play/scrub/evaluate entry it
// refers to, a sound just loaded from a file, and a host sound rebuilt from
// the entry on demand. The handle owns both host sounds; the store owns the
// entry, and the handle's owner counts itself as one of its holders.
#pragma once

#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "object/sound/store/sndpatch2_checksum.h"

class Tmy_GePlaySnd;
struct Tmy_new_single_sound;

// The list marker of a handle that refers to a play/scrub/evaluate entry:
// 'list' as it lies in memory.
inline constexpr LONG handle_refers_to_play_list = 0x7473696C;

class Twrap_BaseSound {
 public:
  Twrap_BaseSound() = default;
  ~Twrap_BaseSound();
  Twrap_BaseSound(const Twrap_BaseSound&) = delete;
  Twrap_BaseSound& operator=(const Twrap_BaseSound&) = delete;

  // Rebuilds a host sound from the referenced entry: a mono 16-bit 44100 Hz
  // sound holding the entry's samples, into out (the caller owns it). 1 when
  // built; 0 with out unchanged when the handle refers to no entry, and 0
  // with out null when the entry has no samples or the host cannot make the
  // sound. `number` has no effect.
  LONG einen_Tmy_BaseSound_basteln(LONG number, Tmy_BaseSound*& out);
  // The checksum of the sound's samples (layout from its stereo and 16-bit
  // flags) into the handle's checksum, and into out when given. Answers 8.
  LONG twbs_comp_checksum_a(Tmy_BaseSound* sound, Tchecksum16_type* out);
  // The raw samples of the built sound, null when none is built.
  void* twbs_GetRAW(LONG number);
  // GetSoundInfo of the built sound; outputs may be null. Nothing without a
  // built sound.
  void twbs_GetSoundInfo_12(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length, LONG* channels);
  // Makes `other` refer to this handle's entry, freeing other's host
  // sounds; the entry gains a holder. 1; 0 (other unchanged) when this
  // handle refers to no entry.
  LONG twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(Twrap_BaseSound* other);
  // Loads `file` through the host as the handle's file sound (replacing the
  // one it held): 88, or 0 when the host cannot load it.
  LONG twbs_Load_new8er_temp(const Filename& file);

  LONG status = 0;
  LONG list_marker = -1;  // handle_refers_to_play_list, else -1
  LONG list_index = -1;
  Tmy_BaseSound* file_sound = nullptr;
  Tchecksum16_type checksum;
  Tmy_BaseSound* built_sound = nullptr;
};

// A new host sound, mono, 16-bit at 44100 Hz, holding the samples of
// `record` (the caller owns it); null when the host cannot make one.
Tmy_BaseSound* new_mono_sound_from_samples(const Tmy_new_single_sound& record);

// The built sound of a handle; null when none is built.
Tmy_BaseSound* Twrap_BaseSound_twbs_get_the_BaseSound(const Twrap_BaseSound& handle);

// Opens the player on the sound the handle has built (the player side of
// Tmy_GePlaySnd::Open for store handles). The host's answer; 0 when the
// handle holds no built sound. `number` has no effect.
Bool Tmy_GePlaySnd_Open(Tmy_GePlaySnd& player, const Twrap_BaseSound& handle, LONG number);
