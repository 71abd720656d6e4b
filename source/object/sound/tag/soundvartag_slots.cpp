/*
 * Keeps each slot's state in two places at once: the index and on flag in the settings record, and
 * the matching parameters in the container. Every change is written to the container first, and
 * the on flag is then read back from it. assign and clear_by_resid move the store entry's usage
 * count up or down by one, so each filled slot holds one use. slot_of maps any of a slot's four
 * parameter IDs to its number, which lets clear_all drive clear_by_resid through the load buttons.
 */
#include "object/sound/tag/soundvartag_slots.h"

#include "hostsdk/hs_resource.h"
#include "object/sound/store/sndpatch2.h"

namespace {

constexpr LONG slot_count = SoundVarTag_EvalSoundData::slot_count;
constexpr LONG empty_slot_text = 400400;
constexpr LONG slot_text_length = 48;

}  // namespace

void SoundVarTag_ChannelSlots::assign(LONG count, LONG slot, const Tidxnummern_arr& idx, const Filename& file,
                                      LONG mode) {
  // A slot number that is neither -1 nor in 0..slot_count-1 ends the call before anything changes.
  if (slot != -1 && (slot < 0 || slot >= slot_count)) return;
  // At most Tidxnummern_arr::slots indices are read, even when count is larger; a count of 0 or
  // less stores nothing.
  const LONG indices = count < Tidxnummern_arr::slots ? count : Tidxnummern_arr::slots;
  for (LONG i = 1; i <= indices; ++i) {
    const LONG index = idx.index[i - 1];
    // With slot -1 the lookup runs again for each index, so slots filled earlier in this call
    // count as taken: with slots 2 and 5 empty, the first index goes to 2 and the second to 5.
    const LONG target = slot == -1 ? lowest_empty_slot() : slot;
    if (target == -1 || index == -1) continue;  // no free slot: the channel is dropped
    settings_.slot_index[target] = index;
    if (mode != slot_assign_keep_texts) write_text(target, i, count, file);
    bc_.SetBool(ids_.channel_on(target), TRUE);
    // The flag is read back from the container rather than set to 1, so settings_ mirrors what the
    // container holds.
    settings_.slot_on[target] = bc_.GetBool(ids_.channel_on(target), FALSE) ? 1 : 0;
    sound_mono_soundliste_inc_usage(index);
  }
}

Bool SoundVarTag_ChannelSlots::clear_by_resid(LONG id) {
  const LONG slot = slot_of(id);
  if (slot == -1 || settings_.slot_index[slot] == -1) return FALSE;
  const LONG index = settings_.slot_index[slot];
  settings_.slot_index[slot] = -1;
  // An emptied slot shows the string resource empty_slot_text.
  bc_.SetString(ids_.channel_text(slot), GeLoadString(empty_slot_text));
  bc_.SetBool(ids_.channel_on(slot), FALSE);
  settings_.slot_on[slot] = bc_.GetBool(ids_.channel_on(slot), FALSE) ? 1 : 0;
  sound_mono_soundliste_dec_usage(index);
  return TRUE;
}

void SoundVarTag_ChannelSlots::clear_all() {
  for (LONG slot = 0; slot < slot_count; ++slot) clear_by_resid(ids_.channel_load_button(slot));
}

Bool SoundVarTag_ChannelSlots::any_filled(const SoundVarTag_EvalSoundData& settings) {
  for (LONG index : settings.slot_index) {
    if (index != -1) return TRUE;
  }
  return FALSE;
}

void SoundVarTag_ChannelSlots::apply_switch(LONG id) {
  for (LONG slot = 0; slot < slot_count; ++slot) {
    if (ids_.channel_on(slot) != id) continue;
    // An empty slot cannot stay on: the container's switch is reset, undoing the change that was
    // just made.
    if (settings_.slot_index[slot] == -1) {
      bc_.SetBool(id, FALSE);
      settings_.slot_on[slot] = 0;
    } else {
      settings_.slot_on[slot] = bc_.GetBool(id, FALSE) ? 1 : 0;
    }
    // The search stops at the first slot whose on ID matches.
    return;
  }
}

LONG SoundVarTag_ChannelSlots::slot_of(LONG id) const {
  for (LONG slot = 0; slot < slot_count; ++slot) {
    // A slot's on, load, text and gain parameters all map to it; any other ID gives -1.
    if (id == ids_.channel_on(slot) || id == ids_.channel_load_button(slot) || id == ids_.channel_text(slot) ||
        id == ids_.channel_gain(slot)) {
      return slot;
    }
  }
  return -1;
}

LONG SoundVarTag_ChannelSlots::lowest_empty_slot() const {
  for (LONG slot = 0; slot < slot_count; ++slot) {
    if (settings_.slot_index[slot] == -1) return slot;
  }
  return -1;
}

void SoundVarTag_ChannelSlots::write_text(LONG slot, LONG channel, LONG count, const Filename& file) {
  // Channel 2 of count 3 gives "( 2/3 )" followed by the path cropped to 48 characters, with "[.."
  // and "]" around the directory's end.
  const String text = String("( ") + LongToString(channel) + String("/") + LongToString(count) + String(" )") +
                      CropFilename(file, slot_text_length, String("[.."), String("]"), 0);
  bc_.SetString(ids_.channel_text(slot), text);
}

String CropFilename(const Filename& file, LONG max, const String& head, const String& tail, LONG) {
  const String& full = file.GetString();
  // A path of exactly max characters is cropped as well.
  if (full.GetLength() < max) return full;
  const String dir = file.GetDirectory().GetString();
  const String name = file.GetFile().GetString();
  // With max 48, a 20-character name, head 3 and tail 1, room is 24: the last 24 directory
  // characters sit between head and tail.
  const LONG room = max - name.GetLength() - head.GetLength() - tail.GetLength();
  // Here the name is returned alone and may be longer than max.
  if (room < 0) return name;
  return head + dir.Right(room) + tail + name;
}
