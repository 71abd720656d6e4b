// The tag's evaluated sound made again from its slots and kept once in the
// play/scrub/evaluate list, where tags with equal sums share one entry.
#include <mutex>

#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_summing.h"

namespace {

constexpr LONG recompute_store_freqcode = 2;

Tmy_new_single_sound_liste* recompute_play_list() {
  return first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
}

void recompute_drop_host_sounds(Twrap_BaseSound& handle) {
  Tmy_BaseSound::Free(handle.file_sound);
  Tmy_BaseSound::Free(handle.built_sound);
}

// The play-list entry of these samples: an equal one already there (one
// holder more), else a new one. -1 when a new one cannot be made.
LONG recompute_entry_for(const WORD* samples, LONG n, const Tchecksum16_type& cs) {
  Tmy_new_single_sound_liste* list = recompute_play_list();
  if (!list) return -1;
  const char* bytes = reinterpret_cast<const char*>(samples);
  LONG index = -1;
  if (list->check_checksum_inlist(cs, bytes, n * 2, &index)) {
    sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(index);
    return index;
  }
  // A new entry starts at usage 0, which already counts its maker.
  return list->new_sound_from_existing_sound_RAW(bytes, n, 1, cs, &index) ? index : -1;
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
  if (!sum.compute(mode == svt_recompute_filtered)) return -1;
  const LONG n = sum.length();
  Tmy_BaseSound* result = Tmy_BaseSound::Alloc();
  WORD* raw = result && result->Init(n, recompute_store_freqcode, 0, 1) ? static_cast<WORD*>(result->GetRAW())
                                                                        : nullptr;
  if (!raw) {
    Tmy_BaseSound::Free(result);
    return -1;
  }
  sum.write_samples(raw);
  Tchecksum16_type cs;
  Tchecksum16_calc::go_compsoundchecksum(raw, cs, n, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  const LONG index = recompute_entry_for(raw, n, cs);
  Tmy_BaseSound::Free(result);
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
