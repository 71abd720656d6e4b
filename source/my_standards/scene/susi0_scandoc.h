// Walking a whole document or a part of it, and finding out whether an
// object pointer still belongs to an open document.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_string.h"

// Called for each visited object; answering 0 ends the walk at once.
using scan_doc_callback = LONG (*)(BaseObject* object, void* user_data);

// Pre-order walk. It starts at start, or at doc's first object when start is
// null, visits an object before its children and its children before its next
// sibling, and never climbs above the starting object's own level. A null
// callback visits without calling anything.
void scan_doc(BaseDocument* doc, BaseObject* start, scan_doc_callback callback, void* user_data);
// The same walk; the label is ignored.
void scan_doc(String label, BaseDocument* doc, BaseObject* start, scan_doc_callback callback,
              void* user_data);

// Callbacks for scan_doc.
// Answers 0: a walk with it visits its first object only.
LONG dummy_scandoc_func(BaseObject* object, void* user_data);
// Reads the info flags of the object and its parents; answers 1 (go on).
LONG show_object_getinfo(BaseObject* object, void* user_data);
// Reads the types of the object and everything below it; answers 99 (go on).
LONG show_object_plus_subobjects(BaseObject* object, void* user_data);

// The record of find_object_by_adress: the wanted object and whether it was met.
struct T_find_object_rec {
  BaseObject* wanted = nullptr;
  LONG found = 0;
};
// On the wanted object (record: T_find_object_rec) sets found to 1 and
// answers 0 (stop); otherwise answers 1.
LONG find_object_by_adress(BaseObject* object, void* record);
// Moves the object to be the first child of the object the record's first word
// points at; answers 1.
LONG put_under_parent(BaseObject* object, void* record);

// TRUE when the pointer is an object of an open document: the active one
// first, then those before it going back, then those after it. FALSE when no
// document is active. Compares addresses only; the object is never touched.
Bool object_still_exist(BaseObject* object);
