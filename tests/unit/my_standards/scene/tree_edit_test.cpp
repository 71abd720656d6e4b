// Freeing sub-trees, moving children, and dependence lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Direct children of parent, first to last.
std::vector<BaseObject*> Children(BaseObject* parent) {
  std::vector<BaseObject*> out;
  for (BaseObject* c = parent->GetDown(); c; c = c->GetNext()) out.push_back(c);
  return out;
}

class TreeEditTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
  // G stands alone. P holds A (with A1), B (switched off, with B1) and C. Q holds Q1. Z holds Y
  // (switched off) with X below it.
  SceneFixture scene_{{
      Obj("G"),
      Obj("P").Children({Obj("A").Children({Obj("A1")}), Obj("B").Off().Children({Obj("B1")}), Obj("C")}),
      Obj("Q").Children({Obj("Q1")}),
      Obj("Z").Children({Obj("Y").Off().Children({Obj("X")})}),
  }};
};

TEST_F(TreeEditTest, EraseFreesTheObjectWithEverythingBelowIt) {
  // Either freeing order removes the whole clone: P's copy is 6 null objects (P, A, A1, B, B1 and
  // C), and all of them go.
  for (int children_first : {0, 1}) {
    const std::int64_t before = hostctl::LiveNodes(HOST_OBJECT_NULL);
    BaseObject* copy = scene_["P"]->GetClone(COPYFLAGS_0, nullptr);
    ASSERT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), before + 6);
    erase_BaseObject(copy, children_first);
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), before) << children_first;
  }
  BaseObject* q = scene_["Q"];
  // Erasing an object that is in the document unlinks it, so P's next sibling becomes Z; a null
  // object is ignored.
  erase_BaseObject(q, 1);  // a document object leaves its document cleanly
  EXPECT_EQ(scene_["P"]->GetNext(), scene_["Z"]);
  erase_BaseObject(nullptr, 1);
}

TEST_F(TreeEditTest, MoveKeepsTheChildrenInOrderAtTheEnd) {
  const std::vector<BaseObject*> moving = Children(scene_["P"]);
  // Answers the number of children moved, 3. They go after Q's own Q1 in their old order, and
  // grandchildren travel with their parents.
  EXPECT_EQ(move_subobjects_from_to(scene_["P"], scene_["Q"], 0, 0), 3);
  std::vector<BaseObject*> want = {scene_["Q1"]};
  want.insert(want.end(), moving.begin(), moving.end());
  EXPECT_EQ(Children(scene_["Q"]), want);
  EXPECT_EQ(scene_["P"]->GetDown(), nullptr);
  EXPECT_EQ(scene_["A1"]->GetUp(), scene_["A"]);
}

// Each of these calls answers 0 and leaves P's children as they were: a non-zero third argument, a
// null source or target, the source itself as target, or a target inside the source's subtree.
TEST_F(TreeEditTest, MoveRefusesToSkipNullsAndItsOwnSubtree) {
  const std::vector<BaseObject*> before = Children(scene_["P"]);
  EXPECT_EQ(move_subobjects_from_to(scene_["P"], scene_["Q"], 1, 0), 0);
  EXPECT_EQ(move_subobjects_from_to(nullptr, scene_["Q"], 0, 0), 0);
  EXPECT_EQ(move_subobjects_from_to(scene_["P"], nullptr, 0, 0), 0);
  EXPECT_EQ(move_subobjects_from_to(scene_["P"], scene_["P"], 0, 0), 0);
  EXPECT_EQ(move_subobjects_from_to(scene_["P"], scene_["A1"], 0, 0), 0);
  EXPECT_EQ(Children(scene_["P"]), before);
  EXPECT_EQ(move_subobjects_from_to(scene_["G"], scene_["Q"], 0, 0), 0);  // nothing to move
}

TEST_F(TreeEditTest, SubcontainerIsStoredAsACopy) {
  BaseContainer settings(42);
  settings.SetLong(1, 7);
  // The container is copied under ID 5000 at the call, so the later change to settings does not
  // reach the object; a null object is ignored.
  put_subcontainer_to_object(scene_["G"], settings, 5000);
  settings.SetLong(1, 8);
  EXPECT_EQ(scene_["G"]->GetDataInstance()->GetContainer(5000).GetLong(1), 7);
  put_subcontainer_to_object(nullptr, settings, 5000);
}

// Walks P's descendants depth first, adding the switched-on ones and answering how many were
// added. B is off, so B and B1 are skipped, and P itself is not added.
TEST_F(TreeEditTest, DependenceListTakesSwitchedOnDescendantsDepthFirst) {
  BaseObject* g = scene_["G"];
  g->NewDependenceList();
  EXPECT_EQ(handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(g, nullptr,
                                                                                              scene_["P"]),
            3);
  EXPECT_EQ(hostctl::DependenceList(*g), (std::vector<BaseObject*>{scene_["A"], scene_["A1"], scene_["C"]}));
}

TEST_F(TreeEditTest, DependenceListSkipsAnOffChildWithEverythingBelow) {
  BaseObject* g = scene_["G"];
  g->NewDependenceList();
  // Y, Z's only child, is off, so X below it is skipped too; a null owner answers 0.
  EXPECT_EQ(handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(g, nullptr,
                                                                                              scene_["Z"]),
            0);
  EXPECT_TRUE(hostctl::DependenceList(*g).empty());
  EXPECT_EQ(handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(nullptr, nullptr,
                                                                                              scene_["P"]),
            0);
}

// complete_deplist adds first, its subtree, and its following siblings with their subtrees,
// switched-off objects included, without climbing to the parent's siblings; a null owner is
// ignored.
TEST_F(TreeEditTest, CompleteDependenceListTakesEverythingFromFirstOn) {
  BaseObject* g = scene_["G"];
  g->NewDependenceList();
  complete_deplist(g, scene_["B"], 0);
  EXPECT_EQ(hostctl::DependenceList(*g), (std::vector<BaseObject*>{scene_["B"], scene_["B1"], scene_["C"]}));
  g->NewDependenceList();
  complete_deplist(g, scene_["Z"], 0);
  EXPECT_EQ(hostctl::DependenceList(*g), (std::vector<BaseObject*>{scene_["Z"], scene_["Y"], scene_["X"]}));
  complete_deplist(nullptr, scene_["Z"], 0);
}

}  // namespace
