// The tag's evaluated sound made again from its slots and kept once in the
// play/scrub/evaluate list, where tags with equal sums share one entry.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_summing.h"

namespace {

Tmy_new_single_sound_liste* recompute_play_list() {
  return first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
}

void recompute_drop_host_sounds(Twrap_BaseSound& handle) {
  Tmy_BaseSound::Free(handle.file_sound);
  Tmy_BaseSound::Free(handle.built_sound);
}

constexpr LONG recompute_block = 4096;  // samples looked at in one piece

// The sum's checksum, taken a piece at a time: the sum itself is not kept.
Tchecksum16_type recompute_checksum(const SoundVarTag_SummedSound& sum) {
  Tchecksum16_running running;
  WORD block[recompute_block];
  for (LONG start = 0; start < sum.length(); start += recompute_block) {
    const LONG end = std::min(start + recompute_block, sum.length());
    sum.write_range(block, start, end);
    running.add_mono16(block, end - start);
  }
  return running.result();
}

// Whether the stored samples are the sum's, compared a piece at a time.
bool recompute_same_as_sum(const char* stored, const void* wanted) {
  const auto& sum = *static_cast<const SoundVarTag_SummedSound*>(wanted);
  if (!stored) return false;
  WORD block[recompute_block];
  for (LONG start = 0; start < sum.length(); start += recompute_block) {
    const LONG end = std::min(start + recompute_block, sum.length());
    sum.write_range(block, start, end);
    if (std::memcmp(stored + 2 * static_cast<std::size_t>(start), block, 2 * static_cast<std::size_t>(end - start))) {
      return false;
    }
  }
  return true;
}

// The play-list entry of the sum: an equal one already there (one holder
// more), found without writing the sum out, else a new one holding it,
// written straight into the memory the entry keeps. -1 when a new one
// cannot be made.
LONG recompute_entry_for(SoundVarTag_SummedSound& sum, const Tchecksum16_type& cs) {
  Tmy_new_single_sound_liste* list = recompute_play_list();
  if (!list) return -1;
  const LONG n = sum.length();
  LONG index = -1;
  if (list->check_checksum_inlist(cs, n * 2, &recompute_same_as_sum, &sum, &index)) {
    sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(index);
    return index;
  }
  auto* samples = static_cast<char*>(HostOS_punkt_Ge_pfeil_Alloc(LLONG{n} * 2, __LINE__, __FILE__, ALLOC_KIND_DIRECT));
  if (!samples) return -1;
  sum.write_samples(reinterpret_cast<WORD*>(samples));
  sum.release();
  // A new entry starts at usage 0, which already counts its maker.
  return list->add_entry_taking_samples(cs, samples, n * 2);
}

// The handle now refers to `index`; the entry it referred to before loses it.
void recompute_refer_to(Twrap_BaseSound& handle, LONG index, const Tchecksum16_type& cs) {
  recompute_drop_host_sounds(handle);
  if (handle.list_marker == handle_refers_to_play_list) {
    sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(handle.list_index);
  }
  handle.list_marker = handle_refers_to_play_list;
  handle.list_index = index;
  // Whoever asks for the sound next compares against the new entry's key.
  handle.checksum = cs;
}

void recompute_refer_to_nothing(Twrap_BaseSound& handle) {
  recompute_play_list();
  if (handle.list_marker != handle_refers_to_play_list) return;
  const LONG previous = handle.list_index;
  handle.list_marker = -1;
  handle.list_index = -1;
  recompute_drop_host_sounds(handle);
  sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(previous);
}

}  // namespace

LONG SoundVarTag::OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(GeListNode* node, LONG mode, LONG reason) {
  svt_note_request(SoundVarTag_request_kind::recompute, node, mode, reason);
  // A new evaluated sound replaces the one Execute may be playing.
  const std::lock_guard<std::recursive_mutex> playback(playback_mutex());
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  const Hsumming_tracks tracks = summing_tracks_of(node, ids_b, ids_c);
  SoundVarTag_SummedSound sum(eval_settings, tracks);
  if (sum.active_slots() == 0) {
    recompute_refer_to_nothing(sound_data.evaluated_sound);
    evaluated_sound_made = 0;
    return -1;
  }
  // A sum of no samples makes no sound.
  if (sum.length() < 1 || !sum.compute(mode == svt_recompute_filtered)) return -1;
  const Tchecksum16_type cs = recompute_checksum(sum);
  const LONG index = recompute_entry_for(sum, cs);
  if (index < 0) return -1;
  recompute_refer_to(sound_data.evaluated_sound, index, cs);
  evaluated_sound_made = 1;
  return 100;
}

LONG SoundVarTag::OnMessage_8_CHANNEL_update_sound(GeListNode* node, LONG, LONG reason, int read) {
  if (read == 1) SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  return recompute(node, reason);
}

LONG SoundVarTag::OnMessage_8_CHANNEL_update_sound_testwith_Bitmap(GeListNode* node, LONG reason, LONG,
                                                                   BaseBitmap*&) {
  recompute(node, reason);
  return 0;
}
