// A sound variation tag's playback and scrub state machine: the execution
// pass it joins, and its three handler families.
#include <cmath>

#include "hostsdk/hs_execution.h"
#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_thread.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "object/sound/tag/soundvartag.h"

namespace {

using PlaybackGuard = std::lock_guard<std::recursive_mutex>;

// TRUE in either play-button state.
bool play_button_state(LONG state) {
  return state == STATE_PLAYBUTT_NEU_SOUNDGESTARTET_A || state == STATE_PLAYBUTT_NEU_SOUNDGESTARTET_B;
}

}  // namespace

// Without a list the tag is not added, but the answer is still TRUE.
Bool SoundVarTag::AddToExecution(BaseTag* tag, PriorityList* list) {
  if (list) list->Add(tag, svt_execution_priority, 0);
  return TRUE;
}

// The scrub-enabled answer goes in enabled[0]; enabled[1] stays 0. The scrub thread and continue
// events are sent only when scrubbing is allowed and an evaluated sound has been made.
LONG SoundVarTag::Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* bt, LONG priority,
                          EXECUTIONFLAGS flags) {
  Hsvt_execute_record rec{tag, doc, op, bt, priority, flags};
  LONG reasons = 0;
  LONG enabled[2] = {svt_check_soundscrub_enabled(1, &rec, &reasons) ? 1 : 0, 0};
  {
    // One pass's events form one step: a message in between would see half of it.
    PlaybackGuard guard(playback_mutex());
    // The MLT handler does not read `enabled`.
    svt_handle_setsttate_NEU_MLT(svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING, enabled);
    svt_handle_setsttate_NEU_EXC(svt_SOUNDVARTAG_HANDLESCRUB_ENABLED_A, enabled);
    if (scrub.scrub_allowed && evaluated_sound_made) {
      LONG main_thread = GeIsMainThread() ? 1 : 0;
      svt_handle_setsttate_NEU_EXC(svt_SOUNDVARTAG_HANDLESCRUB_ISMAINTHREAD, &main_thread);
      svt_handle_setsttate_NEU_EXC(svt_SOUNDVARTAG_HANDLESCRUB_CONTINUE_A, &rec);
    }
  }
  // The generator reads the sound value again at the new time.
  if (op) op->SetDirty(DIRTYFLAGS_DATA);
  return EXECUTIONRESULT_OK;
}

// For NEWSOUND, ERASE_ALLSOUND and DOCUMENT_TIMES_CHANGED, the state is unset while the times are
// taken, then set to no sound. It becomes ready for a new sound, or for a times change while a
// sound is held. After an erase it stays at no sound. Init only makes an unset state ready.
LONG SoundVarTag::svt_handle_setsttate_NEU_MSS(LONG event, void* data) {
  PlaybackGuard guard(playback_mutex());
  const auto* params = static_cast<const Hsvthelp_Message_parameters*>(data);
  GeListNode* node = params ? params->node : nullptr;
  switch (event) {
    case svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_A_NEUE_VERSION:
    case svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_B_NEUE_VERSION:
      play_button(node, event);
      return 0;
    case svt_SOUNDVARTAG_NEWSOUND:
    case svt_SOUNDVARTAG_ERASE_ALLSOUND:
    case svt_SOUNDVARTAG_DOCUMENT_TIMES_CHANGED:
      stop_player();
      scrub_state = STATE_SCRUB_UNSET;
      take_snapshot(node);
      scrub_state = STATE_SCRUB_NEU_0000;
      if (event == svt_SOUNDVARTAG_NEWSOUND ||
          (event == svt_SOUNDVARTAG_DOCUMENT_TIMES_CHANGED && sound_data.has_sound)) {
        scrub_state = STATE_SCRUB_NEU_0001;
      }
      return 0;
    case svt_SOUNDVARTAG_INITSOUNDVARTAG_A:
      if (scrub_state == STATE_SCRUB_UNSET && sound_data.has_sound) scrub_state = STATE_SCRUB_NEU_0001;
      return 0;
    default:
      return 0;
  }
}

LONG SoundVarTag::svt_handle_setsttate_NEU_MLT(LONG event, void*) {
  PlaybackGuard guard(playback_mutex());
  // Acts only on the end check and only in a play-button state. Without a player, the player
  // counts as not playing, so the state goes back to ready.
  if (event != svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING || !play_button_state(scrub_state)) return 0;
  const Real position = player ? player->GetPositionEstimate() : 0.0;
  if (!player_playing() || position > evaluated_sound_duration()) {
    stop_player();
    scrub_state = STATE_SCRUB_NEU_0001;
  }
  return 0;
}

LONG SoundVarTag::svt_handle_setsttate_NEU_EXC(LONG event, void* data) {
  PlaybackGuard guard(playback_mutex());
  // Null data is ignored for every event.
  if (!data) return 0;
  switch (event) {
    case svt_SOUNDVARTAG_HANDLESCRUB_ENABLED_A:
      if (static_cast<const LONG*>(data)[0] != 0) {
        scrub.scrub_allowed = 1;
      } else {
        // Turning scrubbing off stops the player unless a play button's playback runs, so button
        // playback continues.
        if (!play_button_state(scrub_state)) stop_player();
        scrub.scrub_allowed = 0;
      }
      return 0;
    case svt_SOUNDVARTAG_HANDLESCRUB_ISMAINTHREAD:
      scrub.main_thread = *static_cast<const LONG*>(data) != 0 ? 1 : 0;
      return 0;
    case svt_SOUNDVARTAG_HANDLESCRUB_CONTINUE_A:
      scrub_continue(*static_cast<const Hsvt_execute_record*>(data));
      return 0;
    default:
      return 0;
  }
}

void SoundVarTag::scrub_continue(const Hsvt_execute_record& rec) {
  const Real t = get_doctime_LReal(rec.op, 1);
  // In the ready state on the main thread, scrubbing starts only when the document time has moved
  // since the last pass, so a still time slider starts nothing. Off the main thread the player is
  // stopped and only the time is recorded.
  if (scrub_state == STATE_SCRUB_NEU_0001) {
    if (!scrub.main_thread) {
      stop_player();
      scrub.current_time = t;
    } else if (t != scrub.current_time) {
      scrub.current_time = t;
      svt_scrubhelp_for_scrubstart_NEU(scrub, 0);
      if (svt_start_scrubbingsound_NEU(1, scrub, svt_start_scrubbing)) scrub_state = STATE_SCRUB_NEU_SOUNDGESTARTET;
    }
    return;
  }
  if (scrub_state != STATE_SCRUB_NEU_SOUNDGESTARTET) return;
  scrub.current_time = t;
  if (!scrub.main_thread) {
    stop_player();
    scrub_state = STATE_SCRUB_NEU_0001;
    return;
  }
  svt_scrubhelp_for_scrubstart_NEU(scrub, 0);
  // A time outside the window stops scrubbing and makes the state ready again.
  if (t < scrub.window_start || t > scrub.window_end) {
    stop_player();
    scrub_state = STATE_SCRUB_NEU_0001;
    return;
  }
  const Real position = player ? player->GetPositionEstimate() : 0.0;
  // Example: t = 2.0 with offset 0.5 wants position 2.5. A player at 2.6 is 0.1 away and keeps
  // playing; at 2.9 it is 0.4 away, so it is stopped and restarted with mode 2. A failed restart
  // leaves the state ready.
  if (svt_compare_with_akzeptable_distanz_ok(t + scrub.offset, position)) return;
  stop_player();
  svt_scrubhelp_for_scrubstart_NEU(scrub, 0);
  scrub_state = svt_start_scrubbingsound_NEU(2, scrub, svt_start_scrubbing) ? STATE_SCRUB_NEU_SOUNDGESTARTET
                                                                              : STATE_SCRUB_NEU_0001;
}

void SoundVarTag::play_button(GeListNode* node, LONG event) {
  stop_player();
  take_snapshot(node);
  // A play button does nothing unless the state is ready after the snapshot.
  if (scrub_state != STATE_SCRUB_NEU_0001) return;
  svt_scrubhelp_for_scrubstart_NEU(scrub, 0);
  if (event == svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_A_NEUE_VERSION) {
    if (svt_start_scrubbingsound_NEU(3, scrub, svt_start_play_button_a)) {
      // The first button's playback is state _B, and the second's is _A, as the header's state
      // comments say.
      scrub_state = STATE_PLAYBUTT_NEU_SOUNDGESTARTET_B;
    }
  } else if (svt_start_scrubbingsound_NEU(4, scrub, svt_start_play_button_b)) {
    scrub_state = STATE_PLAYBUTT_NEU_SOUNDGESTARTET_A;
  }
}

void SoundVarTag::take_snapshot(GeListNode* node) {
  // Reads the document's times with kinds 1, 2, 4 and 5 into the scrub record's current, start and
  // preview fields.
  BaseDocument* doc = GetRelevantDocument(node, 1);
  scrub.current_time = _get_doctime_LReal(doc, 1);
  scrub.document_start = _get_doctime_LReal(doc, 2);
  scrub.preview_start = _get_doctime_LReal(doc, 4);
  scrub.preview_end = _get_doctime_LReal(doc, 5);
}

void SoundVarTag::stop_player() {
  if (player) player->Stop();
}

// FALSE when there is no player.
Bool SoundVarTag::player_playing() { return player && player->IsPlaying() ? TRUE : FALSE; }
