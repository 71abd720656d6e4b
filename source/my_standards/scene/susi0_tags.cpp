#include "my_standards/scene/susi0_tags.h"

#include "my_standards/scene/susi0_scandoc.h"

namespace {

const LONG kEmptyList[] = {-1};

bool listed(const LONG* list, LONG type) {
  for (const LONG* p = list; *p != -1; ++p) {
    if (*p == type) return true;
  }
  return false;
}

bool wanted(LONG list_mode, const LONG* list, LONG type) {
  if (list_mode == 1) return listed(list, type);
  if (list_mode == 2) return !listed(list, type);
  return true;
}

// Does one of the tags from `own` on hold the object's own data of that type
// (points, polygons, UVWs, segments)? A copy put in front of such a tag would
// hide it.
bool carries_variable_tag(const BaseTag* own, LONG type) {
  for (const BaseTag* t = own; t; t = t->GetNext()) {
    if (t->GetType() == type && dynamic_cast<const VariableTag*>(t)) return true;
  }
  return false;
}

// Siblings are a loop; only descending into children recurses.
void copy_tags_onto_reach(BaseObject* source, BaseObject* target, int siblings, int descend,
                          LONG list_mode, const LONG* list) {
  for (BaseObject* op = target; op; op = siblings ? op->GetNext() : nullptr) {
    copy_alltags_to_obj_do_copy_tags(source, op, list_mode, list);
    if (descend && op->GetDown()) {
      copy_tags_onto_reach(source, op->GetDown(), siblings, descend, list_mode, list);
    }
  }
}

}  // namespace

void copy_alltags_to_obj_do_copy_tags(BaseObject* source, BaseObject* target, LONG list_mode,
                                      const LONG* list) {
  if (!source || !target) return;
  if (!list) list = kEmptyList;
  // The copies go in front of this one, so it stays the first of the
  // target's own tags.
  const BaseTag* own_first = target->GetFirstTag();
  for (BaseTag* tag = source->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (!wanted(list_mode, list, tag->GetType()) || carries_variable_tag(own_first, tag->GetType())) continue;
    BaseTag* copy = tag->GetClone(COPYFLAGS_0, nullptr);
    if (copy) target->InsertTag(copy, nullptr);
  }
}

Bool copy_alltags_to_obj(BaseObject* source, BaseObject* target, int clone_mode, int siblings,
                         int descend, LONG list_mode, const LONG* list) {
  AliasTrans* trans = AliasTrans::Alloc();
  BaseDocument* doc = source ? source->GetDocument() : nullptr;
  if (doc) scan_doc(doc, nullptr, &dummy_scandoc_func, nullptr);
  Bool result = TRUE;
  if (clone_mode) {
    copy_tags_onto_reach(source, target, siblings, descend, list_mode, list ? list : kEmptyList);
  } else if (trans && source && trans->Init(doc)) {
    result = source->CopyTagsTo(target, -1, -1, -1, trans);
  } else {
    result = FALSE;
  }
  AliasTrans::Free(trans);
  return result;
}

LONG T_gettag_struct::check_geeignet(BaseTag* tag) {
  (void)tag;
  return TRUE;
}

BaseTag* T_gettag_struct::get_next_tag() {
  BaseTag* tag = current ? current->GetNext() : (object ? object->GetFirstTag() : nullptr);
  while (tag && (tag->GetType() != tagtype || !check_geeignet(tag))) tag = tag->GetNext();
  current = tag;
  return tag;
}
