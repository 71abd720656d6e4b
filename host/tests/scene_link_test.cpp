// Links that die with their node, cloning, and link translation.
#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// The fixture holds only the scene guard; plug-in registration plays no part in these tests.
class SceneLinkTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_F(SceneLinkTest, LinkResolvesWhileTheNodeLivesAndNeverDangles) {
  SceneFixture scene({Obj("A"), Obj("I", HOST_OBJECT_INSTANCE)});
  BaseObject* a = scene["A"];
  BaseContainer* bc = scene["I"]->GetDataInstance();
  // The instance object's container links A; resolving it needs A to be alive.
  bc->SetLink(INSTANCEOBJECT_LINK, a);
  EXPECT_EQ(bc->GetLink(INSTANCEOBJECT_LINK, scene.doc()), a);
  EXPECT_EQ(bc->GetObjectLink(INSTANCEOBJECT_LINK, scene.doc()), a);
  EXPECT_EQ(bc->GetType(INSTANCEOBJECT_LINK), DA_ALIASLINK);
  // The copy is taken before A is freed, so it shows what freeing the target does to a link's
  // copy.
  const BaseContainer copy = *bc;  // a copied container links to the same node
  // Freeing A empties the link in the original container and the copy alike. Both resolve to null
  // rather than a freed node, and the entry keeps its link type.
  BaseObject::Free(a);
  EXPECT_EQ(bc->GetLink(INSTANCEOBJECT_LINK, scene.doc()), nullptr);
  EXPECT_EQ(copy.GetLink(INSTANCEOBJECT_LINK, nullptr), nullptr);
  EXPECT_EQ(bc->GetType(INSTANCEOBJECT_LINK), DA_ALIASLINK);
}

TEST_F(SceneLinkTest, LinkResolvesOnlyInItsOwnDocumentOrAnywhereWithoutOne) {
  SceneFixture first({Obj("A")});
  SceneFixture second({Obj("B")}, false);
  BaseLink link(first["A"]);
  // A link to a node in a document resolves in that document or with no document given, but not in
  // another document.
  EXPECT_EQ(link.GetLink(first.doc()), first["A"]);
  EXPECT_EQ(link.GetLink(nullptr), first["A"]);
  EXPECT_EQ(link.GetLink(second.doc()), nullptr);
  // ForceGetLink returns the target without any document check.
  EXPECT_EQ(link.ForceGetLink(), first["A"]);

  // A node in no document: its link resolves whatever document is passed.
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  link.SetLink(loose);
  EXPECT_EQ(link.GetLink(second.doc()), loose);  // in no document: found from any
  // The type filter accepts a base-object check and rejects a tag type and a different object
  // type.
  EXPECT_EQ(link.GetLink(nullptr, HOST_BASE_OBJECT), loose);
  EXPECT_EQ(link.GetLink(nullptr, HOST_BASE_TAG), nullptr);
  EXPECT_EQ(link.GetLink(nullptr, HOST_OBJECT_POLYGON), nullptr);
  BaseObject::Free(loose);
  // Freeing the target empties even the forced lookup.
  EXPECT_EQ(link.ForceGetLink(), nullptr);
  link.SetLink(nullptr);
  // A link set back to null equals a default-constructed one.
  EXPECT_EQ(link, BaseLink());
}

TEST_F(SceneLinkTest, CloneKeepsContentAndRepointsLinksInsideTheCopy) {
  SceneFixture scene({Obj("Outside"),
                      Obj("P").Children({Obj("A").Off().Editor(MODE_OFF).Ml(MatrixMove({1, 2, 3})),
                                         Obj("I", HOST_OBJECT_INSTANCE), Obj("J", HOST_OBJECT_INSTANCE)})});
  scene["I"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, scene["A"]);
  scene["J"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, scene["Outside"]);
  scene["P"]->GetDataInstance()->SetReal(7, 0.5);

  // Clone with hierarchy and no translator. The copy belongs to no document.
  BaseObject* copy = scene["P"]->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDocument(), nullptr);
  EXPECT_EQ(copy->GetName(), String("P"));
  EXPECT_EQ(copy->GetDataInstance()->GetReal(7), 0.5);
  BaseObject* a = copy->GetDown();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, scene["A"]);
  EXPECT_FALSE(a->GetDeformMode());
  EXPECT_EQ(a->GetEditorMode(), MODE_OFF);
  EXPECT_EQ(a->GetMl(), MatrixMove({1, 2, 3}));
  BaseObject* i = a->GetNext();
  BaseObject* j = i->GetNext();
  EXPECT_EQ(i->GetDataInstance()->GetLink(INSTANCEOBJECT_LINK, nullptr), a);
  EXPECT_EQ(j->GetDataInstance()->GetLink(INSTANCEOBJECT_LINK, nullptr), scene["Outside"]);
  EXPECT_EQ(scene["I"]->GetDataInstance()->GetLink(INSTANCEOBJECT_LINK, nullptr), scene["A"]);
  BaseObject::Free(copy);

  // Without the hierarchy the clone has no children.
  BaseObject* alone = scene["P"]->GetClone(COPYFLAGS_NO_HIERARCHY, nullptr);
  EXPECT_EQ(alone->GetDown(), nullptr);
  BaseObject::Free(alone);
}

TEST_F(SceneLinkTest, ATranslatorRepointsOnlyWhenAskedAndAlsoInsideLists) {
  SceneFixture scene({Obj("P").Children({Obj("A"), Obj("S", HOST_OBJECT_SELECTION)})});
  auto* list = static_cast<InExcludeData*>(scene["S"]->GetDataInstance()->GetDataPointerWritable(
      SELECTIONOBJECT_LIST)->GetCustomDataWritable(CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(list, nullptr);
  // A second insert of the same node is refused, so the list holds one entry.
  EXPECT_TRUE(list->InsertObject(scene["A"], 1));
  EXPECT_FALSE(list->InsertObject(scene["A"], 1));
  scene["P"]->GetDataInstance()->SetLink(3, scene["A"]);

  AliasTrans* trans = AliasTrans::Alloc();
  ASSERT_NE(trans, nullptr);
  ASSERT_TRUE(trans->Init(scene.doc()));
  // With a translator, the copy's links still point at the original A until Translate runs.
  BaseObject* copy = scene["P"]->GetClone(COPYFLAGS_0, trans);
  BaseObject* a = copy->GetDown();
  auto list_of = [](BaseObject* s) {
    return static_cast<const InExcludeData*>(
        s->GetDataInstance()->GetDataPointer(SELECTIONOBJECT_LIST)->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST));
  };
  EXPECT_EQ(copy->GetDataInstance()->GetLink(3, nullptr), scene["A"]);
  EXPECT_EQ(list_of(a->GetNext())->ObjectFromIndex(nullptr, 0), scene["A"]);
  // Translate repoints both the container link and the list entry to the copy's A. The entry keeps
  // flag 1, and the original S's list still points at the original A.
  trans->Translate(TRUE);
  EXPECT_EQ(copy->GetDataInstance()->GetLink(3, nullptr), a);
  EXPECT_EQ(list_of(a->GetNext())->ObjectFromIndex(nullptr, 0), a);
  EXPECT_EQ(list_of(a->GetNext())->GetFlags(0), 1);
  EXPECT_EQ(list_of(scene["S"])->ObjectFromIndex(scene.doc(), 0), scene["A"]);
  AliasTrans::Free(trans);
  // Free takes the pointer by reference and sets it to null.
  EXPECT_EQ(trans, nullptr);
  BaseObject::Free(copy);

  BaseObject* a_orig = scene["A"];
  // After A is freed, S's list keeps its one entry but it resolves to nothing; index 1, past the
  // end, also gives null.
  BaseObject::Free(a_orig);
  EXPECT_EQ(list_of(scene["S"])->ObjectFromIndex(scene.doc(), 0), nullptr);
  EXPECT_EQ(list_of(scene["S"])->GetObjectCount(), 1);
  EXPECT_EQ(list_of(scene["S"])->ObjectFromIndex(scene.doc(), 1), nullptr);
}

TEST_F(SceneLinkTest, CopyToReplacesContentOfTheSameTypeOnly) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE}).Children({Obj("A")}), Obj("Q"),
                      Obj("R", HOST_OBJECT_POLYGON)});
  // Q's UVW tag must be replaced, not joined: after CopyTo its only tag is P's texture tag.
  scene["Q"]->MakeTag(HOST_TAG_UVW);
  EXPECT_TRUE(scene["P"]->CopyTo(scene["Q"], COPYFLAGS_0, nullptr));
  EXPECT_EQ(scene["Q"]->GetName(), String("P"));
  ASSERT_NE(scene["Q"]->GetFirstTag(), nullptr);
  EXPECT_EQ(scene["Q"]->GetFirstTag()->GetType(), HOST_TAG_TEXTURE);
  EXPECT_EQ(scene["Q"]->GetFirstTag()->GetNext(), nullptr);
  ASSERT_NE(scene["Q"]->GetDown(), nullptr);
  EXPECT_EQ(scene["Q"]->GetDown()->GetName(), String("A"));
  // CopyTo refuses a destination of another type, a null destination, and a document cannot be
  // cloned this way.
  EXPECT_FALSE(scene["P"]->CopyTo(scene["R"], COPYFLAGS_0, nullptr));
  EXPECT_FALSE(scene["P"]->CopyTo(nullptr, COPYFLAGS_0, nullptr));
  EXPECT_EQ(scene.doc()->GetClone(COPYFLAGS_0, nullptr), nullptr);
}

// Every allocation a clone makes can fail; each failure leaves nothing behind.
TEST_F(SceneLinkTest, AFailedCloneAnswersNullAndLeaksNothing) {
  // P has a texture tag, a track and two children, A with its own texture tag and B. That gives
  // the seven allocations listed below.
  SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE}).Track(DescLevel(5), {{BaseTime(0.0), 1.0}})
                          .Children({Obj("A").Tags({HOST_TAG_TEXTURE}), Obj("B")})});
  const std::int64_t before = hostctl::LiveNodesTotal();
  int failures = 0;
  // n runs from 1 to 19, past the clone's last allocation, so the later rounds let the clone
  // succeed and free its copy.
  for (std::int64_t n = 1; n < 20; ++n) {
    hostctl::FailSceneAllocationNumber(n);
    BaseObject* copy = scene["P"]->GetClone(COPYFLAGS_0, nullptr);
    // Cleared before the checks, so freeing the copy and counting nodes cannot meet the armed
    // failure.
    hostctl::ClearSceneFailures();
    if (copy) {
      BaseObject::Free(copy);
    } else {
      ++failures;
    }
    EXPECT_EQ(hostctl::LiveNodesTotal(), before) << n;
  }
  // translator, P, track, tag, A, A's tag, B
  EXPECT_EQ(failures, 7);
  // AliasTrans::Alloc also fails on a refused scene allocation and returns null.
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(AliasTrans::Alloc(), nullptr);
}

}  // namespace
