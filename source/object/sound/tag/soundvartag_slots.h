// The eight channel slots of a sound variation tag: filling them with store
// indices, emptying them, the on/off rule, and the shortened file path their
// texts show.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_string.h"
#include "object/sound/store/sndpatch2_load.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_resids.h"

// Mode of an assignment that keeps the slot texts (reading a scene file).
inline constexpr LONG slot_assign_keep_texts = 16;

// The slots of one tag, seen through its container and settings; holds
// nothing itself.
class SoundVarTag_ChannelSlots {
 public:
  SoundVarTag_ChannelSlots(BaseContainer& bc, const SoundVarTag_resids_B& ids, SoundVarTag_EvalSoundData& settings)
      : bc_(bc), ids_(ids), settings_(settings) {}

  // Puts the first `count` indices of idx into slots: `slot` -1 takes the
  // lowest empty slot for each (an index that finds none is dropped), any
  // other slot number takes that slot. Each stored index gains one user.
  // Slot texts are written unless mode is slot_assign_keep_texts.
  void assign(LONG count, LONG slot, const Tidxnummern_arr& idx, const Filename& file, LONG mode);
  // Empties the slot that parameter `id` belongs to; its entry loses one
  // user. FALSE, nothing changed, when the slot was empty or id is no
  // slot parameter.
  Bool clear_by_resid(LONG id);
  // Empties every slot, 0 to 7.
  void clear_all();
  // TRUE when at least one slot is filled.
  Bool any_filled() const { return any_filled(settings_); }
  // The same for slots not wrapped in a container.
  static Bool any_filled(const SoundVarTag_EvalSoundData& settings);
  // Applies the on/off rule after the on parameter `id` changed: an empty
  // slot is switched off again. Other IDs change nothing.
  void apply_switch(LONG id);

 private:
  LONG slot_of(LONG id) const;
  LONG lowest_empty_slot() const;
  void write_text(LONG slot, LONG channel, LONG count, const Filename& file);

  BaseContainer& bc_;
  const SoundVarTag_resids_B& ids_;
  SoundVarTag_EvalSoundData& settings_;
};

// The file's full path when shorter than max characters, else at most max
// characters: head + the end of the directory + tail + the file name, or
// the name alone when even head and tail do not fit beside it. The last
// argument has no effect.
String CropFilename(const Filename& file, LONG max, const String& head, const String& tail, LONG);
