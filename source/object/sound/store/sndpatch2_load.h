// Loading sounds into the store: every channel of a loaded sound becomes one
  // main-list entry, shared with an entry of equal content.
#pragma once

#include "hostsdk/hs_string.h"
#include "hostsdk/hs_types.h"

class Tmy_BaseSound;
struct Tmy_new_single_sound;

  // The loaders' answers in a loaded sound's result marker.
inline constexpr LONG loaded_as_new_entry = 0x636F7041;       // 'copA'
inline constexpr LONG loaded_as_existing_entry = 0x636F705A;  // 'copZ'
  // The reasons the loaders must be given.
inline constexpr LONG load_all_channels_reason = 12247022;
inline constexpr LONG load_rebuilt_sound_reason = 0x6C6F6431;  // 'lod1'
  // Answers of the loaders.
inline constexpr LONG load_wrong_reason = 979;
inline constexpr LONG load_single_channel_count_refused = 12387;

  // Why the store took no channel of a loaded sound.
enum : LONG {
  load_refused_none = 0,
  load_refused_unreadable = 1,  // no samples to read, or a format they cannot be read in
  load_refused_too_long = 2,    // more samples, decoded or converted, than the store keeps of a file
  load_refused_no_memory = 3,
  load_refused_no_sample = 4,   // too short for its rate to give one sample after conversion
};

  // A loaded sound on its way into the store; the caller owns both.
struct Tmy_NEW_BaseSound {
  LONG result_marker = 0;
  Tmy_BaseSound* sound = nullptr;
  LONG refused = load_refused_none;  // set by the loaders when a channel was not stored
};

  // The store indices a load gives, packed from the first position.
struct Tidxnummern_arr {
  static constexpr LONG slots = 8;
  LONG index[slots] = {-1, -1, -1, -1, -1, -1, -1, -1};
  LONG last = -1;  // position of the last filled index; -1 when none
};

// The loaders; they keep no state.
struct Tmy_new_single_8_sounds_verwaltung {
  // The channel count of the loaded sound (the older generation: 2 for stereo,
  // else 1); 0 without a sound.
  static LONG new_sound_get_filechannelcount(const Tmy_NEW_BaseSound* sound);
  // Stores channel `channel` (from 0) of a sound with `channels` interleaved
  // channels in the main list: the index of an entry of equal content when one
  // is in use ('copZ'), else of a new entry ('copA'). -1, nothing stored, when
  // the channel cannot be read or converted, would reach store_sample_limit
  // samples, or no memory can be had; the sound's `refused` then says why.
  static LONG new_sound_from_1_channel_hart(Tmy_NEW_BaseSound* sound, LONG channels, LONG channel);

  // Every channel, for reason 12247022 only (else 979, nothing stored): the
  // number of channels stored, their indices in `out`; 0 and nothing stored
  // for a channel count outside 1..8, or when the channels together would
  // reach store_sample_limit samples (refused as too long).
  static LONG handle_load_new_sound_A(Tmy_NEW_BaseSound* sound, LONG reason, Tidxnummern_arr* out);
  // Loads `file` into a new host sound (the caller frees it) for the store.
  // The host asks, from the one opening of the file it loads and before it
  // decodes a sample, whether all its channels together stay below
  // store_sample_limit samples at the file's own rate (what the host
  // decodes), and, with one of them alone for `one_channel`, after
  // conversion.
  // load_refused_none with *out set; else why not (too long, unreadable, no
  // memory) with *out null. A header whose channel count the store cannot use
  // is left to the load to answer; an older host cannot tell a file's format
  // before loading it, and loading then answers for the file.
  static LONG load_sound_file(const Filename& file, bool one_channel, Tmy_BaseSound** out);
  // One channel (counted from 1): 1 and its index first in `out`; 0 (out
  // untouched) when it could not be stored; 12387 and nothing stored for a
  // channel count outside 1..8 or a channel the sound does not have. The
  // long has no effect.
  static LONG handle_load_new_sound_A_singlevariante_probierenwir(Tmy_NEW_BaseSound* sound, LONG,
                                                                  Tidxnummern_arr* out, LONG channel);
  // A mono 16-bit 44100 Hz sound rebuilt from scene data, for reason 'lod1'
  // only (else 979, nothing stored): 1 and its index first in `out`; 0 when
  // it could not be stored.
  static LONG handle_load_new_sound_B(Tmy_NEW_BaseSound* sound, LONG reason, Tidxnummern_arr* out);
  // Mono 16-bit 44100 Hz samples read from scene data, taken over (samples
  // is left empty): the index of an entry of equal content when one is in
  // use (the samples are then freed), else of a new entry that keeps them as
  // they are, without a copy. -1, the samples freed, when there are none or
  // no entry can be had.
  static LONG store_read_samples(Tmy_new_single_sound& samples);
};
