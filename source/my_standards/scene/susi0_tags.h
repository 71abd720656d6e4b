// Copying tags from a generator onto its results, the per-generator lists of
// tag types left out, and a cursor over the tags of one type.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

// Tag-type lists end with -1; a list holding only -1 is empty.
// list_mode 1 copies only listed types, 2 only unlisted types, any other
// value every tag. A null list counts as the empty list.
//
// Clone mode (clone_mode non-zero): clones the filtered tags of source onto
// target; with descend also onto target's descendants, and with siblings also
// onto target's following siblings (and, with descend, their descendants).
// Answers TRUE. Host mode: the host copies every tag of source onto target
// alone through an alias translator; FALSE when that fails or the translator
// cannot be set up.
Bool copy_alltags_to_obj(BaseObject* source, BaseObject* target, int clone_mode, int siblings,
                         int descend, LONG list_mode, const LONG* list);
// Clones the filtered tags of source and inserts each as target's first tag,
// so the copies stand before target's own tags and in reverse order. A tag
// that cannot be cloned is left out, and so is a tag of a type that target
// already carries as a variable tag (its points, polygons, UVWs, segments).
void copy_alltags_to_obj_do_copy_tags(BaseObject* source, BaseObject* target, LONG list_mode,
                                      const LONG* list);

// A cursor over the tags of one type on one object. Subclasses narrow the
// accepted tags by overriding check_geeignet.
class T_gettag_struct {
 public:
  T_gettag_struct(BaseObject* op, LONG type) : object(op), tagtype(type) {}
  virtual ~T_gettag_struct() = default;
  T_gettag_struct(const T_gettag_struct&) = default;
  T_gettag_struct& operator=(const T_gettag_struct&) = default;

  // Accepts every tag.
  virtual LONG check_geeignet(BaseTag* tag);
  // Moves to the next accepted tag of the type after the current one (from
  // the object's first tag when there is none yet) and answers it; null, and
  // no current tag, when none is left.
  BaseTag* get_next_tag();

  BaseTag* current = nullptr;
  BaseObject* object = nullptr;
  LONG tagtype = 0;
};
