// Copying sound data between sound variation tags: the host's copy of a tag,
// and the parts a tag takes over from a tag dropped on its link fields.
#include <mutex>

#include "object/sound/store/sndpatch2.h"
#include "object/sound/tag/soundvartag.h"

namespace {

constexpr LONG copy_part_slots = 1;
constexpr LONG copy_part_filter = 2;
constexpr LONG copy_part_status = 4;
constexpr LONG copy_part_status_and_list = 8;
constexpr LONG copy_part_evaluated_sound = 256;
constexpr LONG copy_everything = -1;
constexpr LONG copied_scrub_state = 0x7FFFFFFF;
constexpr LONG copied_handle_status = -1;

}  // namespace

Bool SoundVarTag::CopyTo(NodeData* dest, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) {
  auto* target = dynamic_cast<SoundVarTag*>(dest);
  if (target) target->copy_SoundData_from(this, 1, copy_everything);
  return TRUE;
}

LONG SoundVarTag::copy_SoundData_from(SoundVarTag* source, LONG, LONG flags) {
  if (!source || source == this) return 0;
  // The copy replaces the sound and state that Execute may be using on an
  // evaluation thread.
  const std::lock_guard<std::recursive_mutex> playback(playback_mutex());
  LONG answer = 0;
  const bool all = flags == copy_everything;
  if (all || (flags & copy_part_slots)) {
    answer |= do_copy_SoundData_from(source, 0, copy_part_slots);
    answer |= do_copy_SoundData_from(source, 0, copy_part_evaluated_sound);
  }
  if (all || (flags & copy_part_filter)) answer |= do_copy_SoundData_from(source, 0, copy_part_filter);
  if (all || (flags & copy_part_status)) answer |= do_copy_SoundData_from(source, 0, copy_part_status);
  return answer;
}

LONG SoundVarTag::do_copy_SoundData_from(SoundVarTag* source, LONG, LONG part) {
  if (!source || source == this) return 0;
  switch (part) {
    case copy_part_slots:
      copy_slots_and_settings(*source);
      return 1;
    case copy_part_filter:
      copy_filter_settings(*source);
      return 1;
    case copy_part_status:
      sound_data.evaluated_sound.status = copied_handle_status;
      return 1;
    case copy_part_status_and_list:
      sound_data.evaluated_sound.status = copied_handle_status;
      ensure_evaluation_list();
      return 0;
    case copy_part_evaluated_sound:
      sound_data.evaluated_sound.status = copied_handle_status;
      copy_evaluated_sound(*source);
      return 1;
    default:
      return 0;
  }
}

void SoundVarTag::copy_slots_and_settings(const SoundVarTag& source) {
  ensure_evaluation_list();
  if (source.sound_data.has_sound == 0) {
    restart_playback_state();
    return;
  }
  if (sound_data.evaluated_sound.file_sound) sound_data.evaluated_sound.file_sound->FlushAll_new8er();
  if (sound_data.has_sound == 1) {
    for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
      eval_settings.monochan_idnum_erase(k);
      eval_settings.slot_index[k] = -1;
    }
  } else {
    sound_data.has_sound = 1;
  }
  const SoundVarTag_EvalSoundData& from = source.eval_settings;
  SoundVarTag_EvalSoundData& to = eval_settings;
  to.first_bound = from.first_bound;
  to.second_bound = from.second_bound;
  to.smoothing_look_back = from.smoothing_look_back;
  to.smoothing_look_ahead = from.smoothing_look_ahead;
  to.time_offset = from.time_offset;
  to.spare_long = from.spare_long;
  to.sound_setting_1 = from.sound_setting_1;
  to.spare_real = from.spare_real;
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
    to.slot_on[k] = from.slot_on[k];
    to.slot_gain[k] = from.slot_gain[k];
    to.slot_index[k] = from.slot_index[k];
    to.monochan_idnum_copied(k);
  }
  to.master_gain = from.master_gain;
  restart_playback_state();
}

// What this tag may be playing no longer belongs to its state, which starts
// again: the player stops rather than play on unowned.
void SoundVarTag::restart_playback_state() {
  std::lock_guard<std::recursive_mutex> guard(playback_mutex());
  stop_player();
  scrub_state = copied_scrub_state;
}

void SoundVarTag::copy_filter_settings(const SoundVarTag& source) {
  const SoundVarTag_EvalSoundData_FilterSettings& from = source.eval_settings.filter;
  SoundVarTag_EvalSoundData_FilterSettings& to = eval_settings.filter;
  to = SoundVarTag_EvalSoundData_FilterSettings{};
  to.band_centre = from.band_centre;
  to.band_width_below = from.band_width_below;
  to.band_width_above = from.band_width_above;
  to.filtered_share = from.filtered_share;
  to.filter_on = from.filter_on;
}

void SoundVarTag::copy_evaluated_sound(SoundVarTag& source) {
  // The reference the handle held before is given back once the new one is
  // counted, so an entry both refer to never drops to no holder in between.
  const bool held = sound_data.evaluated_sound.list_marker == handle_refers_to_play_list;
  const LONG old_index = sound_data.evaluated_sound.list_index;
  if (!source.sound_data.evaluated_sound.twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(&sound_data.evaluated_sound)) {
    return;
  }
  if (held) sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(old_index);
}
