// The list path's entries: the object list and the evaluation of an include
// list into it.
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/core/susi0_growarray.h"
#include "object/generators/list/fromlist.h"
#include "object/glue/glue_selection.h"

// --- The object list ---

Bool Tsimple_objectlist_header_neu::append(BaseObject* object, const Tsimple_objectlist_append_struct& how) {
  // The node is appended before the mode is checked, so the switch writes straight into
  // nodes.last.
  if (!nodes.append(Tsimple_objectlist_neu{})) return FALSE;
  Tsimple_objectlist_neu& entry = nodes.last->value;
  switch (how.mode) {
    case objectlist_mode_global_position:
    case objectlist_mode_from_selection:
      // A null object still gives a filled entry, placed at the default vector.
      entry.position = object ? object->GetMg().off : LVector();
      break;
    case objectlist_mode_local_point:
      // The local point goes through the object's global matrix. With an offset of (0,10,0), no
      // rotation and a local point of (1,0,0), the entry lands at (1,10,0).
      entry.position = object ? object->GetMg() * how.local_point : LVector();
      break;
    default:
      return FALSE;
  }
  entry.object = object;
  entry.filled = 1;
  return TRUE;
}

Bool Tsimple_objectlist_header_neu::append_alt(BaseObject* object) {
  // Leaves filled at 0 and the position at its default, unlike append.
  Tsimple_objectlist_neu entry;
  entry.object = object;
  return nodes.append(entry);
}

LONG Tsimple_objectlist_header_neu::getcount() const {
  LONG count = 0;
  // Walks the whole list on every call, so the cost grows with the entry count.
  for (const Node* node = nodes.first; node; node = node->next) ++count;
  return count;
}

BaseObject* Tsimple_objectlist_header_neu::getobj_bynum(LONG n, Tsimple_objectlist_neu** entry) const {
  Node* node = nodes.first;
  // For a negative n the loop does not run, which is why n is tested after it. Taking n as -1
  // answers null.
  for (LONG i = 0; node && i < n; ++i) node = node->next;
  if (n < 0 || !node) return nullptr;
  // The handed pointer points into the node and lives as long as the node does.
  if (entry) *entry = &node->value;
  return node->value.object;
}

// --- Evaluating an include list ---

namespace {

// The flags must equal exactly this value; an entry with any other flag combination is skipped.
constexpr LONG used_entry_flags = 1;

// The selection objects whose lists are being expanded, outermost first.
using Texpansion_chain = NothrowGrowArray<const BaseList2D*>;

// A linear search over the current nesting path, which is as long as the nesting is deep.
bool in_chain(const Texpansion_chain& chain, const BaseList2D* node) {
  for (std::size_t i = 0; i < chain.Size(); ++i) {
    if (chain[i] == node) return true;
  }
  return false;
}

InExcludeData* include_list_of(BaseList2D* node, LONG id) {
  BaseContainer* bc = node ? node->GetDataInstance() : nullptr;
  GeData* data = bc ? bc->GetDataPointerWritable(id) : nullptr;
  return data ? static_cast<InExcludeData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_INEXCLUDE_LIST)) : nullptr;
}

Bool evaluate_entries(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out,
                      Texpansion_chain& chain);

// The objects of a selection object's own list, each at its global position.
Bool append_selection_object(BaseDocument* doc, BaseObject* selection, Tsimple_objectlist_header_neu& out,
                             Texpansion_chain& chain) {
  // A selection object met again inside its own expansion would expand without end.
  if (in_chain(chain, selection)) return TRUE;
  // A failed append of the chain means memory ran out, and the whole evaluation answers FALSE.
  if (!chain.Append(selection)) return FALSE;
  // The inner list is evaluated separately, and each entry is re-appended by its object alone at
  // its global position. A point that a selection tag placed inside the selection object's list
  // therefore comes out at its host object's global position.
  Tsimple_objectlist_header_neu inner;
  Bool ok = evaluate_entries(doc, include_list_of(selection, SELECTIONOBJECT_LIST), inner, chain);
  // Removed right after the inner evaluation, so only the current nesting path blocks expansion.
  // The same selection object listed twice side by side expands both times.
  chain.RemoveLast();
  Tsimple_objectlist_append_struct how;
  how.mode = objectlist_mode_from_selection;
  how.doc = doc;
  // Stops at the first failed append, leaving the entries appended so far in out.
  for (auto* node = inner.first_node(); ok && node; node = node->next) ok = out.append(node->value.object, how);
  return ok;
}

// The selection tag's object at the mean of the points the selection uses;
// nothing for a selection that gives no point.
Bool append_selection_tag(BaseDocument* doc, BaseTag* tag, Tsimple_objectlist_header_neu& out) {
  Hcheck_selobj_structA found;
  // A nonzero answer means the selection gives no point; TRUE lets the evaluation go on without an
  // entry.
  if (check_selection_object(static_cast<SelectionTag*>(tag), tag->GetType(), found, selection_check_centre) != 0) {
    return TRUE;
  }
  Tsimple_objectlist_append_struct how;
  how.mode = objectlist_mode_local_point;
  how.doc = doc;
  // The centre is in the host object's local space; append turns it into world coordinates.
  how.local_point = found.centre;
  return out.append(found.host, how);
}

Bool evaluate_entries(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out,
                      Texpansion_chain& chain) {
  // No list appends nothing and still succeeds.
  if (!list) return TRUE;
  for (LONG i = 0; i < list->GetObjectCount(); ++i) {
    BaseList2D* entry = list->ObjectFromIndex(doc, i);
    if (!entry || list->GetFlags(i) != used_entry_flags) continue;
    Bool ok = TRUE;
    if (entry->IsInstanceOf(HOST_BASE_OBJECT)) {
      auto* object = static_cast<BaseObject*>(entry);
      if (object->GetType() == HOST_OBJECT_SELECTION) {
        ok = append_selection_object(doc, object, out, chain);
      } else {
        Tsimple_objectlist_append_struct how;
        how.mode = objectlist_mode_global_position;
        how.doc = doc;
        ok = out.append(object, how);
      }
    } else if (entry->IsInstanceOf(HOST_BASE_TAG) && is_selection_tag_type(entry->GetType())) {
      ok = append_selection_tag(doc, static_cast<BaseTag*>(entry), out);
    }
    // The first failure ends the evaluation; entries already appended stay in out.
    if (!ok) return FALSE;
  }
  return TRUE;
}

}  // namespace

Bool evaluate_InExcludeData(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out, LONG variant,
                            LONG x) {
  if (variant == 1) return evaluate_InExcludeData_1(doc, list, out, variant, x);
  // Any variant other than 1 and 2 succeeds without touching out.
  if (variant != 2) return TRUE;
  return evaluate_InExcludeData_2(doc, list, out, variant, x);
}

Bool evaluate_InExcludeData_1(BaseDocument*, InExcludeData*, Tsimple_objectlist_header_neu&, LONG, LONG) {
  return TRUE;
}

Bool evaluate_InExcludeData_2(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out, LONG,
                              LONG) {
  // Each top-level evaluation starts from an empty chain.
  Texpansion_chain chain;
  return evaluate_entries(doc, list, out, chain);
}
