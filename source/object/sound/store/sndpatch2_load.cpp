#include "object/sound/store/sndpatch2_load.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/store/sndpatch2_convert.h"

namespace {

constexpr LONG max_channels = 8;

bool channel_count_usable(LONG channels) { return channels >= 1 && channels <= max_channels; }

// The key a channel is searched by: over its source samples, except 4-byte
// samples, which are keyed on what they convert to.
void channel_checksum(const void* raw, LONG frames, LONG channels, LONG channel,
                      const T_help_sndinfo_for_resampling_A& format, const char* converted, LONG count,
                      Tchecksum16_type& cs) {
  if (format.bytes_per_sample == 4) {
    Tchecksum16_calc::go_compsoundchecksum(converted, cs, count, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  } else {
    Tchecksum16_calc::go_compsoundchecksum_hart(raw, cs, frames, 0, channels, channel, 1, &format);
  }
}

// Answers -1 for a channel not stored, with the reason.
LONG refuse(Tmy_NEW_BaseSound* sound, LONG reason) {
  if (sound) sound->refused = reason;
  return -1;
}

// The entry of `count` 16-bit samples at `bytes` with checksum `cs`, which
// it takes over: an equal entry already stored (the bytes are freed then,
// and *existed is true), or a new one; -1 without memory.
LONG entry_taking_samples(Tmy_new_single_sound_liste* first, const Tchecksum16_type& cs, char* bytes, LONG count,
                          bool* existed) {
  LONG index = -1;
  *existed = first->check_checksum_inlist(cs, bytes, count * 2, &index) != 0;
  if (*existed) {
    HostOS_punkt_Ge_pfeil_Free(bytes);
    return index;
  }
  return first->add_entry_taking_samples(cs, bytes, count * 2);
}

// Whether `frames` at `rate`, converted, stay below the store's limit
// `channels` times over (a count that cannot be converted is refused later,
// as unreadable).
bool frames_fit_store(LLONG frames, Real rate, LONG channels) {
  const LLONG out_count = converted_sample_count(frames, rate);
  return out_count < 0 || out_count < store_sample_limit / channels;
}

// Whether the sound's channels, converted, stay below the store's limit all
// together: a small file claiming a long time at a low rate is refused
// before anything is allocated.
bool file_fits_store(const Tmy_NEW_BaseSound* sound, LONG channels) {
  T_help_sndinfo_for_resampling_A format;
  LONG frames = 0;
  if (!sound || !sound->sound || !get_sndinfo_for_resampling(*sound->sound, format, frames)) return true;
  return frames_fit_store(frames, format.rate, channels);
}

void put_single_index(Tidxnummern_arr* out, LONG index) {
  Tidxnummern_arr single;
  single.index[0] = index;
  single.last = 0;
  *out = single;
}

}  // namespace

LONG Tmy_new_single_8_sounds_verwaltung::new_sound_get_filechannelcount(const Tmy_NEW_BaseSound* sound) {
  return sound && sound->sound ? sound->sound->get_channel_count() : 0;
}

LONG Tmy_new_single_8_sounds_verwaltung::new_sound_from_1_channel_hart(Tmy_NEW_BaseSound* sound, LONG channels,
                                                                        LONG channel) {
  if (!sound || !sound->sound || channel < 0 || channel >= channels) return refuse(sound, load_refused_unreadable);
  Tmy_new_single_sound_liste* first = first_block_made(Tmy_new_single_sound_liste_first_record);
  if (!first) return refuse(sound, load_refused_no_memory);
  T_help_sndinfo_for_resampling_A format;
  LONG frames = 0;
  if (!get_sndinfo_for_resampling(*sound->sound, format, frames) || format.channels != channels) {
    return refuse(sound, load_refused_unreadable);
  }
  // Refused before the source is read or anything allocated.
  const LLONG out_count = converted_sample_count(frames, format.rate);
  if (out_count < 0) return refuse(sound, load_refused_unreadable);
  if (out_count >= store_sample_limit) return refuse(sound, load_refused_too_long);
  // A sound that converts to nothing to store is too short for its rate,
  // which is no want of memory.
  if (converted_buffer_bytes(out_count, format.rate) == 0) return refuse(sound, load_refused_no_sample);
  const void* raw = sound->sound->GetRAW();
  if (frames > 0 && !raw) return refuse(sound, load_refused_unreadable);

  char* converted = nullptr;
  LONG count = 0;
  go_copy_singlechannel_hart(raw, converted, frames, count, 0, channels, channel, 0, 1, &format);
  if (!converted) return refuse(sound, load_refused_no_memory);
  Tchecksum16_type cs;
  channel_checksum(raw, frames, channels, channel, format, converted, count, cs);

  bool existed = false;
  const LONG index = entry_taking_samples(first, cs, converted, count, &existed);
  if (index < 0) return refuse(sound, load_refused_no_memory);
  sound->result_marker = existed ? loaded_as_existing_entry : loaded_as_new_entry;
  return index;
}

namespace {

// The host's question before it decodes a file: `user` points to the
// channels counted (1 for one channel, 0 for all of them).
Bool header_fits_store(const GeSndInfo_13016* info, void* user) {
  if (!info || !channel_count_usable(info->channels)) return TRUE;
  // The host decodes every channel at the file's own rate before anything is
  // converted: a file at a high rate is bounded by what that takes.
  if (info->samples >= store_sample_limit / info->channels) return FALSE;
  const LONG counted = *static_cast<const LONG*>(user) == 1 ? 1 : info->channels;
  return frames_fit_store(info->samples, info->rate, counted) ? TRUE : FALSE;
}

}  // namespace

LONG Tmy_new_single_8_sounds_verwaltung::load_sound_file(const Filename& file, bool one_channel, Tmy_BaseSound** out) {
  *out = nullptr;
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc();
  if (!sound) return load_refused_no_memory;
  LONG counted = one_channel ? 1 : 0;
  const LONG answer = sound->LoadChecked(file, &header_fits_store, &counted);
  if (answer == SOUND_LOAD_DONE) {
    *out = sound;
    return load_refused_none;
  }
  Tmy_BaseSound::Free(sound);
  switch (answer) {
    case SOUND_LOAD_REFUSED: return load_refused_too_long;
    case SOUND_LOAD_NO_MEMORY: return load_refused_no_memory;
    default: return load_refused_unreadable;
  }
}

LONG Tmy_new_single_8_sounds_verwaltung::handle_load_new_sound_A(Tmy_NEW_BaseSound* sound, LONG reason,
                                                                  Tidxnummern_arr* out) {
  // Checked first: a wrong reason must leave no entry behind without a holder.
  if (reason != load_all_channels_reason) return load_wrong_reason;
  const LONG channels = new_sound_get_filechannelcount(sound);
  if (!channel_count_usable(channels) || !out) return 0;
  if (!file_fits_store(sound, channels)) {
    sound->refused = load_refused_too_long;
    return 0;
  }
  Tidxnummern_arr loaded;
  for (LONG channel = 0; channel < channels; ++channel) {
    const LONG index = new_sound_from_1_channel_hart(sound, channels, channel);
    if (index == -1) continue;
    loaded.index[++loaded.last] = index;
  }
  *out = loaded;
  return loaded.last + 1;
}

LONG Tmy_new_single_8_sounds_verwaltung::handle_load_new_sound_A_singlevariante_probierenwir(
    Tmy_NEW_BaseSound* sound, LONG, Tidxnummern_arr* out, LONG channel) {
  const LONG channels = new_sound_get_filechannelcount(sound);
  if (!channel_count_usable(channels) || channel < 1 || channel > channels) return load_single_channel_count_refused;
  if (!out) return 0;
  const LONG index = new_sound_from_1_channel_hart(sound, channels, channel - 1);
  if (index == -1) return 0;
  put_single_index(out, index);
  return 1;
}

LONG Tmy_new_single_8_sounds_verwaltung::handle_load_new_sound_B(Tmy_NEW_BaseSound* sound, LONG reason,
                                                                  Tidxnummern_arr* out) {
  if (reason != load_rebuilt_sound_reason) return load_wrong_reason;
  if (!out) return 0;
  const LONG index = new_sound_from_1_channel_hart(sound, 1, 0);
  if (index == -1) return 0;
  put_single_index(out, index);
  return 1;
}

LONG Tmy_new_single_8_sounds_verwaltung::store_read_samples(Tmy_new_single_sound& samples) {
  char* bytes = samples.samples;
  const LONG byte_count = samples.byte_count;
  samples = Tmy_new_single_sound{};
  const LONG count = byte_count / 2;
  Tmy_new_single_sound_liste* first = first_block_made(Tmy_new_single_sound_liste_first_record);
  if (!first || !bytes || count < 1 || count >= store_sample_limit) {
    HostOS_punkt_Ge_pfeil_Free(bytes);
    return -1;
  }
  Tchecksum16_type cs;
  Tchecksum16_calc::go_compsoundchecksum(bytes, cs, count, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  bool existed = false;
  return entry_taking_samples(first, cs, bytes, count, &existed);
}
