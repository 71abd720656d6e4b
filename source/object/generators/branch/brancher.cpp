// The branch generator's node: allocation, defaults, validation, the
// drag-and-drop of a tag onto its tag link, and the reading of its settings.
#include "object/generators/branch/brancher.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_tree.h"
#include "my_standards/scene/susi0_params.h"

namespace {

// What validation reads for a missing 80400: high enough to be left alone.
constexpr LONG shown_count_absent = 100;
constexpr LONG shown_count_least = 2;


// The object's first Branchinfo tag, or a new one on it; null when none can be made.
BaseTag* branchinfo_tag_of(BaseObject* op) {
  BaseTag* tag = op->GetTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
  return tag ? tag : op->MakeTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
}

}  // namespace

NodeData* Simpbranch_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPeriment; }

Bool Simpbranch_EXPeriment::Init(GeListNode* node) {
  Gravitation_::Init(node);
  return Simpbranch_EXPeriment_Init(node);
}

Bool Simpbranch_EXPeriment::Simpbranch_EXPeriment_Init(GeListNode* node) {
  clear_pending();
  auto* list = static_cast<BaseList2D*>(node);
  BaseContainer* bc = list ? list->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  bc->SetReal(BRANCH_RANGE_START, 0.0);
  bc->SetReal(BRANCH_RANGE_END, 1.0);
  bc->SetLong(BRANCH_SHOWN_COUNT, 4);
  bc->SetBool(BRANCH_RELATIVE_TO_RANGE, FALSE);
  bc->SetBool(BRANCH_WITH_TRUNK, TRUE);
  bc->SetBool(BRANCH_PER_SEGMENT, TRUE);
  bc->SetLong(BRANCH_TRUNK_DIRECTION, 0);
  bc->SetLink(BRANCH_TAG_LINK, nullptr);
  return TRUE;
}

Bool Simpbranch_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return Simpbranch_EXPeriment_Message(node, type, data);
}

Bool Simpbranch_EXPeriment::Simpbranch_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  auto* op = static_cast<BaseObject*>(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  switch (type) {
    case MSG_DESCRIPTION_PREPARE:
      if (bc) validate_settings(*bc);
      break;
    case MSG_DESCRIPTION_CHECKDRAGANDDROP:
      if (data) check_drop(op, *static_cast<DescriptionCheckDragAndDrop*>(data));
      break;
    case MSG_DESCRIPTION_CHECKUPDATE:
      if (bc) complete_drop(op);
      clear_pending();
      break;
    default:
      break;
  }
  return TRUE;
}

void Simpbranch_EXPeriment::validate_settings(BaseContainer& bc) {
  if (container_real(bc, BRANCH_RANGE_END, 1.0) >= 1.0) bc.SetReal(BRANCH_RANGE_END, 1.0);
  if (bc.GetLong(BRANCH_SHOWN_COUNT, shown_count_absent) <= 1) bc.SetLong(BRANCH_SHOWN_COUNT, shown_count_least);
}

// The check only decides: it changes nothing in the scene, since the user may
// still cancel the drop. An accepted object waits for the update that
// follows the drop, which puts its tag into the link.
void Simpbranch_EXPeriment::check_drop(BaseObject* op, DescriptionCheckDragAndDrop& drop) {
  GeListNode* element = drop.element;
  if (drop.id[0].id != BRANCH_TAG_LINK || !element || !op) {
    drop.result = FALSE;
    return;
  }
  clear_pending();
  if (!element->IsInstanceOf(HOST_BASE_OBJECT)) {
    drop.result = element->GetType() == Simpbranch_EXPerimentBranchinfoTag::plugin_id ? TRUE : FALSE;
    return;
  }
  auto* dragged = static_cast<BaseObject*>(element);
  if (!check_obj_subobject_of(dragged, op, 0)) {
    drop.result = FALSE;
    return;
  }
  pending_link = 1;
  pending_object.SetLink(dragged);
  pending_before.SetLink(op->GetDataInstance()->GetLink(BRANCH_TAG_LINK, nullptr));
  pending_tag.SetLink(dragged->GetTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id));
  drop.result = TRUE;
}

// Completes an accepted drop once the host has put the dropped object into
// the link, whichever parameter the update names: the tag the check met goes
// in, wherever it sits now; when there was none or it is gone, the object's
// Branchinfo tag, made now when it has none. A link that does not hold the
// dropped object means the drop never happened (cancelled, or the link
// edited otherwise): nothing is made and the link is left alone. When no tag
// can be made (no memory), the link gets back what it held before the drop:
// it never holds a plain object, and the tag the user chose before is kept.
void Simpbranch_EXPeriment::complete_drop(BaseObject* op) {
  if (!pending_link) return;
  auto* dropped = static_cast<BaseObject*>(pending_object.ForceGetLink());
  BaseContainer* bc = op->GetDataInstance();
  if (!dropped || bc->GetLink(BRANCH_TAG_LINK, nullptr) != dropped) return;
  auto* tag = static_cast<BaseTag*>(pending_tag.ForceGetLink());
  if (!tag) tag = branchinfo_tag_of(dropped);
  bc->SetLink(BRANCH_TAG_LINK, tag ? tag : pending_before.ForceGetLink());
}

void Simpbranch_EXPeriment::clear_pending() {
  pending_link = 0;
  pending_object.SetLink(nullptr);
  pending_tag.SetLink(nullptr);
  pending_before.SetLink(nullptr);
}

void Simpbranch_EXPeriment::Simpbranch_EXPeriment_process_user_settings(BaseObject* op) {
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  range_start = container_real(*bc, BRANCH_RANGE_START, 0.0);
  range_end = container_real(*bc, BRANCH_RANGE_END, 1.0);
  classifier_mode_flag = bc->GetBool(BRANCH_RELATIVE_TO_RANGE, FALSE);
  with_trunk = bc->GetBool(BRANCH_WITH_TRUNK, TRUE);
  per_segment = bc->GetBool(BRANCH_PER_SEGMENT, TRUE);
  trunk_direction = bc->GetLong(BRANCH_TRUNK_DIRECTION, 0);
}

void Simpbranch_EXPeriment::get_segment_mode(Eseglen_descriptionAmode& type, Eseglen_descriptionAmode& mode,
                                             LONG key) {
  if (key != 0) return;
  mode = per_segment ? ESEGLEN_ALL_SAME : ESEGLEN_SUM_THEM;
  type = classifier_mode_flag ? ESEGLEN_RELATIVE_TO_RANGE : ESEGLEN_WHOLE_LENGTH;
}

Bool Simpbranch_EXPeriment::call_get_Hbranchtag_parms(BaseObject* obj, Hbranchtag_parms& out, LONG key,
                                                      LONG climb) {
  if (!obj) return FALSE;
  // An object without a Branchinfo tag has no active one.
  BaseTag* own = obj->GetTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
  Hbranchtag_parms scratch;
  if (own && Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(own, scratch, key) && scratch.on) {
    out = scratch;
    return TRUE;
  }
  if (climb != 1) return FALSE;
  for (BaseObject* up = obj->GetUp(); up; up = up->GetUp()) {
    if (call_get_Hbranchtag_parms(up, out, key, 0)) return TRUE;
  }
  return FALSE;
}

LONG Simpbranch_EXPeriment::run_classify_center_splines(BaseObject*, LONG, LONG, Hleafsearch_parmsA&,
                                                        SimEX_parmrec_I& record) {
  Eseglen_descriptionAmode type = ESEGLEN_WHOLE_LENGTH;
  Eseglen_descriptionAmode mode = ESEGLEN_ALL_SAME;
  get_segment_mode(type, mode, 0);
  const LONG n = record.segment_count;
  record.classifier.init(n, range_start, range_end, type, mode);
  // Never more lengths than handles: a short handle array leaves the trunk unclassified.
  const LONG measured = n < record.segment_handles.count ? n : record.segment_handles.count;
  for (LONG i = 0; i < measured; ++i) record.classifier.put_len(i, record.segment_handles.data[i].GetLength());
  return 77;
}
