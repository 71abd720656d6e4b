// The older flattener of the chaining generator's inputs, from before the
// flattened list knew levels: a plain list of objects in pre-order, each one
// taken when a check lets it in. It stays for callers that want a filtered
// list in one walk and need no subtree structure; the collection itself
// flattens with Hflat_II and filters afterwards.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_thread.h"
#include "object/splines/lists/gravitation_splinelist.h"

// An older flattened list, and one of its nodes: the object, and the next node.
using Hflat_list = TmplTsimpleListHdler<BaseObject*>;
using Hflat_objlist = Hflat_list::Node;

// What decides whether an older flattening takes an object. `user` is the
// flattening's user value, handed through unread by the flattener.
class Hflat_check {
 public:
  virtual ~Hflat_check() = default;
  // The test Hflat applies: TRUE to take the object.
  virtual Bool do_check(BaseObject* object, void* user) = 0;
  // A second test the check offers its caller, which Hflat does not apply.
  virtual Bool do_check_(BaseObject* object, void* user) = 0;
};

// The chain's own check. The first test takes every existing switched-on
// object; the second asks whether the object gives a real spline.
class Hflat_check_my : public Hflat_check {
 public:
  // `asking` is the generator the splines are for: an object that leads back
  // to it gives none (null: any object may give one).
  explicit Hflat_check_my(BaseObject* asking = nullptr) : asking_(asking) {}
  Bool do_check(BaseObject* object, void* user) override;
  // Binds the object's spline as a document source and lets it go at once;
  // TRUE when there was one.
  Bool do_check_(BaseObject* object, void* user) override;

 private:
  BaseObject* asking_ = nullptr;
};

// An older flattening: the check (null takes every object), its user value
// and the list. Owns its nodes, never their objects or the check.
class Hflat {
 public:
  explicit Hflat(Hflat_check* check = nullptr, void* user = nullptr) : check_object(check), user_value(user) {}

  // Walks `first`, its following siblings and all their descendants in
  // pre-order, appending every object the check lets in; the children of an
  // object it refuses are walked all the same. FALSE when a node cannot be
  // allocated; what was appended stays.
  Bool run(BaseObject* first);
  // Tests one object and appends it when the check lets it in. FALSE only
  // when a node cannot be allocated.
  Bool check_and_append(BaseObject* object);

  Hflat_objlist* first_node() const { return nodes.first; }
  bool empty() const { return nodes.first == nullptr; }

  Hflat_check* check_object = nullptr;
  void* user_value = nullptr;
  Hflat_list nodes;
};

struct SaEXP_GC_inobjlist;

// The touch of the inputs on its own, for a caller that collected them
// itself: with op's touch switch (80500) on, the tree of the holder's
// unfiltered list (from its first object on) goes into op's dependence list
// and is touched, and the answer is 1. With the switch off, or an empty list,
// nothing happens and the answer is 0. The document, the double, the thread
// and the long are not read.
LONG Simpadd_EXPeriment_GetContour_handle_hidesubs(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt,
                                                   LONG unused, SaEXP_GC_inobjlist& inputs);
