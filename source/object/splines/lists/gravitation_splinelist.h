// Lists that carry spline sources and results between the spline operations
// and the generators.
//
// Tmyobjlist: a doubly linked list; each node stands for one spline source or
// result through a host object pointer or an embedded handle, with the host
// type of what it stands for (5101 for a spline; every spline operation and
// count looks only at nodes of that type). The first node belongs to its
// caller, usually a local variable; every further node is a heap copy made by
// append and belongs to the chain. Destroying a node cuts the list before it
// and destroys the heap copies after it, releasing their handles; host objects
// in `object` are never freed. Whether a released spline goes with its last
// handle is the owner level of its pool entry (gravitation_splinehandler.h).
//
// append walks from the node it is called on to the end of the list; a caller
// that appends many nodes calls it on the node it appended last.
#pragma once

#include <new>

#include "object/splines/pool/gravitation_splinehandler.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_alloc.h"

// Serial number of the next constructed list node; 0 when the module loads.
extern LONG Tmyobjlist_lnum;

// Creation-site tags of the handles the list nodes embed.
enum : LONG {
  TMYOBJLIST_TAG_EMPTY = 38032,
  TMYOBJLIST_TAG_OBJECT = 38053,
  TMYOBJLIST_TAG_HANDLE = 38082,
};

class Tmyobjlist {
 public:
  // An empty node: kind, owner and objtype -1, no object, unbound handle.
  Tmyobjlist();
  Tmyobjlist(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type);
  // The handle is shared: its pool entry gains one reference.
  Tmyobjlist(LONG t_kind, LONG t_owner, TSplineObjectHandler& t_handle, LONG type);
  ~Tmyobjlist();
  // Nodes own what follows them; a copy would free it twice.
  Tmyobjlist(const Tmyobjlist&) = delete;
  Tmyobjlist& operator=(const Tmyobjlist&) = delete;

  // Appends a heap copy of source (its values and a share of its handle, not
  // its links) after the last node and answers it; null when `skip` is not 0
  // or memory runs out (the list is then unchanged).
  Tmyobjlist* append(Tmyobjlist& source, LONG skip);
  Tmyobjlist* neu_append(LONG t_kind, LONG t_owner, TSplineObjectHandler& t_handle, LONG type, LONG skip);
  Tmyobjlist* append(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type, LONG skip);
  // With skip 0 takes kind, owner, object, objtype and a share of source's
  // handle; the serial, the heap mark and the links stay.
  void copy_data(Tmyobjlist& source, LONG skip);
  // With skip 0 takes the four values; answers this node.
  Tmyobjlist* copy_data(LONG t_kind, LONG t_owner, BaseObject* t_object, LONG type, LONG skip);

  // From this node on: the n-th (from 0) node of that objtype, or null.
  Tmyobjlist* find_objnum(LONG type, LONG n, LONG unused);
  // From this node on: the number of nodes of that objtype.
  LONG count_by_type(LONG type, LONG unused);
  // From this node on, for every spline node with a pool entry: raises the
  // entry's owner level to `level` (or sets it when force is not 0). TRUE when
  // some entry's level changed.
  Bool set_all_owner(LONG level, LONG unused, int force);
  // Unless keep is set: clears `object` of pool-owned spline nodes (this node
  // only when headOnly is set). Nothing is freed.
  void erase_objects(LONG keep, LONG headOnly);
  // From this node on, 0 when skip is set: the segments of the spline nodes'
  // splines, a spline without segment records counting as 1.
  LONG neu_count_splinesegments(LONG skip);
  // From this node on, 0 when skip is set: the points of the splines of the
  // nodes of that objtype.
  LONG neu_count_points_by_type(LONG type, LONG skip);

  LONG lnum;
  LONG kind = -1;
  LONG owner = -1;                  // a record of the maker's; nothing acts on it
  BaseObject* object = nullptr;     // never owned
  TSplineObjectHandler handle;
  LONG objtype = -1;
  Bool heap_copy = FALSE;
  Tmyobjlist* prev = nullptr;
  Tmyobjlist* next = nullptr;

 private:
  Tmyobjlist* last_node();
  // The spline of a spline node, null for other nodes.
  SplineObject* spline_of_node();
};

// A singly linked list of values of T that owns its nodes.
template <typename T>
class TmplTsimpleListHdler {
 public:
  struct Node {
    T value;
    Node* next = nullptr;
  };

  TmplTsimpleListHdler() = default;
  ~TmplTsimpleListHdler() {
    while (first) {
      Node* gone = first;
      first = first->next;
      delete gone;
    }
    last = nullptr;
  }
  TmplTsimpleListHdler(const TmplTsimpleListHdler&) = delete;
  TmplTsimpleListHdler& operator=(const TmplTsimpleListHdler&) = delete;

  // Appends a copy of value; FALSE (list unchanged) when memory runs out.
  Bool append(const T& value) {
    Node* node = new (std::nothrow, __LINE__, __FILE__) Node;
    if (!node) return FALSE;
    node->value = value;
    if (last) {
      last->next = node;
    } else {
      first = node;
    }
    last = node;
    return TRUE;
  }

  // Moves every node of `other`, in its order, into this list right after
  // `position` (null: to the front); `other` is empty afterwards.
  void splice_after(Node* position, TmplTsimpleListHdler& other) {
    if (!other.first) return;
    Node*& link = position ? position->next : first;
    other.last->next = link;
    link = other.first;
    if (last == position) last = other.last;
    other.first = other.last = nullptr;
  }

  Node* first = nullptr;
  Node* last = nullptr;
};

// Reverses the order of the nodes; TRUE.
Bool TmplTsimpleListHdler_revert_splineorder(TmplTsimpleListHdler<TSplineObjectHandler>& list);
// Reverses the point order of every node's spline in place; TRUE.
Bool TmplTsimpleListHdler_revert_pointsorder(TmplTsimpleListHdler<TSplineObjectHandler>& list);

// A chain of records that each carry one object (a new spline) to whoever
// takes it over.
struct Tmy_BaseObject_list_rec {
  BaseObject* object = nullptr;
  Tmy_BaseObject_list_rec* next = nullptr;
};
// Frees every record from first on, never their objects; answers null.
Tmy_BaseObject_list_rec* erase_Tmy_BaseObject_list_rec(Tmy_BaseObject_list_rec* first);
