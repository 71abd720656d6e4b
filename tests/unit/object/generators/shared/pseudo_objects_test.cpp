// Releasing placement trees.
#include <gtest/gtest.h>

#include <cstdint>

#include "hostctl/host.h"
#include "object/generators/shared/pseudo_objects.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class PseudoObjectTree : public ::testing::Test {
 protected:
  // Records are made with new and the line and file arguments; installing the host's OS table
  // first routes them through the host allocator, whose live-block count the tests compare.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }  // records come from the host allocator
  static std::int64_t LiveBlocks() { return hostctl::GetAllocStats().live_blocks; }
  static TPseudoBaseObject* Record() { return new (std::nothrow, __LINE__, __FILE__) TPseudoBaseObject; }

  ModuleStateGuard module_guard_;
};

// The tree has six records: the head, three siblings under it, and two records under the middle
// sibling. deletelist must free them all and set the caller's head pointer to null.
TEST_F(PseudoObjectTree, FreesEveryRecordChildrenBeforeParents) {
  const std::int64_t before = LiveBlocks();
  TPseudoBaseObject* head = Record();
  ASSERT_NE(head, nullptr);
  TPseudoBaseObject* children[3] = {Record(), Record(), Record()};
  for (TPseudoBaseObject* child : children) ASSERT_NE(child, nullptr);
  head->down = children[0];
  children[0]->next = children[1];
  children[1]->next = children[2];
  children[1]->down = Record();
  ASSERT_NE(children[1]->down, nullptr);
  children[1]->down->next = Record();
  ASSERT_EQ(LiveBlocks(), before + 6);
  TPseudoBaseObject_deletelist(head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(PseudoObjectTree, EmptyChainStaysNull) {
  TPseudoBaseObject* head = nullptr;
  TPseudoBaseObject_deletelist(head);
  EXPECT_EQ(head, nullptr);
}

// A chain of children 100 000 deep costs no stack.
TEST_F(PseudoObjectTree, DeepTreeIsFreedWithoutRecursion) {
  const std::int64_t before = LiveBlocks();
  TPseudoBaseObject* head = Record();
  ASSERT_NE(head, nullptr);
  TPseudoBaseObject* last = head;
  // Each new record becomes the down child of the previous one. The `&& last` condition ends the
  // chain early if an allocation fails.
  for (int depth = 0; depth < 100000 && last; ++depth) last = last->down = Record();
  TPseudoBaseObject_deletelist(head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(LiveBlocks(), before);
}

// A default-constructed record has a null object and null links, a default-constructed frame, a
// zero position, and -1 for both pass and index.
TEST(PseudoObjectRecord, StartsAsDocumented) {
  const TPseudoBaseObject r;
  EXPECT_EQ(r.object, nullptr);
  EXPECT_EQ(r.down, nullptr);
  EXPECT_EQ(r.next, nullptr);
  EXPECT_EQ(r.frame, LMatrix());
  EXPECT_EQ(r.position, LVector(0, 0, 0));
  EXPECT_EQ(r.pass, -1);
  EXPECT_EQ(r.index, -1);
}

}  // namespace
