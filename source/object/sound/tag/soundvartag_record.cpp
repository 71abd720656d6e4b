// The sound variation tag's own record in the scene file: the sounds of its
// eight slots, each stored sound carried once per stream, and the per-load
// chain that lets a later slot of the same stream find the entry they went
// into.
#include "hostsdk/hs_hyperfile.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_node.h"
#include "object/sound/tag/grav_tween.h"
#include "object/sound/store/sndpatch2_save.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_readhelper.h"
#include "object/sound/tag/soundvartag_slots.h"

namespace {

constexpr LONG record_magic = 0x66696C72;           // 'filr'
constexpr LONG labelled_record_magic = 0x66696C64;  // 'fild'
constexpr LONG record_version = 1;
constexpr LONG record_slot_count = SoundVarTag_EvalSoundData::slot_count;
// What the tag's first value request after a read is marked with: 'seil'.
constexpr long record_first_value_request = 0x7365696C;

Bool write_record_slot(HyperFile& hf, TmyRecHyperFile& file, LONG index) {
  Tmy_new_single_sound_liste* main_list = Tmy_new_single_sound_liste_first_record;
  // An index that names no entry would leave a record no reader can follow:
  // it is stored as an empty slot.
  if (index == -1 || !main_list || !main_list->entry_at(index)) return hf.WriteLong(0);
  return hf.WriteLong(1) && hf.WriteLong(index) &&
         Tmy_new_single_sound_liste_first_save_run.slf_write_single_sound_A(file, index) == 1;
}

// The header after the magic: the two versions, or the labelled form's
// labels around its version.
Bool read_record_header(HyperFile& hf, bool labelled) {
  LONG version = 0;
  LONG second = 0;
  if (!labelled)
    return hf.ReadLong(&version) && hf.ReadLong(&second) && version == record_version && second == record_version;
  LONG unused = 0;
  return slf_skip_label_group_a(hf) && hf.ReadLong(&version) && hf.ReadLong(&unused) && hf.ReadLong(&unused) &&
         slf_skip_label_group_b(hf) && version == record_version;
}

// One slot's record into `node`: whether the file had a sound there, its
// index and, when this is where the stream carries them, its samples.
Bool read_record_slot(HyperFile& hf, bool labelled, SoundVarTag_Read_helper_node& node) {
  if (labelled && !slf_skip_label_group_a(hf)) return FALSE;
  LONG present = 0;
  if (!hf.ReadLong(&present)) return FALSE;
  if (present != 1) return labelled ? slf_skip_label_group_b(hf) : present == 0;
  LONG unused = 0;
  LONG index = -1;
  if ((labelled && !hf.ReadLong(&unused)) || !hf.ReadLong(&index) || index < 0) return FALSE;
  node.present = 1;
  node.file_index = index;
  TmyRecHyperFile file{&hf, 0, labelled ? 1 : 0};
  if (Tmy_new_single_sound_liste_first_save_run.slf_read_single_sound_A(file, index, sound_record_read_reason,
                                                                        node.samples) != 0) {
    return FALSE;
  }
  return !labelled || slf_skip_label_group_b(hf);
}

// Reads the record into eight new nodes of the chain before any slot is
// touched: their first, or null when the record is not whole or not
// well-formed.
SoundVarTag_Read_helper_node* read_whole_record(HyperFile& hf) {
  LONG magic = 0;
  if (!hf.ReadLong(&magic) || (magic != record_magic && magic != labelled_record_magic)) return nullptr;
  const bool labelled = magic == labelled_record_magic;
  if (!read_record_header(hf, labelled)) return nullptr;
  SoundVarTag_Read_helper_node* first = soundvartag_read_helper.append_nodes(record_slot_count);
  for (SoundVarTag_Read_helper_node* node = first; node; node = node->next) {
    if (!read_record_slot(hf, labelled, *node)) return nullptr;
  }
  if (labelled && !slf_skip_label_group_b(hf)) return nullptr;
  return hf.GetError() == HYPERFILE_OK ? first : nullptr;
}

// The main-list index of the slot's sound: its own samples, handed to the
// store as they were read, or, for a slot whose samples an earlier one of
// the stream carried, the entry that earlier slot got. -1 when there is
// none.
LONG store_index_of(SoundVarTag_Read_helper_node& node) {
  if (node.samples.samples) return Tmy_new_single_8_sounds_verwaltung::store_read_samples(node.samples);
  const SoundVarTag_Read_helper_node* owner = soundvartag_read_helper.first_with_file_index(node.file_index);
  if (!owner || owner == &node || owner->store_index < 0) return -1;
  Tmy_new_single_sound_liste* main_list = Tmy_new_single_sound_liste_first_record;
  const Tmy_new_single_sound_info* entry = main_list ? main_list->entry_at(owner->store_index) : nullptr;
  return entry && entry->shareable() ? owner->store_index : -1;
}

}  // namespace

Bool SoundVarTag::Write(GeListNode*, HyperFile* hf) {
  if (!hf) return FALSE;
  TmyRecHyperFile file{hf, -1, 0};
  if (!hf->WriteLong(record_magic) || !hf->WriteLong(record_version) || !hf->WriteLong(record_version)) return FALSE;
  const SoundVarTag_EvalSoundData settings = eval_settings;
  for (LONG k = 0; k < record_slot_count; ++k) {
    if (!write_record_slot(*hf, file, settings.slot_index[k])) return FALSE;
  }
  return hf->GetError() == HYPERFILE_OK;
}

Bool SoundVarTag::Read(GeListNode* node, HyperFile* hf, LONG) {
  if (!hf) return FALSE;
  soundvartag_read_helper.handle_start(hf->GetSerial());
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  LONG remembered_on[record_slot_count] = {};
  for (LONG k = 0; k < record_slot_count; ++k) remembered_on[k] = eval_settings.slot_on[k];
  SoundVarTag_Read_helper_node* first = read_whole_record(*hf);
  if (!first) {
    // Nothing of a broken record is used, and nothing read before it in
    // this stream is lent to what may follow.
    soundvartag_read_helper.handle_end(1);
    return FALSE;
  }
  rebuild_slots(node, first, remembered_on);
  return TRUE;
}

void SoundVarTag::rebuild_slots(GeListNode* node, SoundVarTag_Read_helper_node* first, const LONG* remembered_on) {
  bool any_present = false;
  for (const SoundVarTag_Read_helper_node* n = first; n; n = n->next) any_present = any_present || n->present;
  BaseContainer* bc = node ? static_cast<BaseList2D*>(node)->GetDataInstance() : nullptr;
  if (!any_present || !bc) return;
  for (LONG k = 0; k < record_slot_count; ++k) bc->SetBool(ids_b.channel_on(k), FALSE);
  SoundVarTag_ChannelSlots slots(*bc, ids_b, eval_settings);
  SoundVarTag_Read_helper_node* n = first;
  for (LONG k = 0; k < record_slot_count && n; ++k, n = n->next) {
    if (!n->present) continue;
    const LONG index = store_index_of(*n);
    if (index == -1) continue;
    Tidxnummern_arr idx;
    idx.index[0] = index;
    idx.last = 0;
    eval_settings.monochan_idnum_erase(k);  // a sound the slot held before is given back
    OnRead_T00_LOAD_SOUNDFIL_update_ao_manager(node, 1, k, idx, Filename());
    n->store_index = index;
    bc->SetBool(ids_b.channel_on(k), remembered_on[k] != 0);
    slots.apply_switch(ids_b.channel_on(k));
  }
  SoundVarTag_process_user_settings(node, svt_settings_read, nullptr);
  recompute(node, 0);
  sound_data.has_sound = 1;
  // Like a sound loaded through the panel, the read one makes the tag ready
  // to play, with the times of the document it was read into.
  svt_note_request(SoundVarTag_request_kind::event, node, svt_SOUNDVARTAG_NEWSOUND, 0);
  Hsvthelp_Message_parameters params{node, MSG_DESCRIPTION_COMMAND, nullptr};
  svt_handle_setsttate_NEU_MSS(svt_SOUNDVARTAG_NEWSOUND, &params);
  keep_built_sound();
  // Asked once now, so the analysis is made here rather than at the
  // generator's first request.
  if (auto* part = dynamic_cast<SoundVarTag_EvalSoundPart*>(this)) {
    int valid = 0;
    part->objcall_get_soundlambda(nullptr, 0.0, valid, 1, record_first_value_request);
  }
}

Bool SoundVarTag::OnMessage_After_Load_Merge(GeListNode*, LONG, void*) {
  soundvartag_read_helper.handle_end(1);
  return FALSE;
}
