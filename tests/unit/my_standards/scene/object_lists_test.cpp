// Object pointer lists, hierarchy snapshots, and walks over very wide
// hierarchies.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/small_stack.h"
#include "unit/object/module/module_state_guard.h"
#include "object/generators/tween/objtween_exist.h"
#include "my_standards/susi0.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Installs the host OS table and guards module state, the scene and forced allocation failures,
// over three top-level objects A, B and C.
class ObjectListTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  ModuleStateGuard module_guard_;
  hostctl::SceneGuard guard_;
  hostctl::AllocFailureGuard alloc_guard_;
  SceneFixture scene_{{Obj("A"), Obj("B"), Obj("C")}};
};

// put_object returns the new count, so its positions are 1-based, while operator[], get_object and
// fnd_bynum are 0-based. An index past the end gives null. An index of -1 gives null on an empty
// list and the first object once there is one.
TEST_F(ObjectListTest, GenListAppendsAndLooksUpByPosition) {
  Hgen_objectlist list;
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[-1], nullptr);
  EXPECT_EQ(list.put_object(scene_["A"]), 1);
  EXPECT_EQ(list.put_object(scene_["B"]), 2);
  EXPECT_EQ(list.put_object(scene_["C"]), 3);
  EXPECT_EQ(list[0], scene_["A"]);
  EXPECT_EQ(list.get_object(1), scene_["B"]);
  EXPECT_EQ(list.fnd_bynum(2), scene_["C"]);
  EXPECT_EQ(list[3], nullptr);
  EXPECT_EQ(list[-1], scene_["A"]);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.tail->object, scene_["C"]);
}

// A failed node allocation answers -1 and leaves the count and contents unchanged. The next append
// takes the position that failed.
TEST_F(ObjectListTest, GenListRefusesAnAppendWithoutMemory) {
  Hgen_objectlist list;
  list.put_object(scene_["A"]);
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(list.put_object(scene_["B"]), -1);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list[1], nullptr);
  EXPECT_EQ(list.put_object(scene_["C"]), 2);
  EXPECT_EQ(list[1], scene_["C"]);
}

// Builds the list in order by keeping a pointer to the slot the next node fills: the head first,
// then each `next`. An empty list yields nullptr.
Tmyobjectlist* MakeList(std::initializer_list<BaseObject*> objects) {
  Tmyobjectlist* head = nullptr;
  Tmyobjectlist** slot = &head;
  for (BaseObject* op : objects) {
    *slot = new (std::nothrow, __LINE__, __FILE__) Tmyobjectlist{op, nullptr};
    slot = &(*slot)->next;
  }
  return head;
}

// Lists are equal when they have the same length and the same pointers in the same order, and two
// null lists are equal. A third argument of 1 makes even equal lists compare unequal.
// delete_Tmyobjectlist with 1 leaves the list and the pointer alone; with 0 it frees the nodes and
// nulls the caller's pointer.
TEST_F(ObjectListTest, ObjectListsCompareByLengthAndPointers) {
  BaseObject *a = scene_["A"], *b = scene_["B"];
  Tmyobjectlist* ab = MakeList({a, b});
  Tmyobjectlist* ab2 = MakeList({a, b});
  Tmyobjectlist* ba = MakeList({b, a});
  Tmyobjectlist* abb = MakeList({a, b, b});
  EXPECT_TRUE(check_eq_Tmyobjectlist(ab, ab2, 0));
  EXPECT_FALSE(check_eq_Tmyobjectlist(ab, ba, 0));
  EXPECT_FALSE(check_eq_Tmyobjectlist(ab, abb, 0));
  EXPECT_FALSE(check_eq_Tmyobjectlist(abb, ab, 0));
  EXPECT_TRUE(check_eq_Tmyobjectlist(nullptr, nullptr, 0));
  EXPECT_FALSE(check_eq_Tmyobjectlist(ab, ab2, 1));

  delete_Tmyobjectlist(ab, 1);
  EXPECT_NE(ab, nullptr);
  for (Tmyobjectlist** list : {&ab, &ab2, &ba, &abb}) {
    delete_Tmyobjectlist(*list, 0);
    EXPECT_EQ(*list, nullptr);
  }
}

// The snapshot mirrors the tree: `down` is the first child and `next` the next sibling. It also
// follows the start object's own siblings, so P's `next` is Q. A null start gives a node with
// neither.
TEST_F(ObjectListTest, SnapshotFollowsChildrenAndSiblings) {
  SceneFixture tree({Obj("P").Children({Obj("A").Children({Obj("A1")}), Obj("B")}), Obj("Q")});
  HobjectHierarchyDeb snap(tree["P"]);
  EXPECT_EQ(snap.object, tree["P"]);
  ASSERT_NE(snap.down, nullptr);
  EXPECT_EQ(snap.down->object, tree["A"]);
  ASSERT_NE(snap.down->down, nullptr);
  EXPECT_EQ(snap.down->down->object, tree["A1"]);
  ASSERT_NE(snap.down->next, nullptr);
  EXPECT_EQ(snap.down->next->object, tree["B"]);
  EXPECT_EQ(snap.down->next->next, nullptr);
  ASSERT_NE(snap.next, nullptr);
  EXPECT_EQ(snap.next->object, tree["Q"]);

  HobjectHierarchyDeb empty(nullptr);
  EXPECT_EQ(empty.down, nullptr);
  EXPECT_EQ(empty.next, nullptr);
}

// Once a child's node cannot be allocated, the sibling chain ends there, so C is left out as well
// as B.
TEST_F(ObjectListTest, SnapshotLeavesOutWhatCannotBeAllocated) {
  SceneFixture tree({Obj("P").Children({Obj("A"), Obj("B"), Obj("C")})});
  hostctl::FailAllocationNumber(2);  // A's snapshot is made, B's is not
  HobjectHierarchyDeb snap(tree["P"]);
  ASSERT_NE(snap.down, nullptr);
  EXPECT_EQ(snap.down->object, tree["A"]);
  EXPECT_EQ(snap.down->next, nullptr);
}

// Siblings are walked in loops: a parent with 100 000 children costs no stack.
TEST_F(ObjectListTest, HundredThousandSiblingsAreWalkedAndSnapshotted) {
  // The children hang under the parent before the parent is inserted into the document; with no
  // parent or predecessor given, it is placed at the top level.
  constexpr LONG kCount = 100000;
  BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* last = nullptr;
  for (LONG i = 0; i < kCount; ++i) {
    last = BaseObject::Alloc(HOST_OBJECT_NULL);
    last->InsertUnderLast(parent);
  }
  scene_.doc()->InsertObject(parent, nullptr, nullptr);

  // On a small stack, so that a walk recursing once per sibling overflows.
  const bool ran = RunOnSmallStack([&] {
    LONG visited = 0;
    // The callback counts through its void pointer and answers 1 for each object.
    scan_doc(scene_.doc(), parent, [](BaseObject*, void* n) -> LONG { return ++*static_cast<LONG*>(n), 1; },
             &visited);
    EXPECT_EQ(visited, kCount + 4);  // parent, its children, A, B, C
    EXPECT_TRUE(check_object_exist_ok(scene_.doc(), last));
    EXPECT_TRUE(object_still_exist(last));
    EXPECT_EQ(rek_check_tween_exist_ok(parent, last), 1);
    EXPECT_EQ(show_object_plus_subobjects(parent, nullptr), 99);

    {
      HobjectHierarchyDeb snap(parent);
      LONG snapped = 0;
      for (const HobjectHierarchyDeb* s = snap.down; s; s = s->next) ++snapped;
      EXPECT_EQ(snapped, kCount);
    }

    // A serves only as the owner of the dependence list. complete_deplist adds the parent, its
    // children and the siblings after it, kCount + 4 entries. On a fresh list, the subobject
    // handler adds only the children.
    BaseObject* g = scene_["A"];
    g->NewDependenceList();
    complete_deplist(g, parent, 0);
    EXPECT_EQ(hostctl::DependenceList(*g).size(), static_cast<size_t>(kCount + 4));
    g->NewDependenceList();
    EXPECT_EQ(handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(g, nullptr, parent),
              kCount);
    EXPECT_EQ(find_last_subobject(parent, 0), last);
    // find_subobject counts from 1, so the kCount-th child is the last.
    EXPECT_EQ(find_subobject(parent, kCount), last);
  });
  EXPECT_TRUE(ran);
}

// Children are walked in the same loop as siblings: a chain of 10 000 nested
// children costs no stack either.
TEST_F(ObjectListTest, TenThousandNestedChildrenGoIntoTheDependenceList) {
  constexpr LONG kDepth = 10000;
  // Each new object goes under the previous one, giving a chain kDepth objects deep with top at
  // depth 0.
  BaseObject* top = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* deepest = top;
  for (LONG i = 1; i < kDepth; ++i) {
    BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
    child->InsertUnder(deepest);
    deepest = child;
  }
  scene_.doc()->InsertObject(top, nullptr, nullptr);

  // On a smaller stack still, so that a walk recursing once per level
  // overflows even with the smallest frames.
  constexpr std::size_t kStackBytes = 64 * 1024;
  const bool ran = RunOnSmallStack([&] {
    BaseObject* g = scene_["A"];
    g->NewDependenceList();
    complete_deplist(g, top, 0);
    const std::vector<BaseObject*> listed = hostctl::DependenceList(*g);
    ASSERT_EQ(listed.size(), static_cast<size_t>(kDepth + 3));  // the chain, then A, B, C
    // The list runs down the chain in order, so entry kDepth - 1 is the deepest child, ahead of
    // the siblings.
    EXPECT_EQ(listed.front(), top);
    EXPECT_EQ(listed[kDepth - 1], deepest);
    EXPECT_EQ(listed.back(), scene_["C"]);
  }, kStackBytes);
  EXPECT_TRUE(ran);
}

}  // namespace
