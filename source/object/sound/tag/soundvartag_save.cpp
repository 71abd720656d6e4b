// The tag's save button: its evaluated sound into a file the user chooses,
// saved by the host on hosts with the older sound interface and written as
// the module's own WAV file on newer ones.
#include "hostsdk/hs_dialog.h"
#include "hostsdk/hs_file.h"
#include "hostsdk/hs_resource.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_wav.h"

namespace {

constexpr LONG save_start_name = 400500;
constexpr LONG save_selector_title = 400520;
constexpr LONG save_write_failed = 400530;
constexpr LONG save_replace_question = 400540;
constexpr LONG save_no_memory = 400550;
constexpr LONG save_select_for_saving = 1;

Bool save_failed() {
  MessageDialog(GeLoadString(save_write_failed));
  return FALSE;
}

Bool save_without_memory() {
  MessageDialog(GeLoadString(save_no_memory));
  return FALSE;
}

Bool save_by_host(BaseSound_12000& sound, const Filename& file) { return sound.Save(file) ? TRUE : save_failed(); }

// The suffix rule may name a file other than the chosen one; one that exists
// is replaced only when the user agrees.
bool may_write(const Filename& chosen, const Filename& target) {
  return target == chosen || !GeFExist(target) || QuestionDialog(GeLoadString(save_replace_question));
}

Bool save_as_wav(Tmy_BaseSound& sound, const Filename& chosen) {
  const Filename target = svt_wav_name(chosen);
  // Only memory running out keeps the name from taking its suffix: no other
  // file is asked about or written then.
  if (!target.CheckSuffix(String("wav"))) return save_without_memory();
  if (!may_write(chosen, target)) return TRUE;
  switch (svt_save_wav(target, sound, sound.get_sample_count())) {
    case svt_wav_saved: return TRUE;
    case svt_wav_no_memory: return save_without_memory();
    // A file that could not be opened (one no one may write, a FIFO), a
    // sound the file cannot hold or a write that failed: the user is told.
    case svt_wav_not_written: break;
  }
  return save_failed();
}

}  // namespace

Bool SoundVarTag::OnMessage_8_CHANNEL_save_summedsoundbutton(GeListNode*) {
  keep_built_sound();
  Tmy_BaseSound* sound = sound_data.evaluated_sound.built_sound;
  // An evaluated sound whose samples could not be had is refused with the
  // reason, before a file is asked for; without one there is nothing to save.
  if (!sound) {
    return sound_data.evaluated_sound.list_marker == handle_refers_to_play_list ? save_without_memory() : FALSE;
  }
  Filename file(GeLoadString(save_start_name));
  if (!file.FileSelect(0, save_select_for_saving, GeLoadString(save_selector_title))) return TRUE;
  const Tcurr_BaseSound host = get_curr_BaseSound(*sound, 0);
  if (host.older) return save_by_host(*host.older, file);
  if (host.newer) return save_as_wav(*sound, file);
  return TRUE;
}
