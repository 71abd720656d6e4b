/*
 * Implements the store handle. A handle either refers to a play/scrub/evaluate entry through
 * list_marker and list_index, or holds host sounds that its destructor frees. Rebuilding makes a
 * mono host sound from the entry's 16-bit samples. Copying passes the reference on and adds a
 * holder to the entry. Loading replaces file_sound only after the new load succeeds. The raw-data,
 * info and player functions act on built_sound alone.
 */
#include "object/sound/store/sndpatch2_handle.h"

#include <cstring>

#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "object/sound/store/sndpatch2.h"

namespace {

// The frequency code handed to Init for the store's 44100 Hz form.
constexpr LONG store_freqcode = 2;

Tmy_new_single_sound_info* referenced_entry(const Twrap_BaseSound& handle) {
  Tmy_new_single_sound_liste* first = first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
  // Null when the first list block cannot be made or the handle refers to no list entry.
  if (!first || handle.list_marker != handle_refers_to_play_list) return nullptr;
  return first->entry_at(handle.list_index);
}

void set_mono_samples(Tmy_BaseSound& sound, const Tmy_new_single_sound& record, LONG n) {
  for (LONG i = 0; i < n; ++i) {
    WORD s = 0;
    // Samples lie as bytes, so each word is copied out rather than read in place. Both sides of
    // SData get the same value, which makes the sound mono.
    std::memcpy(&s, record.samples + 2 * static_cast<std::size_t>(i), sizeof s);
    sound.SetSample(i, SData{s, s});
  }
}

}  // namespace

Twrap_BaseSound::~Twrap_BaseSound() {
  Tmy_BaseSound::Free(file_sound);
  Tmy_BaseSound::Free(built_sound);
}

LONG Twrap_BaseSound::einen_Tmy_BaseSound_basteln(LONG, Tmy_BaseSound*& out) {
  // Made first so the list exists before the marker is checked.
  first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
  if (list_marker != handle_refers_to_play_list) return 0;
  // Cleared only after the marker check, so a handle with no entry leaves out as it was.
  out = nullptr;
  const Tmy_new_single_sound_info* entry = referenced_entry(*this);
  if (!entry || !entry->sound) return 0;
  out = new_mono_sound_from_samples(*entry->sound);
  return out ? 1 : 0;
}

Tmy_BaseSound* new_mono_sound_from_samples(const Tmy_new_single_sound& record) {
  // An odd trailing byte is dropped: 5 bytes give 2 samples.
  const LONG n = record.byte_count / 2;
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc(400);
  if (!sound) return nullptr;
  // A sound that fails Init is freed, so nothing leaks to the caller.
  if (!sound->Init(n, store_freqcode, 0, 1, 400)) {
    Tmy_BaseSound::Free(sound);
    return nullptr;
  }
  set_mono_samples(*sound, record, n);
  return sound;
}

LONG Twrap_BaseSound::twbs_comp_checksum_a(Tmy_BaseSound* sound, Tchecksum16_type* out) {
  int stereo = 0;
  int b16 = 0;
  LONG samples = 0;
  const void* raw = nullptr;
  if (sound) {
    sound->GetSoundInfo(&stereo, &b16, nullptr, &samples, nullptr, nullptr);
    raw = sound->GetRAW();
  }
  // The layout is stereo*2+b16, so 16-bit stereo gives 3. Without a sound or raw data, zero
  // samples are summed.
  Tchecksum16_calc::go_compsoundchecksum(raw, checksum, raw ? samples : 0, stereo * 2 + b16, 0);
  if (out) *out = checksum;
  return 8;
}

void* Twrap_BaseSound::twbs_GetRAW(LONG) { return built_sound ? built_sound->GetRAW() : nullptr; }

void Twrap_BaseSound::twbs_GetSoundInfo_12(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length,
                                          LONG* channels) {
  if (!built_sound) return;
  int local_stereo = 0;
  int local_b16 = 0;
  LONG local_freqcode = 0;
  LONG local_samples = 0;
  BaseTime local_length;
  LONG local_channels = 0;
  built_sound->GetSoundInfo(stereo ? stereo : &local_stereo, b16 ? b16 : &local_b16,
                            freqcode ? freqcode : &local_freqcode, samples ? samples : &local_samples,
                            length ? length : &local_length, channels ? channels : &local_channels);
}

LONG Twrap_BaseSound::twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(Twrap_BaseSound* other) {
  first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
  if (list_marker != handle_refers_to_play_list || !other) return 0;
  other->list_marker = handle_refers_to_play_list;
  other->list_index = list_index;
  Tmy_BaseSound::Free(other->file_sound);
  Tmy_BaseSound::Free(other->built_sound);
  // The entry's usage count rises because other now holds it as well.
  sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(list_index);
  return 1;
}

LONG Twrap_BaseSound::twbs_Load_new8er_temp(const Filename& file) {
  Tmy_BaseSound* sound = Tmy_BaseSound::Alloc(300);
  // On a failed load the old file_sound stays as it was.
  if (!sound || !sound->Load(file)) {
    Tmy_BaseSound::Free(sound);
    return 0;
  }
  Tmy_BaseSound::Free(file_sound);
  file_sound = sound;
  return 88;
}

Tmy_BaseSound* Twrap_BaseSound_twbs_get_the_BaseSound(const Twrap_BaseSound& handle) { return handle.built_sound; }

Bool Tmy_GePlaySnd_Open(Tmy_GePlaySnd& player, const Twrap_BaseSound& handle, LONG number) {
  const Tmy_BaseSound* sound = Twrap_BaseSound_twbs_get_the_BaseSound(handle);
  return sound ? player.Open(*sound, number) : FALSE;
}
