/*
 * Keeps the usage count of the mono sound in each tag slot: erase lowers it and copied raises it.
 * Slots outside the valid range, and slots holding -1, are ignored.
 */
#include "object/sound/soundvartag_evalsounddata.h"

#include "object/sound/sndpatch2.h"

namespace {

bool slot_valid(LONG slot) { return slot >= 0 && slot < SoundVarTag_EvalSoundData::slot_count; }

}  // namespace

void SoundVarTag_EvalSoundData::monochan_idnum_erase(LONG slot) {
  if (slot_valid(slot) && slot_index[slot] != -1) sound_mono_soundliste_dec_usage(slot_index[slot]);
}

void SoundVarTag_EvalSoundData::monochan_idnum_copied(LONG slot) {
  if (slot_valid(slot) && slot_index[slot] != -1) sound_mono_soundliste_inc_usage(slot_index[slot]);
}
