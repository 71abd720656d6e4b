// The sound variation tag core's answers to the host's messages.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <mutex>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_dialog.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_hostwrappers.h"
#include "my_standards/scene/susi0_params.h"
#include "object/sound/analysis/supsweep_analysis.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/store/sndpatch2_save.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_variants.h"

// Shared by every tag. Each document-times message adds one, and the message that brings it to
// cleanup_every (150) runs globale_listen_aufraeumen and sets it back to 0. So the lists are
// tidied once per 150 such messages, counted over all tags together.
LONG svt_document_times_messages = 0;

namespace {

constexpr LONG slot_count = SoundVarTag_EvalSoundData::slot_count;
constexpr LONG cleanup_every = 150;
constexpr LONG clear_all_question = 400200;
constexpr LONG wave_bitmap_handled = 1193862;
constexpr LONG copy_sounds = 1;
constexpr LONG copy_filter = 2;

// A linear search over the given ids. An empty list gives false.
bool in(LONG id, std::initializer_list<LONG> ids) {
  for (LONG v : ids) {
    if (v == id) return true;
  }
  return false;
}

// Parameters whose check-update waits for message 31, when the edit is done.
bool waits_for_edit_done(const SoundVarTag& tag, LONG id) {
  const SoundVarTag_resids_C& c = tag.ids_c;
  // c.id[4] is left out here, so its check-update is handled at once. In ids_b, ids 0 to 33, 35
  // and 36 wait for edit done, but id 34 does not.
  if (in(id, {c.id[0], c.id[1], c.id[2], c.id[3], c.id[5], tag.ids_b.id[35], tag.ids_b.id[36]})) return true;
  for (LONG i = 0; i <= 33; ++i) {
    if (tag.ids_b.id[i] == id) return true;
  }
  return false;
}

// The slot of which id is the on parameter (what 0), gain (1); -1 for none.
LONG slot_with(const SoundVarTag_resids_B& b, LONG id, int what) {
  // A `what` other than 0 or 1 matches the slot's load button; command passes 2 for that.
  for (LONG k = 0; k < slot_count; ++k) {
    if ((what == 0 ? b.channel_on(k) : what == 1 ? b.channel_gain(k) : b.channel_load_button(k)) == id) return k;
  }
  return -1;
}

SoundVarTag* sound_tag_data(BaseList2D* node) {
  // Null for a null node or a node that is not a sound tag type. The dynamic_cast also gives null
  // when the node data is not a SoundVarTag.
  return node && check_is_soundtag(node->GetType()) ? dynamic_cast<SoundVarTag*>(node->GetNodeData()) : nullptr;
}

BaseTag* first_sound_tag(BaseObject* op) {
  // Walks the object's tags from the first. A null object gives null.
  for (BaseTag* tag = op ? op->GetFirstTag() : nullptr; tag; tag = tag->GetNext()) {
    if (check_is_soundtag(tag->GetType())) return tag;
  }
  return nullptr;
}

// The tag a dropped node gives: itself when it is a sound tag, an object's
// first sound tag unless that is `self`; null otherwise.
BaseList2D* source_tag_of(BaseList2D* dropped, const GeListNode* self) {
  if (!dropped || dropped == self) return nullptr;
  if (check_is_soundtag(dropped->GetType())) return dropped;
  if (!dropped->IsInstanceOf(HOST_BASE_OBJECT)) return nullptr;
  BaseTag* tag = first_sound_tag(static_cast<BaseObject*>(dropped));
  // An object whose first sound tag is `self` gives null, even when a later tag on it is a sound
  // tag.
  return tag == self ? nullptr : tag;
}

// Hands the playback state machine an event of a message about node.
void state_event(SoundVarTag& tag, GeListNode* node, LONG event) {
  svt_note_request(SoundVarTag_request_kind::event, node, event, 0);
  Hsvthelp_Message_parameters params{node, 0, nullptr};
  // The end-of-play check goes to the MLT handler, which reads only the event; it gets no
  // parameters when node is null. Every other event goes to the MSS handler, which takes the node
  // from params.
  if (event == svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING) {
    tag.svt_handle_setsttate_NEU_MLT(event, node ? &params : nullptr);
  } else {
    tag.svt_handle_setsttate_NEU_MSS(event, &params);
  }
}

}  // namespace

// Before each message is handled, the end-of-play check returns a finished play-button playback to
// the ready state. The init event then makes an unset state ready when the tag holds a sound.
// handled_parameter starts at 0, so it names only a parameter this message handled.
Bool SoundVarTag::Message(GeListNode* node, LONG type, void* data) {
  handled_parameter = 0;
  state_event(*this, nullptr, svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING);
  state_event(*this, node, svt_SOUNDVARTAG_INITSOUNDVARTAG_A);
  switch (type) {
    case MSG_DESCRIPTION_CHECKUPDATE:
      // The id is kept so that EDIT_DONE can replay the check-update for parameters whose handling
      // waits for the edit to end.
      last_checkupdate_id = unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(data);
      if (!waits_for_edit_done(*this, last_checkupdate_id)) {
        handle_OnMessage_MSG_DESCRIPTION_CHECKUPDATE(node, type, data, 0);
      }
      return TRUE;
    case MSG_DESCRIPTION_EDIT_DONE:
      // -1 means no id was recorded. Message does not reset the id afterwards, so each later
      // EDIT_DONE repeats the last recorded one.
      if (last_checkupdate_id != -1) {
        // The handler unwraps its id from this record just as from the host's message. descid
        // points to a local, so the record is only valid during the call.
        const DescID id(last_checkupdate_id);
        DescriptionCheckUpdate update;
        update.doc = node ? node->GetDocument() : nullptr;
        update.node = node;
        update.descid = &id;
        handle_OnMessage_MSG_DESCRIPTION_CHECKUPDATE(node, type, &update, 0);
      }
      return TRUE;
    case MSG_DESCRIPTION_COMMAND:
      return command(node, unwrap_id_MSG_DESCRIPTION_COMMAND(data), type, data);
    case MSG_DESCRIPTION_CHECKDRAGANDDROP:
      drag_and_drop(node, data);
      return TRUE;
    case MSG_DESCRIPTION_GETBITMAP:
      bitmap_request(node, data);
      return TRUE;
    case MSG_DOCUMENTINFO:
      // Null data is handled as kind 0, which falls to the default answer TRUE.
      return document_info(node, data ? static_cast<const DocumentInfo*>(data)->type : 0);
    case MSG_DOCUMENT_TIMES:
      document_times(node, type, data);
      return TRUE;
    default:
      return TRUE;
  }
}

// TRUE only when minus_one is -1, key matches, and the last recorded check-update id is one that
// waits for edit done. `tag` is not used.
Bool SoundVarTag::check_last_message_descid(LONG tag, LONG minus_one, LONG key) const {
  (void)tag;
  constexpr LONG wols = 0x776F6C73;  // 'wols'
  return minus_one == -1 && key == wols && waits_for_edit_done(*this, last_checkupdate_id);
}

// Dispatches by the family of the changed id. Every path ends by writing the settings back, and
// the result is always FALSE. For c.id[4] the settings are only read: there is no recompute and
// handled_parameter is not set.
Bool SoundVarTag::handle_OnMessage_MSG_DESCRIPTION_CHECKUPDATE(GeListNode* node, LONG type, void* data, LONG) {
  const LONG id = unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(data);
  const SoundVarTag_resids_C& c = ids_c;
  if (in(id, {c.id[0], c.id[1], c.id[2], c.id[3], c.id[4], c.id[5]})) {
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    if (id != c.id[4]) {
      SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
      recompute(node, 333);
      SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
      handled_parameter = id;
    }
  } else if (slot_with(ids_b, id, 0) != -1) {
    // The on/off rule is applied before the settings are read, so the recompute sees the new
    // switch state.
    OnMessage_8_CHANNEL_switch(node, type, data);
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    recompute(node, 0);
  } else if (slot_with(ids_b, id, 1) != -1) {
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    recompute(node, 1);
  } else if (id == ids_b.master_gain()) {
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    recompute(node, 2);
  } else if (id == ids_a.load_button()) {
    handled_parameter = id;
    keep_built_sound();
  } else if (id == ids_a.copy_filter_link() || id == ids_a.copy_sounds_link()) {
    handled_parameter = id;
    // The sounds link copies with kind 1, the filter link with kind 2.
    copy_from_link(node, id, id == ids_a.copy_sounds_link() ? copy_sounds : copy_filter);
  } else if (in(id, {ids_a.scrub(), ids_a.time_offset(), ids_a.first_bound(), ids_a.second_bound(),
                     ids_a.smooth_back(), ids_a.smooth_ahead()})) {
    handled_parameter = id;
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  }
  SoundVarTag_process_user_settings(node, svt_settings_write, nullptr);
  return FALSE;
}

// Runs under the playback mutex and does nothing when a built sound is already kept. A new one is
// kept, with its checksum computed, only when building succeeds and gives a non-null sound.
// Otherwise built_sound stays null.
void SoundVarTag::keep_built_sound() {
  std::lock_guard<std::recursive_mutex> playback(playback_mutex());
  if (sound_data.evaluated_sound.built_sound) return;
  Tmy_BaseSound* built = nullptr;
  if (sound_data.evaluated_sound.einen_Tmy_BaseSound_basteln(0, built) && built) {
    sound_data.evaluated_sound.built_sound = built;
    sound_data.evaluated_sound.twbs_comp_checksum_a(built, nullptr);
  }
}

// Copies only when the link resolves to a sound tag with SoundVarTag data. It then writes the
// settings, copies the texts from the source, recomputes, writes again and reads.
void SoundVarTag::copy_from_link(GeListNode* node, LONG id, LONG copy_kind) {
  auto* self = static_cast<BaseList2D*>(node);
  const BaseContainer* bc = self ? self->GetDataInstance() : nullptr;
  if (!bc) return;
  BaseList2D* source = source_tag_of(bc->GetLink(id, node->GetDocument()), node);
  if (SoundVarTag* other = sound_tag_data(source)) {
    svt_note_request(SoundVarTag_request_kind::copy_sound_data, node, copy_kind, 0);
    copy_SoundData_from(other, 0, copy_kind);
    SoundVarTag_process_user_settings(node, svt_settings_write, nullptr);
    SoundVarTag_process_user_settings(node, svt_settings_copy_texts, source);
    recompute(node, 1);
    SoundVarTag_process_user_settings(node, svt_settings_write, nullptr);
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  }
  // The link is emptied whether or not anything was copied. Each drop onto it is therefore handled
  // once.
  self->SetParameter(DescID(id), GeData(), DESCFLAGS_0);
}

// Answers TRUE for every id except the save button, whose answer is the save's result.
Bool SoundVarTag::command(GeListNode* node, LONG id, LONG type, void* data) {
  if (slot_with(ids_b, id, 2) != -1) {
    handled_parameter = id;
    load_button_of_slot(node, type, data);
  } else if (id == ids_b.save_wav_button()) {
    handled_parameter = id;
    // Recomputes before saving, so the summed sound written matches the current settings.
    recompute(node, 123444);
    return OnMessage_8_CHANNEL_save_summedsoundbutton(node);
  } else if (id == ids_a.load_button()) {
    handled_parameter = id;
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    ensure_evaluation_list();
    if (OnMessage_T00_LOAD_SOUNDFIL(node, type, data)) {
      SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
      // NEWSOUND is sent only after a successful load. It stops playback, takes new document times
      // and makes the state ready.
      state_event(*this, node, svt_SOUNDVARTAG_NEWSOUND);
    }
  } else if (id == ids_a.clear_all_button()) {
    handled_parameter = id;
    clear_all_button(node);
  } else if (id == ids_a.play_a_button() || id == ids_a.play_b_button()) {
    // The end check right after the start returns the state to ready when the player is not
    // playing, so a start that failed or ended at once leaves no play state behind.
    state_event(*this, node, id == ids_a.play_a_button() ? svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_A_NEUE_VERSION
                                                  : svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_B_NEUE_VERSION);
    state_event(*this, node, svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING);
    handled_parameter = id;
  }
  return TRUE;
}

// A slot's button first tries to empty its slot. Only when that gives FALSE does it let the user
// load one channel. The recompute runs either way, including when the user cancels.
void SoundVarTag::load_button_of_slot(GeListNode* node, LONG type, void* data) {
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  const Bool cleared = OnMessage_8_CHANNEL_clearbutton(node, type, data);
  reset_drawn_checksum();
  if (!cleared && OnMessage_T00_LOAD_SOUNDFIL_singlechann_wirversuchen_den_hier(node, type, data, 0, nullptr)) {
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    state_event(*this, node, svt_SOUNDVARTAG_NEWSOUND);
  }
  recompute(node, 444);
}

void SoundVarTag::clear_all_button(GeListNode* node) {
  // Nothing happens when no slot is filled or when the user declines the question.
  if (!OnMessage_8_CHANNEL_clearbutton_check_entries_exist(0)) return;
  if (!QuestionDialog(GeLoadString(clear_all_question))) return;
  ensure_evaluation_list();
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  OnMessage_8_CHANNEL_T00_UNLOAD_SOUNDFIL(node, MSG_DESCRIPTION_COMMAND, nullptr);
  recompute(node, 444);
  // ERASE_ALLSOUND leaves the state at STATE_SCRUB_NEU_0000, as no sound is held.
  state_event(*this, node, svt_SOUNDVARTAG_ERASE_ALLSOUND);
}

// The result starts FALSE and is set only for the two copy links. A dropped sound tag is accepted
// whenever it has node data. For a dropped object, its first sound tag must not be this tag and
// must hold a built sound.
void SoundVarTag::drag_and_drop(GeListNode* node, void* data) {
  auto* drop = static_cast<DescriptionCheckDragAndDrop*>(data);
  if (!drop) return;
  drop->result = FALSE;
  const LONG id = unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(data);
  if (id != ids_a.copy_sounds_link() && id != ids_a.copy_filter_link()) return;
  handled_parameter = id;
  auto* element = static_cast<BaseList2D*>(drop->element);
  if (!element || element == node) return;
  if (check_is_soundtag(element->GetType())) {
    drop->result = element->GetNodeData() != nullptr;
    return;
  }
  if (!element->IsInstanceOf(HOST_BASE_OBJECT)) return;
  BaseTag* tag = first_sound_tag(static_cast<BaseObject*>(element));
  if (!tag || tag == node) return;
  auto* other = dynamic_cast<SoundVarTag*>(tag->GetNodeData());
  drop->result = other && other->sound_data.evaluated_sound.built_sound ? TRUE : FALSE;
}

void SoundVarTag::bitmap_request(GeListNode* node, void* data) {
  auto* request = static_cast<DescriptionGetBitmap*>(data);
  if (!request) return;
  const LONG id = request->id[0].id;
  if (id == ids_b.result_bitmap()) {
    // Its values are read from the sound's analysis, which the first value
    // request makes: made here first, so that no column is drawn without it.
    // Without the memory for it, or for the picture's alpha, the panel gets
    // no picture rather than one of values the tag does not hold.
    if (!result_values_ready()) return;
    const LONG flags = get_sounddisplay_I_malen_flags(node, 1, 0);
    request->bmp = call_BaseBitmap_Alloc(0x72736C74);
    const BaseContainer* bc = node ? static_cast<BaseList2D*>(node)->GetDataInstance() : nullptr;
    // Without a container, the bounds default to 0.01 and 0.99.
    const double second = bc ? container_real(*bc, ids_a.second_bound(), 0.01) : 0.01;
    const double first = bc ? container_real(*bc, ids_a.first_bound(), 0.99) : 0.99;
    draw_result_display(node, request->bmp, flags, second, first);
    // A picture of width 0 or less is freed as well.
    if (request->bmp && (request->bmp->GetBw() <= 0 || !request->bmp->HasAlphaChannel())) {
      call_BaseBitmap_Free(request->bmp, 0x72736C74);
    }
  } else if (id == ids_b.wave_bitmap()) {
    // handled_parameter records wave_bitmap_handled rather than the bitmap's id.
    handled_parameter = wave_bitmap_handled;
    wave_bitmap_request(node, *request);
  }
}

bool SoundVarTag::result_values_ready() {
  const Twrap_BaseSound& handle = sound_data.evaluated_sound;
  // TRUE without a sound, or when the handle does not refer to the play list. Otherwise one value
  // is requested at time 0.0 so the entry gets its analysis, and the answer is whether it now is
  // analysed. `valid` is not read.
  if (!sound_data.has_sound || handle.list_marker != handle_refers_to_play_list) return true;
  int valid = 0;
  sound_value_of_play_list_entry(handle.list_index, eval_settings, 0.0, valid, nullptr);
  return play_list_entry_analysed(handle.list_index);
}

void SoundVarTag::wave_bitmap_request(GeListNode* node, DescriptionGetBitmap& request) {
  // The built sound may be made and freed here while Execute plays it.
  std::lock_guard<std::recursive_mutex> playback(playback_mutex());
  // A sound built here serves this picture only and is freed at the end. A built sound already
  // kept by keep_built_sound is left in place.
  const bool build_here =
      sound_data.evaluated_sound.list_marker == handle_refers_to_play_list && !sound_data.evaluated_sound.built_sound;
  if (build_here) keep_built_sound();
  // An evaluated sound whose samples could not be had for the picture would
  // be drawn as no sound: the panel then gets no picture.
  if (build_here && !sound_data.evaluated_sound.built_sound) return;
  // display.sound points at the tag's handle only while drawing. It is cleared before the
  // temporary sound is freed.
  display.sound = &sound_data.evaluated_sound;
  display.checksum_to_draw = sound_data.evaluated_sound.checksum;
  display.hdsbb_fill_docdata(node);
  // Before the first document-times message the change record holds no
  // offset yet: the setting is the one the sound is placed by.
  display.time_offset = relevant.valid ? relevant.time_offset : eval_settings.time_offset;
  display.read_size_and_colours();
  // Redraws only when need_recompute says so; otherwise the panel gets a clone of the cached
  // picture.
  if (display.need_recompute(&display.drawn, node)) {
    request.bmp = display.comp_soundbitmap_neuA(0, 1);
  } else {
    request.bmp = display.cached->GetClone();
  }
  display.sound = nullptr;
  if (build_here) Tmy_BaseSound::Free(sound_data.evaluated_sound.built_sound);
}

// The save-before message begins a save run and keeps its stamp in save_stamp_copy, which the
// matching save-after message ends it with. Save-after and set-active answer FALSE; other kinds
// answer TRUE.
Bool SoundVarTag::document_info(GeListNode* node, LONG kind) {
  Tmy_new_single_sound_liste_first& run = Tmy_new_single_sound_liste_first_save_run;
  switch (kind) {
    case MSG_DOCUMENTINFO_TYPE_LOAD:
    case MSG_DOCUMENTINFO_TYPE_MERGE:
      svt_note_request(SoundVarTag_request_kind::after_load_merge, node, kind, 0);
      return OnMessage_After_Load_Merge(node, kind, nullptr);
    case MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE:
    case MSG_DOCUMENTINFO_TYPE_SAVEPROJECT_BEFORE:
      save_stamp_copy = run.slf_begin_save();
      ensure_evaluation_list();
      return TRUE;
    case MSG_DOCUMENTINFO_TYPE_SAVE_AFTER:
    case MSG_DOCUMENTINFO_TYPE_SAVEPROJECT_AFTER:
      run.slf_end_save(save_stamp_copy);
      return FALSE;
    case MSG_DOCUMENTINFO_TYPE_SETACTIVE:
      return FALSE;
    default:
      return TRUE;
  }
}

void SoundVarTag::document_times(GeListNode* node, LONG type, void* data) {
  int changed = 0;
  LONG reason = 0;
  // Compares the document's times with `relevant` and sets `changed` when they differ. A change
  // rereads the settings, recomputes, and restarts the state machine through
  // DOCUMENT_TIMES_CHANGED.
  svt_check_sound_relevante_daten({node, type, data}, relevant, changed, reason, 1, nullptr);
  if (changed) {
    SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
    recompute(node, 0);
    state_event(*this, node, svt_SOUNDVARTAG_DOCUMENT_TIMES_CHANGED);
  }
  if (++svt_document_times_messages >= cleanup_every) {
    globale_listen_aufraeumen();
    svt_document_times_messages = 0;
  }
}

// The filtered mode is used only while the filter is on. The reason is passed through unchanged.
// Callers such as take_loaded_channels read a negative result as a failed update.
LONG SoundVarTag::recompute(GeListNode* node, LONG reason) {
  const LONG mode = eval_settings.filter.filter_on ? svt_recompute_filtered : 0;
  return OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(node, mode, reason);
}

void SoundVarTag::reset_drawn_checksum() {
  // Replaces the drawn checksum with a fixed pattern of 17 - 11*i taken as a byte. For example, i
  // = 2 gives -5, stored as 251.
  for (int i = 0; i < 16; ++i) display.drawn.checksum.ring[i] = static_cast<UCHAR>(17 - 11 * i);
}

void SoundVarTag::ensure_evaluation_list() {
  first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
}
