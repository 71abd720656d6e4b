/*
 * Implements the node list. Constructors tag the embedded handle by creation site and draw serial
 * numbers. append copies values into heap nodes at the list's end, and the walks run from the
 * called node forward. The destructor frees the heap tail from its end. The file also holds the
 * reversal helpers of the simple list and the freeing of object-record chains.
 */
#include "object/splines/lists/gravitation_splinelist.h"

#include "object/splines/ops/gravitation_splineedit.h"
#include "my_standards/core/susi0_alloc.h"

// Every constructed node, temporaries included, draws one serial.
LONG Tmyobjlist_lnum = 0;

namespace {
constexpr LONG kSplineType = HOST_OBJECT_SPLINE;
}  // namespace

// --- Tmyobjlist: construction and destruction ---

Tmyobjlist::Tmyobjlist() : lnum(take_serial(Tmyobjlist_lnum)) { handle.creation_tag = TMYOBJLIST_TAG_EMPTY; }

Tmyobjlist::Tmyobjlist(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type)
    : lnum(take_serial(Tmyobjlist_lnum)), kind(t_kind), owner(t_owner), object(t_object), objtype(type) {
  handle.creation_tag = TMYOBJLIST_TAG_OBJECT;
}

Tmyobjlist::Tmyobjlist(LONG t_kind, LONG t_owner, TSplineObjectHandler& t_handle, LONG type)
    : lnum(take_serial(Tmyobjlist_lnum)), kind(t_kind), owner(t_owner), objtype(type) {
  handle.creation_tag = TMYOBJLIST_TAG_HANDLE;
  // Assigning shares the handle rather than duplicating its spline.
  if (&t_handle != &handle) handle = t_handle;
}

// The heap copies after this node go from the last one backwards, one at a
// time: a long list never nests one destructor in the next.
Tmyobjlist::~Tmyobjlist() {
  // The node before loses its link so it cannot point at a destroyed node.
  if (prev) prev->next = nullptr;
  Tmyobjlist* last_copy = nullptr;
  Tmyobjlist* n = next;
  // The run stops at the first node that is no heap copy: for head→c1→c2→L→c3 with L local, c1 and
  // c2 are deleted while L keeps c3.
  for (; n && n->heap_copy; n = n->next) last_copy = n;
  if (n) n->prev = nullptr;  // a node that is no heap copy stays, cut loose
  next = nullptr;
  while (last_copy) {
    // The walk goes backwards through prev and stops on reaching this node.
    Tmyobjlist* before = last_copy->prev == this ? nullptr : last_copy->prev;
    // Clearing both links leaves the deleted node's own destructor nothing to cut or free.
    last_copy->prev = nullptr;
    last_copy->next = nullptr;
    delete last_copy;
    last_copy = before;
  }
}

// --- Appending and copying ---

Tmyobjlist* Tmyobjlist::last_node() {
  Tmyobjlist* n = this;
  while (n->next) n = n->next;
  return n;
}

Tmyobjlist* Tmyobjlist::append(Tmyobjlist& source, LONG skip) {
  // The end is found before the skip check, so a skipped call still walks the list.
  Tmyobjlist* last = last_node();
  if (skip != 0) return nullptr;
  auto* node = new (std::nothrow, __LINE__, __FILE__) Tmyobjlist();
  if (!node) return nullptr;
  node->kind = source.kind;
  node->owner = source.owner;
  node->object = source.object;
  node->handle = source.handle;
  node->objtype = source.objtype;
  // This mark is what lets an earlier node's destructor delete the copy.
  node->heap_copy = TRUE;
  node->prev = last;
  last->next = node;
  return node;
}

Tmyobjlist* Tmyobjlist::neu_append(LONG t_kind, LONG t_owner, TSplineObjectHandler& t_handle, LONG type, LONG skip) {
  // The temporary draws a serial and a handle share, both dropped when it goes at return; append
  // keeps only the copy.
  Tmyobjlist temporary(t_kind, t_owner, t_handle, type);
  return append(temporary, skip);
}

Tmyobjlist* Tmyobjlist::append(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type, LONG skip) {
  Tmyobjlist temporary(t_kind, t_owner, t_object, type);
  return append(temporary, skip);
}

void Tmyobjlist::copy_data(Tmyobjlist& source, LONG skip) {
  if (skip != 0) return;
  kind = source.kind;
  owner = source.owner;
  object = source.object;
  objtype = source.objtype;
  // Assigning a handle onto itself is skipped.
  if (&source != this) handle = source.handle;
}

Tmyobjlist* Tmyobjlist::copy_data(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type, LONG skip) {
  if (skip == 0) {
    kind = t_kind;
    owner = t_owner;
    object = t_object;
    objtype = type;
  }
  return this;
}

// --- Walks from this node on ---

SplineObject* Tmyobjlist::spline_of_node() { return objtype == kSplineType ? handle.get_spline() : nullptr; }

Tmyobjlist* Tmyobjlist::find_objnum(LONG type, LONG n, LONG) {
  for (Tmyobjlist* node = this; node; node = node->next) {
    // n counts down per match, so n = 1 answers the second match; a negative n never reaches 0 and
    // gives null.
    if (node->objtype == type && n-- == 0) return node;
  }
  return nullptr;
}

LONG Tmyobjlist::count_by_type(LONG type, LONG) {
  LONG count = 0;
  for (Tmyobjlist* node = this; node; node = node->next) count += node->objtype == type ? 1 : 0;
  return count;
}

Bool Tmyobjlist::set_all_owner(LONG level, LONG, int force) {
  Bool changed = FALSE;
  for (Tmyobjlist* node = this; node; node = node->next) {
    if (node->objtype != kSplineType) continue;
    if (node->handle.set_owner(level, 0, force)) changed = TRUE;
  }
  return changed;
}

void Tmyobjlist::erase_objects(LONG keep, LONG headOnly) {
  if (keep != 0) return;
  // With headOnly the loop ends after this node.
  for (Tmyobjlist* node = this; node; node = headOnly ? nullptr : node->next) {
    if (node->owner == owner_level_pool && node->objtype == kSplineType) node->object = nullptr;
  }
}

LONG Tmyobjlist::neu_count_splinesegments(LONG skip) {
  if (skip != 0) return 0;
  LONG count = 0;
  for (Tmyobjlist* node = this; node; node = node->next) {
    if (SplineObject* spline = node->spline_of_node()) {
      const LONG segments = spline->GetSegmentCount();
      // A spline without segment records counts as 1: splines of 3 and 0 segments give 4.
      count += segments == 0 ? 1 : segments;
    }
  }
  return count;
}

LONG Tmyobjlist::neu_count_points_by_type(LONG type, LONG skip) {
  if (skip != 0) return 0;
  LONG count = 0;
  for (Tmyobjlist* node = this; node; node = node->next) {
    if (node->objtype != type) continue;
    // The handle's spline is used for any matching type, not only spline nodes.
    if (SplineObject* spline = node->handle.get_spline()) count += spline->GetPointCount();
  }
  return count;
}

// --- TmplTsimpleListHdler ---

Bool TmplTsimpleListHdler_revert_splineorder(TmplTsimpleListHdler<TSplineObjectHandler>& list) {
  using Node = TmplTsimpleListHdler<TSplineObjectHandler>::Node;
  Node* reversed = nullptr;
  // The old first node ends up last.
  Node* former_first = list.first;
  for (Node* n = list.first; n;) {
    Node* following = n->next;
    // Links are turned in place: A→B→C becomes C→B→A with last at A.
    n->next = reversed;
    reversed = n;
    n = following;
  }
  list.first = reversed;
  list.last = former_first;
  return TRUE;
}

Bool TmplTsimpleListHdler_revert_pointsorder(TmplTsimpleListHdler<TSplineObjectHandler>& list) {
  // The node order stays; only each spline's points are reversed.
  for (auto* n = list.first; n; n = n->next) TSplineObjectHandler_revert_pointsorder(n->value, 0);
  return TRUE;
}

// --- Tmy_BaseObject_list_rec ---

Tmy_BaseObject_list_rec* erase_Tmy_BaseObject_list_rec(Tmy_BaseObject_list_rec* first) {
  while (first) {
    // Records are freed in a loop, and their objects are left alone.
    Tmy_BaseObject_list_rec* gone = first;
    first = first->next;
    delete gone;
  }
  return nullptr;
}
