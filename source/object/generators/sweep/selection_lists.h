// Lists of the objects a selection object names: a singly linked list of
// object records, the functor that copies records between lists, and the
// reading of a selection object's list.
#pragma once

#include "hostsdk/hs_object.h"
#include "my_standards/scene/susi0_tree.h"

// One listed object. The preparation of the sweep's part table fills the
// duplicate flag, entry index and group number; the list itself never reads them.
struct Tsimple_objectlist {
  Tsimple_objectlist* next = nullptr;
  BaseObject* object = nullptr;
  LONG type = -1;        // the object's host type
  LONG duplicate = -1;   // 1: an earlier record of the list holds the same object
  LONG entry_index = -1;
  LONG group = -1;
};

// Fills a new record from a record of another list.
class Tsoli_hdl_copystruct {
 public:
  virtual ~Tsoli_hdl_copystruct() = default;
  virtual void docopy(const Tsimple_objectlist* source, Tsimple_objectlist* target) const = 0;
};

// Takes object, type, duplicate flag and group number; the entry index and
// the link stay as the target has them.
class Tsoli_hdl_copystruct_A : public Tsoli_hdl_copystruct {
 public:
  void docopy(const Tsimple_objectlist* source, Tsimple_objectlist* target) const override;
};

// The list, usually a local variable of its user. Records are made one at a
// time with the host allocator; while owns_nodes is set the list frees them
// on delete_nodes and on destruction.
struct Tsimple_objectlist_header {
  Tsimple_objectlist_header() = default;
  ~Tsimple_objectlist_header() { delete_nodes(); }
  Tsimple_objectlist_header(const Tsimple_objectlist_header&) = delete;
  Tsimple_objectlist_header& operator=(const Tsimple_objectlist_header&) = delete;

  // Links node after the tail; the count is left as it is.
  void append(Tsimple_objectlist* node);
  // A new record per record of the chain from `first`, filled by `copy` and
  // appended in order. FALSE when a record cannot be made: the records made
  // before stay appended, the list whole.
  Bool copy_append(const Tsimple_objectlist* first, const Tsoli_hdl_copystruct& copy);
  // count := the records reachable from head; answers it.
  LONG recount();
  // The record `number` steps after head (0 is head); null past the end.
  Tsimple_objectlist* node_at(LONG number) const;
  // The first record of `object`; null when there is none.
  Tsimple_objectlist* find(const BaseObject* object) const;
  // Frees every record when the list owns them and leaves it empty (a list
  // that does not own its records is only emptied).
  void delete_nodes();

  LONG count = -1;  // -1 while not counted
  Tsimple_objectlist* head = nullptr;
  Tsimple_objectlist* tail = nullptr;  // meaningful while head is set
  Bool owns_nodes = TRUE;
};

// The filter the sweep's part table uses: the predicate over a reference
// object and each candidate.
class Tcheckobjfuncrec_check_obj_against_obj : public Tcheckobjfuncrec {
 public:
  Tcheckobjfuncrec_check_obj_against_obj(Predicate p, BaseObject* reference_object)
      : Tcheckobjfuncrec(p, reference_object) {}
  // Keeps `object` as the candidate and answers the predicate; FALSE without one.
  LONG call(BaseObject* object) override;
};

// Reading mode of SelectionObject_getobjlist (the only one).
inline constexpr LONG selection_list_mode_objects = 2;

// Fills `list` (emptied first) with the objects the selection object names,
// in list order: names of objects that are gone, of nodes that are no
// objects, of selection objects and of objects `filter` refuses are left out.
// Answers the number of records, 0 when every name was left out. -1 with the
// list untouched for another object or mode, or without an object list; -1
// with the list empty for an empty object list or when a record cannot be
// made. The third argument is not read; filter may be null.
LONG SelectionObject_getobjlist(BaseObject* selection, LONG mode, LONG unused, Tsimple_objectlist_header& list,
                                Tcheckobjfuncrec* filter);
