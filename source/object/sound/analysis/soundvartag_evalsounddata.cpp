/*
 * Supplies the filter's default chunk size from a resource number and keeps the mono sound list's
 * usage counts in step when slots are erased or copied.
 */
#include "object/sound/analysis/soundvartag_evalsounddata.h"

#include "my_standards/text/susi0_resnumbers.h"
#include "object/sound/store/sndpatch2.h"

namespace {

bool slot_valid(LONG slot) { return slot >= 0 && slot < SoundVarTag_EvalSoundData::slot_count; }

LONG read_chunk_size = 0;  // 0 until the string yielded a number

}  // namespace

LONG SoundVarTag_EvalSoundData_FilterSettings::
    get_default_filter_chunksize_called_from_SoundVarTag_EvalSoundData_FilterSettings() {
  // Before the resources are there the default serves without being kept.
  LONG size = 0;
  // A failed or zero read leaves read_chunk_size at 0, so the next call reads again and 4096 is
  // answered meanwhile.
  if (read_chunk_size == 0 && extract_1_GeStrings_Long(470310, size)) read_chunk_size = size;
  return read_chunk_size != 0 ? read_chunk_size : 4096;
}

// A slot index of -1 marks an empty slot and changes no usage count.
void SoundVarTag_EvalSoundData::monochan_idnum_erase(LONG slot) {
  if (slot_valid(slot) && slot_index[slot] != -1) sound_mono_soundliste_dec_usage(slot_index[slot]);
}

void SoundVarTag_EvalSoundData::monochan_idnum_copied(LONG slot) {
  if (slot_valid(slot) && slot_index[slot] != -1) sound_mono_soundliste_inc_usage(slot_index[slot]);
}
