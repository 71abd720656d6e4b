// Reading a selection object's list into a list of object records, the
// filter the sweep uses on it, and copying records between lists.
#include <gtest/gtest.h>

#include <vector>

#include "object/generators/sweep/selection_lists.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

class SelectionListTest : public sweep_test::SweepRuntimeFixture {
 protected:
  // Walks the list from head along next, so comparisons also check the order of the records.
  static std::vector<BaseObject*> Objects(const Tsimple_objectlist_header& list) {
    std::vector<BaseObject*> objects;
    for (const Tsimple_objectlist* n = list.head; n; n = n->next) objects.push_back(n->object);
    return objects;
  }
};

// The selection lists a plain object, an object that is then freed, and a nested selection. Only
// the plain object is read, so the answer 1 is the number of records made. Its record carries the
// object's type and an entry_index of -1.
TEST_F(SelectionListTest, LeavesOutGoneObjectsAndNestedSelections) {
  BaseObject* plain = Add(HOST_OBJECT_PLAIN);
  BaseObject* gone = Add();
  BaseObject* nested = AddSelection({plain});
  BaseObject* selection = AddSelection({plain, gone, nested});
  gone->Remove();
  BaseObject::Free(gone);
  Tsimple_objectlist_header list;
  EXPECT_EQ(SelectionObject_getobjlist(selection, selection_list_mode_objects, 0, list, nullptr), 1);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(Objects(list), std::vector<BaseObject*>{plain});
  EXPECT_EQ(list.head->type, HOST_OBJECT_PLAIN);
  EXPECT_EQ(list.head->entry_index, -1);
}

TEST_F(SelectionListTest, TheFilterKeepsOnlyDirectChildren) {
  BaseObject* child = Add();
  BaseObject* grandchild = Add(HOST_OBJECT_NULL, child);
  BaseObject* selection = AddSelection({grandchild, child});
  // The filter checks each listed object against op_. The grandchild, which sits under child, is
  // dropped, and child is kept.
  Tcheckobjfuncrec_check_obj_against_obj only_children(&check_obj_is_direct_child_of_object, op_);
  Tsimple_objectlist_header list;
  EXPECT_EQ(SelectionObject_getobjlist(selection, selection_list_mode_objects, 0, list, &only_children), 1);
  EXPECT_EQ(Objects(list), std::vector<BaseObject*>{child});
}

// When the filter drops every listed object the answer is 0 with a null head, unlike the -1 for a
// list that cannot be read.
TEST_F(SelectionListTest, EveryNameFilteredOutAnswersZeroNotMinusOne) {
  BaseObject* child = Add();
  BaseObject* grandchild = Add(HOST_OBJECT_NULL, child);
  BaseObject* selection = AddSelection({grandchild});
  Tcheckobjfuncrec_check_obj_against_obj only_children(&check_obj_is_direct_child_of_object, op_);
  Tsimple_objectlist_header list;
  EXPECT_EQ(SelectionObject_getobjlist(selection, selection_list_mode_objects, 0, list, &only_children), 0);
  EXPECT_EQ(list.head, nullptr);
}

// What cannot be read answers -1; the list is touched only once there is an
// object list to read.
TEST_F(SelectionListTest, WhatCannotBeReadAnswersMinusOne) {
  BaseObject* named = Add();
  BaseObject* selection = AddSelection({named});
  BaseObject* empty = AddSelection({});
  BaseObject* without_list = Add(HOST_OBJECT_SELECTION);
  without_list->GetDataInstance()->RemoveData(SELECTIONOBJECT_LIST);
  Tsimple_objectlist_header list;
  // Setting count to 7 shows which calls leave the header alone. An object that is no selection,
  // mode 1, and a selection whose list entry was removed all leave it at 7. An empty object list
  // is read, so the header becomes count -1 with a null head.
  list.count = 7;
  EXPECT_EQ(SelectionObject_getobjlist(named, selection_list_mode_objects, 0, list, nullptr), -1);
  EXPECT_EQ(SelectionObject_getobjlist(selection, 1, 0, list, nullptr), -1);
  EXPECT_EQ(SelectionObject_getobjlist(without_list, selection_list_mode_objects, 0, list, nullptr), -1);
  EXPECT_EQ(list.count, 7);
  EXPECT_EQ(SelectionObject_getobjlist(empty, selection_list_mode_objects, 0, list, nullptr), -1);
  EXPECT_EQ(list.count, -1);
  EXPECT_EQ(list.head, nullptr);
}

// A record that cannot be made leaves an empty list and -1, nothing allocated.
TEST_F(SelectionListTest, WithoutMemoryTheListStaysEmpty) {
  BaseObject* a = Add();
  BaseObject* b = Add();
  BaseObject* selection = AddSelection({a, b});
  // The first record allocation fails on the first round and the second on the next. On both
  // rounds the live-block count returns to its value before the call, so a record already made is
  // freed again.
  for (std::int64_t n = 1; n <= 2; ++n) {
    const std::int64_t live = hostctl::GetAllocStats().live_blocks;
    Tsimple_objectlist_header list;
    {
      // The guard limits the forced failure to this block, so the checks after it run with normal
      // allocation.
      hostctl::AllocFailureGuard failures;
      hostctl::FailAllocationNumber(n);
      EXPECT_EQ(SelectionObject_getobjlist(selection, selection_list_mode_objects, 0, list, nullptr), -1) << n;
    }
    EXPECT_EQ(list.head, nullptr) << n;
    EXPECT_EQ(hostctl::GetAllocStats().live_blocks, live) << n;
  }
}

// Three records are linked with append. copy_append must make new records carrying type, duplicate
// and group, reset entry_index to -1, and leave tail on the last copy with no fourth node.
TEST(SimpleObjectListTest, CopyAppendTakesAllButEntryIndexAndLink) {
  Tsimple_objectlist_header source;
  for (LONG i = 0; i < 3; ++i) {
    auto* node = new (std::nothrow, __LINE__, __FILE__) Tsimple_objectlist;
    ASSERT_NE(node, nullptr);
    node->type = 100 + i;
    node->duplicate = i % 2;
    node->entry_index = 7;
    node->group = 20 + i;
    source.append(node);
  }
  Tsimple_objectlist_header copy;
  ASSERT_TRUE(copy.copy_append(source.head, Tsoli_hdl_copystruct_A()));
  ASSERT_EQ(copy.recount(), 3);
  for (LONG i = 0; i < 3; ++i) {
    const Tsimple_objectlist* node = copy.node_at(i);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node, source.node_at(i));
    EXPECT_EQ(node->type, 100 + i);
    EXPECT_EQ(node->duplicate, i % 2);
    EXPECT_EQ(node->group, 20 + i);
    EXPECT_EQ(node->entry_index, -1);
  }
  EXPECT_EQ(copy.node_at(3), nullptr);
  EXPECT_EQ(copy.tail, copy.node_at(2));
}

}  // namespace
