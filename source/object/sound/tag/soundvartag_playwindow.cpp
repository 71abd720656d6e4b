// Where a sound variation tag's sound plays in document time, and starting
// the player there.
#include <algorithm>
#include <mutex>

#include "hostsdk/hs_thread.h"
#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag.h"

namespace {

constexpr Real playback_rate = 44100.0;
constexpr LONG window_build_caller = 9988;

bool svt_check_start_condition_NEU(const Hsvt_scrubhelp_NEU& rec, Real t) {
  return rec.window_start <= t && t <= rec.window_end;
}

}  // namespace

Real SoundVarTag::evaluated_sound_duration() const {
  if (sound_data.evaluated_sound.built_sound) {
    return sound_data.evaluated_sound.built_sound->get_sample_count() / playback_rate;
  }
  if (sound_data.evaluated_sound.list_marker != handle_refers_to_play_list) return 0.0;
  std::lock_guard<std::recursive_mutex> store(sound_store_mutex());
  Tmy_new_single_sound_liste* first = *Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference();
  const Tmy_new_single_sound_info* entry = first ? first->entry_at(sound_data.evaluated_sound.list_index) : nullptr;
  return entry && entry->sound ? (entry->sound->byte_count / 2) / playback_rate : 0.0;
}

// The sound begins at document time e: its position is the document time
// minus e, the same time base the analysis uses for the sound value, so what
// is heard matches what drives the generator whatever the preview range. It
// plays where the preview range and the sound overlap.
void SoundVarTag::svt_scrubhelp_for_scrubstart_NEU(Hsvt_scrubhelp_NEU& rec, LONG) {
  const Real sound_begins = rec.document_start + eval_settings.time_offset;
  if (!sound_data.evaluated_sound.built_sound) {
    std::lock_guard<std::recursive_mutex> store(sound_store_mutex());
    Tmy_BaseSound* built = nullptr;
    if (!sound_data.evaluated_sound.einen_Tmy_BaseSound_basteln(window_build_caller, built) || !built) return;
    sound_data.evaluated_sound.built_sound = built;
    sound_data.evaluated_sound.twbs_comp_checksum_a(built, nullptr);
    ensure_evaluation_list();
  }
  rec.offset = -sound_begins;
  rec.window_start = std::max(rec.preview_start, sound_begins);
  rec.window_end = std::min(sound_begins + evaluated_sound_duration(), rec.preview_end);
}

Bool SoundVarTag::svt_start_scrubbingsound_NEU(LONG, const Hsvt_scrubhelp_NEU& rec, LONG mode) {
  // Playback starts only on the main thread, whoever asks.
  if (!player || !GeIsMainThread()) return FALSE;
  if (mode == svt_start_play_button_a) {
    if (!player->IsPlaying() && !Tmy_GePlaySnd_Open(*player, sound_data.evaluated_sound, 0)) return FALSE;
    player->StartAt(0.0);
    return TRUE;
  }
  if (mode != svt_start_scrubbing && mode != svt_start_play_button_b) return FALSE;
  if (!svt_check_start_condition_NEU(rec, rec.current_time)) return FALSE;
  // A player that cannot be opened plays nothing; the start counts as done.
  if (!player->IsPlaying()) Tmy_GePlaySnd_Open(*player, sound_data.evaluated_sound, 0);
  player->StartAt(rec.current_time + rec.offset);
  return TRUE;
}
