/*
 * Implements the object-record list, the copy functor, the filter call and the reading of a
 * selection object's name list into a list. SelectionObject_getobjlist empties the list, makes it
 * own its records and marks its count uncounted. It then makes one record per name that
 * listable_object accepts, appending them in name order, and ends with recount. append never
 * touches count, so any caller that appends must call recount before reading count. Records come
 * from the host's nothrow allocator and are freed only through delete_nodes while owns_nodes is
 * set.
 */
#include "object/generators/sweep/selection_lists.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_inexclude.h"

#include "my_standards/core/susi0_alloc.h"

void Tsoli_hdl_copystruct_A::docopy(const Tsimple_objectlist* source, Tsimple_objectlist* target) const {
  if (!source || !target) return;
  target->object = source->object;
  target->type = source->type;
  target->duplicate = source->duplicate;
  target->group = source->group;
}

void Tsimple_objectlist_header::append(Tsimple_objectlist* node) {
  if (!node) return;
  // The link is cleared so that a record taken from another chain does not pull its old successors
  // into this list.
  node->next = nullptr;
  if (head) {
    // For example, appending A to an empty list sets head and tail to A; appending B then links A
    // to B and moves tail to B.
    tail->next = node;
  } else {
    head = node;
  }
  tail = node;
}

Bool Tsimple_objectlist_header::copy_append(const Tsimple_objectlist* first, const Tsoli_hdl_copystruct& copy) {
  for (const Tsimple_objectlist* source = first; source; source = source->next) {
    auto* node = new (std::nothrow, __LINE__, __FILE__) Tsimple_objectlist;
    // Records made before the failure stay appended.
    if (!node) return FALSE;
    copy.docopy(source, node);
    append(node);
  }
  return TRUE;
}

LONG Tsimple_objectlist_header::recount() {
  count = 0;
  for (const Tsimple_objectlist* node = head; node; node = node->next) ++count;
  return count;
}

Tsimple_objectlist* Tsimple_objectlist_header::node_at(LONG number) const {
  if (number < 0) return nullptr;
  Tsimple_objectlist* node = head;
  for (LONG i = 0; node && i < number; ++i) node = node->next;
  return node;
}

Tsimple_objectlist* Tsimple_objectlist_header::find(const BaseObject* object) const {
  for (Tsimple_objectlist* node = head; node; node = node->next) {
    if (node->object == object) return node;
  }
  return nullptr;
}

void Tsimple_objectlist_header::delete_nodes() {
  // A list that does not own its records skips the loop; the two lines below only drop its
  // pointers, and count keeps its old value.
  while (owns_nodes && head) {
    Tsimple_objectlist* gone = head;
    head = head->next;
    delete gone;
  }
  head = nullptr;
  tail = nullptr;
}

LONG Tcheckobjfuncrec_check_obj_against_obj::call(BaseObject* object) {
  // The candidate is stored before the predicate runs, so the predicate reads it from the record
  // it is handed.
  candidate = object;
  return predicate ? predicate(*this) : FALSE;
}

namespace {

// The listed node when the list may take it: an object, not itself a
// selection object, accepted by the filter.
BaseObject* listable_object(BaseList2D* node, Tcheckobjfuncrec* filter) {
  if (!node || !node->IsInstanceOf(HOST_BASE_OBJECT)) return nullptr;
  auto* object = static_cast<BaseObject*>(node);
  if (object->GetType() == HOST_OBJECT_SELECTION) return nullptr;
  if (filter && !filter->call(object)) return nullptr;
  return object;
}

}  // namespace

LONG SelectionObject_getobjlist(BaseObject* selection, LONG mode, LONG, Tsimple_objectlist_header& list,
                                Tcheckobjfuncrec* filter) {
  // These checks come before the list is touched, so a wrong object or mode leaves the caller's
  // list as it was.
  if (!selection || selection->GetType() != HOST_OBJECT_SELECTION || mode != selection_list_mode_objects) return -1;
  BaseContainer* bc = selection->GetDataInstance();
  const GeData* data = bc ? bc->GetDataPointer(SELECTIONOBJECT_LIST) : nullptr;
  const auto* names =
      data ? static_cast<const InExcludeData*>(data->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST)) : nullptr;
  if (!names) return -1;
  // Emptying has to run first, under the old owns_nodes, so records the list never owned are not
  // freed; ownership is set only for the records made below.
  list.delete_nodes();
  list.owns_nodes = TRUE;
  list.count = -1;
  const LONG n = names->GetObjectCount();
  // An empty name list answers -1, while a list whose every name is refused answers 0.
  if (n == 0) return -1;
  const BaseDocument* doc = selection->GetDocument();
  for (LONG i = 0; i < n; ++i) {
    BaseObject* object = listable_object(names->ObjectFromIndex(doc, i), filter);
    if (!object) continue;
    auto* node = new (std::nothrow, __LINE__, __FILE__) Tsimple_objectlist;
    if (!node) {
      // The records already made are freed, so a failure leaves the list empty.
      list.delete_nodes();
      return -1;
    }
    node->object = object;
    node->type = object->GetType();
    list.append(node);
  }
  // For example, three names with one selection object among them give two records and answer 2.
  return list.recount();
}
