// Whether a sound variation tag may scrub in an execution pass: only for
// the user's interactive work on the one generator the tag belongs to.
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_thread.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/sound/tag/soundvartag.h"
#include "object/sound/tag/soundvartag_variants.h"

namespace {

// If a thread has any of these type bits, it is rendering, and that alone turns scrubbing off.
constexpr LONG rendering_threads = THREADTYPE_RENDER_EDITOR | THREADTYPE_RENDER_EXTERNAL;

bool document_scrubs_sounds(BaseDocument* doc) {
  return doc && doc->GetData(DOCUMENT_SETTINGS_PLAYBACK).GetBool(DOCUMENT_PLAYBACK_SCRUB_SOUND, FALSE);
}

// Returns false when the tag's node data is not a SoundVarTag or it has no container; an unset
// switch reads as off.
bool scrub_switch_on(BaseTag* tag) {
  auto* core = dynamic_cast<SoundVarTag*>(tag->GetNodeData());
  const BaseContainer* bc = tag->GetDataInstance();
  return core && bc && bc->GetBool(core->ids_a.scrub(), FALSE);
}

// The svt_scrub_off_* bits of every condition that fails.
LONG scrub_off_reasons(const Hsvt_execute_record& rec) {
  // Every failing check sets its own bit rather than returning early, so the caller sees all
  // reasons at once; for example, a render thread with the switch off gives svt_scrub_off_thread |
  // svt_scrub_off_switch.
  BaseTag* tag = rec.tag;
  BaseObject* op = rec.op;
  LONG off = 0;
  if (rec.thread && (rec.thread->GetThreadType() & rendering_threads)) off |= svt_scrub_off_thread;
  if (GeGetSystemInfo() & SYSTEMINFO_NO_USER_INTERFACE) off |= svt_scrub_off_system;
  if (!document_scrubs_sounds(rec.doc)) off |= svt_scrub_off_document;
  if (!scrub_switch_on(tag)) off |= svt_scrub_off_switch;
  if (!check_NodeId_tag_vs_object_ok(tag->GetType(), op->GetType()) || !op->GetBit(BIT_ACTIVE)) {
    off |= svt_scrub_off_object;
  }
  if (!gruen_kreuz(op)) off |= svt_scrub_off_disabled;
  if (!evaluate_GetEditorMode(op, 0, 1)) off |= svt_scrub_off_hidden;
  // Only the first tag of this type on the object may scrub.
  if (get_tag_positionnum(tag, 1) != 1) off |= svt_scrub_off_not_first_tag;
  return off;
}

}  // namespace

Bool svt_check_soundscrub_enabled(LONG mode, void* data, LONG* reasons) {
  const auto* rec = static_cast<const Hsvt_execute_record*>(data);
  const bool usable = mode == 1 && rec && rec->tag && rec->op;
  // A mode other than 1, or a record lacking its tag or object, reports every bit (~0), so the
  // call returns FALSE.
  const LONG off = usable ? scrub_off_reasons(*rec) : ~0;
  if (reasons) *reasons = off;
  return off == 0 ? TRUE : FALSE;
}

// Counts only tags of the same type, starting at 1: with tags X, Y, X on an object, the second X
// gets 2. Returns 0 when mode is not 1, the tag has no object, or the tag is not in the object's
// list.
LONG get_tag_positionnum(BaseTag* tag, LONG mode) {
  BaseObject* op = tag ? tag->GetObject() : nullptr;
  if (mode != 1 || !op) return 0;
  LONG position = 0;
  for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) {
    if (t->GetType() == tag->GetType()) ++position;
    if (t == tag) return position;
  }
  return 0;
}
