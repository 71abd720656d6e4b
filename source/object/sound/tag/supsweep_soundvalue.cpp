// The generator-facing value requests of every sound variation tag.
#include "hostsdk/hs_document.h"
#include "object/sound/tag/grav_tween.h"
#include "object/sound/analysis/supsweep_analysis.h"

namespace {

constexpr LONG handle_busy = 1234567;

bool mode_valid(long mode) { return static_cast<unsigned long>(mode) <= 1UL; }

// The document's start in seconds; 0 for an object in no document.
double document_start(BaseObject* op) {
  const BaseDocument* doc = op ? op->GetDocument() : nullptr;
  return doc ? doc->GetMinTime().Get() : 0.0;
}

}  // namespace

Bool SoundVarTag_EvalSoundPart::objcall_checkcancompute(BaseObject*, long, long flag_b) {
  return flag_b != 0 ? FALSE : (sound_data.has_sound != 0 ? TRUE : FALSE);
}

double SoundVarTag_EvalSoundPart::objcall_get_soundlambda(BaseObject* op, double seconds, int& ok, long mode,
                                                          long raw) {
  ok = 0;
  if (!mode_valid(mode)) return 0.0;
  if (raw == 0) {
    const double value = objcall_get_soundlambda(op, seconds, ok, mode, 1);
    return bound_sound_value(value, eval_settings.first_bound, eval_settings.second_bound);
  }
  if (!sound_data.has_sound) return 0.0;
  sound_data.evaluated_sound.status = handle_busy;
  if (sound_data.evaluated_sound.list_marker != handle_refers_to_play_list) {
    sound_data.evaluated_sound.status = sound_request_no_entry;
    return 0.0;
  }
  // The offset and the start come from the settings and the document, not
  // from the waveform display's copies, which only a drawn panel refreshes.
  const double u = seconds - eval_settings.time_offset - document_start(op);
  LONG status = sound_request_no_entry;
  const double value =
      sound_value_of_play_list_entry(sound_data.evaluated_sound.list_index, eval_settings, u, ok, &status);
  sound_data.evaluated_sound.status = status;
  return value;
}

double SoundVarTag_EvalSoundPart::__objcall_get_soundlambda(BaseObject* op, double seconds, int& ok, long mode,
                                                            long raw) {
  if (raw != 0) return objcall_get_soundlambda(op, seconds, ok, mode, raw);
  ok = 0;
  if (!mode_valid(mode)) return 0.0;
  const double value = objcall_get_soundlambda(op, seconds, ok, mode, 1);
  return bound_sound_value(value, eval_settings.first_bound, eval_settings.second_bound);
}
