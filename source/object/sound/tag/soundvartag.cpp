// The sound variation tag core: start values, release, the exchange between
// settings and container, and the change test on the document's times.
#include "object/sound/tag/soundvartag.h"

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_resource.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "my_standards/scene/susi0_params.h"

namespace {

// Bounds every per-slot loop below, which index the settings arrays from 0 to slot_count - 1.
constexpr LONG slot_count = SoundVarTag_EvalSoundData::slot_count;
// String resource that every slot's text starts as, loaded in svt_fill_sounddata_container.
constexpr LONG fresh_slot_text = 400300;

// A null node gives a null container, and the callers then return early or fall back to defaults.
BaseContainer* container_of(GeListNode* node) {
  return node ? static_cast<BaseList2D*>(node)->GetDataInstance() : nullptr;
}

// Each real falls back to 0.0 and each switch to FALSE when its entry is missing, and switches are
// stored as 1 or 0. Slot texts and the scrub switch are not read; write_settings writes the same
// fields back.
void read_settings(const BaseContainer& bc, const SoundVarTag& tag, SoundVarTag_EvalSoundData& s) {
  s.time_offset = container_real(bc, tag.ids_a.time_offset(), 0.0);
  s.first_bound = container_real(bc, tag.ids_a.first_bound(), 0.0);
  s.second_bound = container_real(bc, tag.ids_a.second_bound(), 0.0);
  s.smoothing_look_back = container_real(bc, tag.ids_a.smooth_back(), 0.0);
  s.smoothing_look_ahead = container_real(bc, tag.ids_a.smooth_ahead(), 0.0);
  for (LONG k = 0; k < slot_count; ++k) s.slot_on[k] = bc.GetBool(tag.ids_b.channel_on(k), FALSE) ? 1 : 0;
  for (LONG k = 0; k < slot_count; ++k) s.slot_gain[k] = container_real(bc, tag.ids_b.channel_gain(k), 0.0);
  s.master_gain = container_real(bc, tag.ids_b.master_gain(), 0.0);
  s.filter.band_centre = container_real(bc, tag.ids_c.band_centre(), 0.0);
  s.filter.band_width_below = container_real(bc, tag.ids_c.band_below(), 0.0);
  s.filter.band_width_above = container_real(bc, tag.ids_c.band_above(), 0.0);
  s.filter.filtered_share = container_real(bc, tag.ids_c.filtered_share(), 0.0);
  s.filter.filter_on = bc.GetBool(tag.ids_c.filter_on(), FALSE) ? 1 : 0;
}

void write_settings(BaseContainer& bc, const SoundVarTag& tag, const SoundVarTag_EvalSoundData& s) {
  bc.SetReal(tag.ids_a.time_offset(), s.time_offset);
  bc.SetReal(tag.ids_a.first_bound(), s.first_bound);
  bc.SetReal(tag.ids_a.second_bound(), s.second_bound);
  bc.SetReal(tag.ids_a.smooth_back(), s.smoothing_look_back);
  bc.SetReal(tag.ids_a.smooth_ahead(), s.smoothing_look_ahead);
  for (LONG k = 0; k < slot_count; ++k) bc.SetBool(tag.ids_b.channel_on(k), s.slot_on[k] != 0);
  for (LONG k = 0; k < slot_count; ++k) bc.SetReal(tag.ids_b.channel_gain(k), s.slot_gain[k]);
  bc.SetReal(tag.ids_b.master_gain(), s.master_gain);
  bc.SetReal(tag.ids_c.band_centre(), s.filter.band_centre);
  bc.SetReal(tag.ids_c.band_below(), s.filter.band_width_below);
  bc.SetReal(tag.ids_c.band_above(), s.filter.band_width_above);
  bc.SetReal(tag.ids_c.filtered_share(), s.filter.filtered_share);
  bc.SetBool(tag.ids_c.filter_on(), s.filter.filter_on != 0);
}

// Reads each slot text under the other tag's own IDs and stores it under this tag's IDs, so
// variants with different IDs still match slot for slot. Nothing happens unless the node is a
// SoundVarTag with a container.
void copy_slot_texts(BaseContainer& bc, const SoundVarTag& tag, GeListNode* other_node) {
  auto* other_list = static_cast<BaseList2D*>(other_node);
  auto* other = other_list ? dynamic_cast<SoundVarTag*>(other_list->GetNodeData()) : nullptr;
  const BaseContainer* other_bc = other_list ? other_list->GetDataInstance() : nullptr;
  if (!other || !other_bc) return;
  for (LONG k = 0; k < slot_count; ++k) {
    bc.SetString(tag.ids_b.channel_text(k), other_bc->GetString(other->ids_b.channel_text(k)));
  }
}

// Without a node or a document, fps falls back to 1, but the four frames are still asked of
// doc_get_doctime_frame with the null document.
Hsound_document_values document_values(GeListNode* node) {
  BaseDocument* doc = node ? node->GetDocument() : nullptr;
  Hsound_document_values v;
  v.fps = doc ? doc->GetFps() : 1;
  v.min_frame = doc_get_doctime_frame(doc, 99, 2);
  v.max_frame = doc_get_doctime_frame(doc, 99, 3);
  v.loop_min_frame = doc_get_doctime_frame(doc, 99, 4);
  v.loop_max_frame = doc_get_doctime_frame(doc, 99, 5);
  return v;
}

}  // namespace

// The old player is freed before a new one is allocated, so a repeated Init leaves no player
// behind. The made flag goes back to 0 and the last check-update to -1.
Bool SoundVarTag::Init(GeListNode* node) {
  svt_fill_sounddata_container(node, 0);
  scrub_state = STATE_SCRUB_UNSET;
  scrub = Hsvt_scrubhelp_NEU();
  Tmy_GePlaySnd::Free(player);
  player = Tmy_GePlaySnd::Alloc();
  evaluated_sound_made = 0;
  last_checkupdate_id = -1;
  return TRUE;
}

void SoundVarTag::Free(GeListNode*) {
  // The store entries of the slots and the handle keep their users: an undo
  // copy of the tag may still count on them.
  Tmy_GePlaySnd::Free(player);
  Tmy_BaseSound::Free(sound_data.evaluated_sound.file_sound);
  Tmy_BaseSound::Free(sound_data.evaluated_sound.built_sound);
  BaseBitmap::Free(display.cached);
}

// The three mode tests are separate, and any other mode matches none of them. For mode 48, data
// must be the other tag's node.
void SoundVarTag::SoundVarTag_process_user_settings(GeListNode* node, LONG mode, void* data) {
  BaseContainer* bc = container_of(node);
  if (!bc) return;
  if (mode == svt_settings_read) read_settings(*bc, *this, eval_settings);
  if (mode == svt_settings_write) write_settings(*bc, *this, eval_settings);
  if (mode == svt_settings_copy_texts) copy_slot_texts(*bc, *this, static_cast<GeListNode*>(data));
}

// The five evaluation reals come from eval_settings as it stands. Scrubbing is switched on, and
// every slot starts off with the same text and gain 0.5; master gain is 0.5. Filter entries are
// not written.
void SoundVarTag::svt_fill_sounddata_container(GeListNode* node, LONG) {
  BaseContainer* bc = container_of(node);
  if (!bc) return;
  bc->SetReal(ids_a.time_offset(), eval_settings.time_offset);
  bc->SetReal(ids_a.first_bound(), eval_settings.first_bound);
  bc->SetReal(ids_a.second_bound(), eval_settings.second_bound);
  bc->SetReal(ids_a.smooth_back(), eval_settings.smoothing_look_back);
  bc->SetReal(ids_a.smooth_ahead(), eval_settings.smoothing_look_ahead);
  bc->SetBool(ids_a.scrub(), TRUE);
  const String fresh_text = GeLoadString(fresh_slot_text);
  for (LONG k = 0; k < slot_count; ++k) {
    bc->SetBool(ids_b.channel_on(k), FALSE);
    bc->SetString(ids_b.channel_text(k), fresh_text);
    bc->SetReal(ids_b.channel_gain(k), 0.5);
  }
  bc->SetReal(ids_b.master_gain(), 0.5);
}

void SoundVarTag::svt_check_sound_relevante_daten(const Hsvthelp_Message_parameters& p, Hsound_relevante_daten& rec,
                                                  int& changed, LONG& reason, int store,
                                                  Hsound_relevante_daten* before) {
  // Taken before anything else, so the caller gets the old record even when store overwrites rec.
  if (before) *before = rec;
  const BaseContainer* bc = container_of(p.node);
  const Real offset = bc ? container_real(*bc, ids_a.time_offset(), 0.0) : 0.0;
  const Hsound_document_values doc = document_values(p.node);
  // Cleared first, so the early return below leaves 0 and 0.
  changed = 0;
  reason = 0;
  // An invalid record counts as changed here, giving reason 255. Example: rec valid at 25 fps,
  // document now at 30: reason 10, changed 1. With store set, rec takes 30, and a repeat call with
  // the same values answers 0 and 0.
  if (!rec.hsrd_CMPdoc_CMPusr_daten_something_changed(doc, offset)) return;
  reason = rec.hsrd_CMPdoc_CMPusr_daten_changed(doc, offset);
  changed = reason != 0 ? 1 : 0;
  if (store) rec.hsrd_SETdoc_SETusr_daten_changed(doc, offset);
}
