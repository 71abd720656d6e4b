// The sound variation tag's channel slots as its messages use them: loading
// a file into free slots, one chosen channel into the lowest empty slot,
// emptying slots and the on/off rule.
#include "hostsdk/hs_dialog.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_resource.h"
#include "my_standards/scene/susi0_params.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_channeldialog.h"
#include "object/sound/tag/soundvartag_slots.h"

namespace {

constexpr LONG cannot_load_message = 400100;
constexpr LONG cannot_read_message = 400110;
constexpr LONG too_long_message = 400120;
constexpr LONG no_memory_message = 400130;
constexpr LONG no_sample_message = 400140;
constexpr LONG start_file_name = 400600;
constexpr LONG file_selector_title = 400620;
constexpr LONG most_channels = 8;
constexpr LONG file_select_load = 0;
constexpr LONG channel_dialog_sub_id = 0xCAFE;

BaseContainer* container_of(GeListNode* node) {
  return node ? static_cast<BaseList2D*>(node)->GetDataInstance() : nullptr;
}

// Lets the user choose a sound file; FALSE when cancelled.
Bool choose_sound_file(Filename& file) {
  file = Filename(GeLoadString(start_file_name));
  return file.FileSelect(0, file_select_load, GeLoadString(file_selector_title));
}

// The channel the user wants of a sound with `channels` channels: the only
// one, or the channel dialog's answer (-1 no choice, 0 cancel).
LONG choose_channel(LONG channels) {
  if (channels == 1) return 1;
  SoundInput_Ask_Channel_Dialog dialog(channels);
  dialog.Open(DLG_TYPE_MODAL, 0, -1, -1, 0, 0, channel_dialog_sub_id);
  return dialog.result;
}

// Shows why a load gave the tag no sound; FALSE, as the load failed.
Bool load_refused(LONG message) {
  MessageDialog(GeLoadString(message));
  return FALSE;
}

// The message for a sound the store took no channel of, or for a file the
// store refused before or while it was loaded.
LONG store_refusal_message(LONG refused) {
  switch (refused) {
    case load_refused_too_long: return too_long_message;
    case load_refused_no_memory: return no_memory_message;
    case load_refused_no_sample: return no_sample_message;
    default: return cannot_read_message;
  }
}

}  // namespace

Bool SoundVarTag::OnMessage_T00_LOAD_SOUNDFIL(GeListNode* node, LONG, void*) {
  Filename file;
  if (!choose_sound_file(file)) return FALSE;
  // A file too long for the store is refused by its header before it is
  // decoded (its samples would take the memory its length claims), by the
  // host that loads it, from the same open file.
  Twrap_BaseSound loaded;
  Tmy_NEW_BaseSound sound;
  const LONG refused = Tmy_new_single_8_sounds_verwaltung::load_sound_file(file, false, &loaded.file_sound);
  if (refused != load_refused_none) return load_refused(store_refusal_message(refused));
  sound.sound = loaded.file_sound;
  const LONG channels = Tmy_new_single_8_sounds_verwaltung::new_sound_get_filechannelcount(&sound);
  // A file of no channel or more than the slots can take holds no sound for
  // the tag.
  if (channels < 1 || channels > most_channels) return load_refused(cannot_load_message);
  Tidxnummern_arr idx;
  const LONG stored =
      Tmy_new_single_8_sounds_verwaltung::handle_load_new_sound_A(&sound, load_all_channels_reason, &idx);
  if (stored < 1) return load_refused(store_refusal_message(sound.refused));
  // A channel the store had no memory for would leave the file loaded in
  // part: the tag takes all of its channels or none. The entries stored keep
  // no holder, as channels without a free slot do.
  if (stored < channels && sound.refused == load_refused_no_memory) return load_refused(no_memory_message);
  if (!take_loaded_channels(node, stored, idx, file)) return load_refused(no_memory_message);
  sound_data.has_sound = 1;
  return TRUE;
}

Bool SoundVarTag::take_loaded_channels(GeListNode* node, LONG count, const Tidxnummern_arr& idx,
                                       const Filename& file) {
  LONG before[SoundVarTag_EvalSoundData::slot_count];
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) before[k] = eval_settings.slot_index[k];
  OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager(node, count, idx, file);
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  if (recompute(node, 0) >= 0) return TRUE;
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
    if (eval_settings.slot_index[k] != before[k]) {
      OnMessage_8_CHANNEL_clearbutton_by_resid(node, ids_b.channel_load_button(k), 0);
    }
  }
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  return FALSE;
}

Bool SoundVarTag::OnMessage_T00_LOAD_SOUNDFIL_singlechann_wirversuchen_den_hier(GeListNode* node, LONG, void*, LONG,
                                                                                LONG*) {
  Filename file;
  if (!choose_sound_file(file)) return FALSE;
  Tmy_BaseSound* loaded = nullptr;
  const LONG refused = Tmy_new_single_8_sounds_verwaltung::load_sound_file(file, true, &loaded);
  if (refused != load_refused_none) return load_refused(store_refusal_message(refused));
  const LONG channels = loaded->get_channel_count();
  if (channels < 1 || channels > most_channels) {
    Tmy_BaseSound::Free(loaded);
    return load_refused(cannot_load_message);
  }
  const LONG channel = choose_channel(channels);
  if (channel < 1 || channel > channels) {
    Tmy_BaseSound::Free(loaded);
    return FALSE;
  }
  Tidxnummern_arr idx;
  Tmy_NEW_BaseSound sound;
  sound.sound = loaded;
  if (Tmy_new_single_8_sounds_verwaltung::handle_load_new_sound_A_singlevariante_probierenwir(&sound, 0, &idx,
                                                                                             channel) != 1) {
    Tmy_BaseSound::Free(loaded);
    return load_refused(store_refusal_message(sound.refused));
  }
  Tmy_BaseSound::Free(loaded);
  if (!take_loaded_channels(node, 1, idx, file)) return load_refused(no_memory_message);
  sound_data.has_sound = 1;
  return TRUE;
}

void SoundVarTag::OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(GeListNode* node, LONG count,
                                                                                 LONG slot,
                                                                                 const Tidxnummern_arr& idx,
                                                                                 const Filename& file, LONG mode) {
  BaseContainer* bc = container_of(node);
  if (bc) SoundVarTag_ChannelSlots(*bc, ids_b, eval_settings).assign(count, slot, idx, file, mode);
}

void SoundVarTag::OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager(GeListNode* node, LONG count,
                                                                 const Tidxnummern_arr& idx, const Filename& file) {
  OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(node, count, -1, idx, file, 0);
}

void SoundVarTag::OnRead_T00_LOAD_SOUNDFIL_update_ao_manager(GeListNode* node, LONG count, LONG slot,
                                                              const Tidxnummern_arr& idx, const Filename& file) {
  OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(node, count, slot, idx, file,
                                                                 slot_assign_keep_texts);
}

Bool SoundVarTag::OnMessage_8_CHANNEL_clearbutton_by_resid(GeListNode* node, LONG id, LONG) {
  BaseContainer* bc = container_of(node);
  return bc ? SoundVarTag_ChannelSlots(*bc, ids_b, eval_settings).clear_by_resid(id) : FALSE;
}

Bool SoundVarTag::OnMessage_8_CHANNEL_clearbutton(GeListNode* node, LONG, void* data) {
  const LONG id = unwrap_id_MSG_DESCRIPTION_COMMAND(data);
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
    if (ids_b.channel_load_button(k) == id) return OnMessage_8_CHANNEL_clearbutton_by_resid(node, id, 0);
  }
  return FALSE;
}

Bool SoundVarTag::OnMessage_8_CHANNEL_T00_UNLOAD_SOUNDFIL(GeListNode* node, LONG, void*) {
  for (LONG k = 0; k < SoundVarTag_EvalSoundData::slot_count; ++k) {
    OnMessage_8_CHANNEL_clearbutton_by_resid(node, ids_b.channel_load_button(k), 0);
  }
  reset_drawn_checksum();
  return FALSE;
}

Bool SoundVarTag::OnMessage_8_CHANNEL_clearbutton_check_entries_exist(LONG) const {
  return SoundVarTag_ChannelSlots::any_filled(eval_settings);
}

LONG SoundVarTag::OnMessage_8_CHANNEL_switch(GeListNode* node, LONG, void* data) {
  BaseContainer* bc = container_of(node);
  const LONG id = unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(data);
  if (bc) SoundVarTag_ChannelSlots(*bc, ids_b, eval_settings).apply_switch(id);
  return 0;
}
