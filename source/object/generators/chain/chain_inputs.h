// The chaining generator's inputs: its child tree flattened depth first,
// switched-off subtrees dropped, and every usable node turned into a spline
// handle; a grid generator child gives the splines of its output instead.
#pragma once

#include "hostsdk/hs_object.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// One entry of a flattened child tree.
struct Hflat_entry {
  BaseObject* object = nullptr;
  LONG level = -1;  // 0 for the generator's children, 1 for theirs, ...
  // The object's descendants are not listed (yet): it is one of the module's
  // generators, whose children are its own inputs once it gives a spline.
  bool held_back = false;
};
using Hflat_objlist_III = TmplTsimpleListHdler<Hflat_entry>::Node;

// A flattened child tree in pre-order: every object followed by its
// descendants. Owns its nodes, never their objects.
class Hflat_II {
 public:
  // Appends `first`, its following siblings and all their descendants,
  // switched on or off. FALSE when a node cannot be allocated; what was
  // appended stays.
  Bool run_II(BaseObject* first);
  // The same walk from `first_level`, but the descendants of the module's
  // generators are held back (their nodes marked): nested generators then
  // cost one node each, not their whole trees again at every level.
  Bool run_holding_back(BaseObject* first, LONG first_level);
  // The same walk for a caller that wants switched-on objects only: a
  // switched-off object is neither appended nor descended into, and an
  // object's children are visited only when its first child is switched on.
  // The flag is not read. FALSE when a node cannot be allocated.
  Bool run_II_2(BaseObject* first, int flag);
  // Appends `object` at the current level, then walks its children one level
  // deeper and its following siblings at its own level, each as run_II_2
  // walks from a first object. With the flag set, a switched-off object ends
  // it at once, appending nothing. For a caller that starts from an object it chose itself, switched
  // on or not; the collection keeps to run_II and its filter. FALSE when a
  // node cannot be allocated.
  Bool run_II_3_zur_abschreckung(BaseObject* object, int flag);
  // Appends one node; FALSE when it cannot be allocated.
  Bool check_and_append_II(BaseObject* object, LONG node_level) { return nodes.append({object, node_level}); }
  Bool check_and_append_II(BaseObject* object) { return check_and_append_II(object, level); }
  Bool append_entry(const Hflat_entry& entry) { return nodes.append(entry); }

  Hflat_objlist_III* first_node() const { return nodes.first; }
  bool empty() const { return nodes.first == nullptr; }

  LONG level = 0;
  TmplTsimpleListHdler<Hflat_entry> nodes;

 private:
  // The walk of run_II and run_holding_back, from `first_level`; with
  // `hold_back_generators` the module's generators keep their descendants.
  Bool walk(BaseObject* first, LONG first_level, bool hold_back_generators);
};

// The node after `node`'s subtree: the first following node whose level is
// not greater than its own.
Hflat_objlist_III* skip_subtree(Hflat_objlist_III* node);

// The handles of the inputs, in order. The array grows as inputs come, so a
// grid generator that gives more splines than counted ahead still fits; the
// handles are released last to first when it goes.
class Tchain_handles {
 public:
  Tchain_handles() = default;
  ~Tchain_handles() { clear(); }
  Tchain_handles(const Tchain_handles&) = delete;
  Tchain_handles& operator=(const Tchain_handles&) = delete;

  // Room for `wanted` handles; FALSE when memory runs out (nothing changes).
  Bool reserve(LONG wanted);
  // Shares the handle's entry in the next slot; FALSE when memory runs out.
  Bool append(const TSplineObjectHandler& handle);
  // Releases every handle, last to first, and the array.
  void clear();

  LONG count() const { return count_; }
  LONG capacity() const { return capacity_; }
  TSplineObjectHandler& operator[](LONG i) { return data_[i]; }

 private:
  TSplineObjectHandler* data_ = nullptr;
  LONG count_ = 0;
  LONG capacity_ = 0;
};

// What the collection hands a geometry variant.
struct SaEXP_GC_inobjlist {
  Hflat_II all;       // the unfiltered flattened tree, generators' descendants held back
  Hflat_II usable;    // switched-off subtrees dropped
  Tchain_handles handles;
  bool empty_tree = false;  // no switched-on child: the variant answers an empty spline
};

// Capacity of the handle array for a filtered list (mode 1): one per node, a
// grid generator child of output type 0 adding 3 (800300 of 1 or 2), 6 (3) or
// -1 (any other). Other modes give the node count. Never below 0.
LONG Xyzxyz_EXPeriment_GetContour_get_realsplinecount_max(Hflat_objlist_III* first, LONG mode, LONG unused);

// The resolver: fills the holder's handles from its filtered list. A Null is
// no input itself; a spline, or anything the fetch converts, is one; after one
// of the module's own generators its descendants are skipped (they are its
// inputs), and when it gives no spline they are listed after it and visited.
// `op` is the generator: an instance that leads back to it gives nothing.
// FALSE when memory runs out.
Bool Simpadd_EXPeriment_GetContour_handle_getsplinelist_array(BaseObject* op, SaEXP_GC_inobjlist& inputs);

// Every object the list holds, in list order, into op's new dependence list,
// which is then touched. A held-back node stands for its descendants: they
// follow it, as a list that did not hold them back would have them.
void Simpadd_EXPeriment_GetContour_handle_hidesubs(BaseObject* op, const Hflat_II& list);

// Grid expansion of the node at `cursor` (a grid generator): with output type
// 0 and 800300 of 1 to 3 its output splines become inputs, placed by the grid
// generator's global matrix, the cursor moves past its subtree and the answer
// is 1. 0 when the grid generator is to be taken as an ordinary object; -1
// when memory ran out.
LONG Simpadd_EXPeriment_GetContour_handle_getsplinelist_array_help1(Hflat_objlist_III*& cursor,
                                                                    Tchain_handles& handles);
