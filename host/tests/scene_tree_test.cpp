// The scene graph's tree: insertion order, removal, documents, matrices and
// destruction of large hierarchies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Gives the names of the direct children, first to last, by following GetDown and then GetNext.
std::vector<std::string> ChildNames(const BaseObject* parent) {
  std::vector<std::string> names;
  for (const BaseObject* c = parent->GetDown(); c; c = c->GetNext()) names.push_back(c->GetName().str());
  return names;
}

// Walks the children backwards, so a broken pred link shows up.
std::vector<std::string> ChildNamesBackwards(const BaseObject* parent) {
  std::vector<std::string> names;
  for (const BaseObject* c = parent->GetDownLast(); c; c = c->GetPred()) {
    // Each name is put at the front, so the result reads first to last and can be compared with
    // the forward walk.
    names.insert(names.begin(), c->GetName().str());
  }
  return names;
}

class SceneTreeTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_F(SceneTreeTest, InsertsKeepTheirPlaceInBothDirections) {
  SceneFixture scene({Obj("P")});
  BaseObject* p = scene["P"];
  auto make = [](const char* name) {
    BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
    op->SetName(name);
    return op;
  };
  BaseObject* b = make("b");
  // InsertUnder makes the node the first child, so a, inserted later, goes ahead of b.
  b->InsertUnder(p);
  BaseObject* a = make("a");
  a->InsertUnder(p);  // first child
  BaseObject* d = make("d");
  d->InsertUnderLast(p);
  BaseObject* c = make("c");
  c->InsertBefore(d);
  BaseObject* e = make("e");
  e->InsertAfter(d);
  const std::vector<std::string> want = {"a", "b", "c", "d", "e"};
  EXPECT_EQ(ChildNames(p), want);
  EXPECT_EQ(ChildNamesBackwards(p), want);

  c->Remove();
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "d", "e"}));
  EXPECT_EQ(ChildNamesBackwards(p), (std::vector<std::string>{"a", "b", "d", "e"}));
  // The removed node has lost both its parent and its document.
  EXPECT_EQ(c->GetUp(), nullptr);
  EXPECT_EQ(c->GetDocument(), nullptr);
  BaseObject::Free(c);
  // Free writes null back into the caller's pointer.
  EXPECT_EQ(c, nullptr);

  // Moving a node within its own parent unlinks it from its old place first, so e is not left in
  // the list twice.
  e->InsertBefore(a);  // moving within the same parent
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"e", "a", "b", "d"}));
  EXPECT_EQ(ChildNamesBackwards(p), (std::vector<std::string>{"e", "a", "b", "d"}));
}

TEST_F(SceneTreeTest, RefusesCyclesAndForeignKinds) {
  SceneFixture scene({Obj("P").Children({Obj("A").Children({Obj("A1")})})});
  BaseObject* p = scene["P"];
  BaseObject* a1 = scene["A1"];
  // All four inserts must be refused. Putting P under its grandchild A1, or under itself, would
  // make a cycle. InsertAfter is given a null place. Putting P before A1 would make P a sibling of
  // its own descendant. P stays a top-level node and the first object.
  p->InsertUnder(a1);
  p->InsertUnderLast(p);
  scene["A"]->InsertAfter(a1->GetDown());  // null place
  p->InsertBefore(a1);
  EXPECT_EQ(p->GetUp(), nullptr);
  EXPECT_EQ(scene.doc()->GetFirstObject(), p);
  EXPECT_EQ(a1->GetUp(), scene["A"]);

  BaseTag* tag = BaseTag::Alloc(HOST_TAG_TEXTURE);
  // Tags are not accepted as children of objects, so P still has A as its first child.
  tag->InsertUnder(p);  // a tag is no child of an object
  EXPECT_EQ(tag->GetUp(), nullptr);
  EXPECT_EQ(p->GetDown(), scene["A"]);
  BaseTag::Free(tag);
}

TEST_F(SceneTreeTest, NodesKnowTheirDocumentThroughParentsAndOwners) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE}).Children({Obj("A")})});
  BaseObject* a = scene["A"];
  BaseTag* tag = scene["P"]->GetFirstTag();
  EXPECT_EQ(a->GetDocument(), scene.doc());
  EXPECT_EQ(tag->GetDocument(), scene.doc());
  EXPECT_EQ(tag->GetObject(), scene["P"]);
  // A document answers itself as its document.
  EXPECT_EQ(scene.doc()->GetDocument(), scene.doc());

  BaseObject* p = scene["P"];
  // After Remove, P's whole subtree and its tags report no document. The tag still knows P as its
  // owner, and reinserting P gives A the document back.
  p->Remove();
  EXPECT_EQ(a->GetDocument(), nullptr);
  EXPECT_EQ(tag->GetDocument(), nullptr);
  EXPECT_EQ(tag->GetObject(), p);
  scene.doc()->InsertObject(p, nullptr, nullptr);
  EXPECT_EQ(a->GetDocument(), scene.doc());
}

TEST_F(SceneTreeTest, DocumentInsertHonoursParentAndPredecessor) {
  SceneFixture scene({Obj("P"), Obj("Q")});
  BaseDocument* doc = scene.doc();
  BaseObject* x = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* y = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* z = BaseObject::Alloc(HOST_OBJECT_NULL);
  // InsertObject takes (object, parent, predecessor). A null parent and predecessor put z at the
  // very front. The final order is z, P, x, Q, with y under Q.
  doc->InsertObject(x, nullptr, scene["P"]);   // after P
  doc->InsertObject(y, scene["Q"], nullptr);   // first child of Q
  doc->InsertObject(z, nullptr, nullptr);      // first object
  EXPECT_EQ(doc->GetFirstObject(), z);
  EXPECT_EQ(z->GetNext(), scene["P"]);
  EXPECT_EQ(scene["P"]->GetNext(), x);
  EXPECT_EQ(x->GetNext(), scene["Q"]);
  EXPECT_EQ(scene["Q"]->GetDown(), y);
  y->SetName("deep");
  // SearchObject finds nested objects by name, not just top-level ones.
  EXPECT_EQ(doc->SearchObject("deep"), y);
  EXPECT_EQ(doc->SearchObject("none"), nullptr);
}

TEST_F(SceneTreeTest, DocumentListHasAnActiveDocumentThatDiesWithIt) {
  // No documents are open before the test, so both list queries answer null.
  EXPECT_EQ(GetActiveDocument(), nullptr);
  EXPECT_EQ(GetFirstDocument(), nullptr);
  BaseDocument* first = BaseDocument::Alloc();
  BaseDocument* second = BaseDocument::Alloc();
  BaseDocument* third = BaseDocument::Alloc();
  hostctl::OpenDocument(first);
  hostctl::OpenDocument(second);
  hostctl::OpenDocument(third);
  // Opening a document that is already open leaves the order at first, second, third.
  hostctl::OpenDocument(second);  // already open: stays in place
  hostctl::SetActiveDocument(second);
  EXPECT_EQ(GetFirstDocument(), first);
  EXPECT_EQ(GetActiveDocument()->GetPred(), first);
  EXPECT_EQ(GetActiveDocument()->GetNext(), third);
  EXPECT_EQ(third->GetNext(), nullptr);

  BaseDocument* loose = BaseDocument::Alloc();
  // Only an open document can become the active one; loose is refused and second stays active.
  hostctl::SetActiveDocument(loose);  // not open: refused
  EXPECT_EQ(GetActiveDocument(), second);
  BaseDocument::Free(loose);

  // Freeing the active document leaves none active and links first directly to third.
  BaseDocument::Free(second);
  EXPECT_EQ(GetActiveDocument(), nullptr);
  EXPECT_EQ(first->GetNext(), third);
  hostctl::CloseAllDocuments();
  EXPECT_EQ(GetFirstDocument(), nullptr);
}

TEST_F(SceneTreeTest, DocumentTimeDefaultsAndWholeFramesPerSecond) {
  BaseDocument* doc = BaseDocument::Alloc();
  EXPECT_EQ(doc->GetFps(), 30);
  EXPECT_EQ(doc->GetTime(), BaseTime(0, 1));
  EXPECT_EQ(doc->GetMinTime(), BaseTime(0, 1));
  // The default range runs from 0 to 90/30, that is three seconds at the default 30 fps.
  EXPECT_EQ(doc->GetMaxTime(), BaseTime(90, 30));
  EXPECT_EQ(doc->GetLoopMaxTime(), BaseTime(90, 30));
  doc->SetFps(0);
  // A rate of 0 is raised to 1 frame per second.
  EXPECT_EQ(doc->GetFps(), 1);
  doc->SetTime(BaseTime(29, 25));
  // The time keeps the fraction 29/25 as it was given; the test does not expect it to be brought
  // to the document's rate.
  EXPECT_EQ(doc->GetTime().GetNumerator(), 29);
  EXPECT_EQ(doc->GetTime().GetDenominator(), 25);
  BaseDocument::Free(doc);
}

TEST_F(SceneTreeTest, GlobalMatrixFollowsTheParentAndMovesKeepTheLocalOne) {
  SceneFixture scene({Obj("P").Ml(MatrixMove({10, 0, 0}) * MatrixRotZ(0.5)).Children({Obj("A")}),
                      Obj("Q").Ml(MatrixMove({0, 5, 0}))});
  BaseObject* a = scene["A"];
  const LMatrix want = MatrixMove({1, 2, 3}) * MatrixRotX(0.25);
  // SetMg stores a global matrix, which the object keeps through its local matrix under P's
  // rotated frame. The result is checked by mapping points with a tolerance of 1e−12 rather than
  // by exact equality, since getting back to the global matrix rounds.
  a->SetMg(want);
  const LMatrix got = a->GetMg();
  for (const LVector p : {LVector(0, 0, 0), LVector(1, 2, 3), LVector(-4, 0.5, 7)}) {
    EXPECT_NEAR((got * p - want * p).GetLength(), 0, 1e-12);
  }
  EXPECT_EQ(a->GetUpMg(), scene["P"]->GetMg());
  const LMatrix ml = a->GetMl();
  // Moving under Q keeps the local matrix, so the global one becomes Q's global times that same
  // local matrix.
  a->InsertUnder(scene["Q"]);
  EXPECT_EQ(a->GetMl(), ml);
  EXPECT_EQ(a->GetMg(), scene["Q"]->GetMg() * ml);
  // A top-level object's parent matrix is the identity.
  EXPECT_EQ(scene["Q"]->GetUpMg(), LMatrix());
}

TEST_F(SceneTreeTest, SwitchesAndModesRefuseUnknownValues) {
  SceneFixture scene({Obj("P")});
  BaseObject* p = scene["P"];
  EXPECT_TRUE(p->GetDeformMode());
  EXPECT_EQ(p->GetEditorMode(), MODE_UNDEF);
  p->SetDeformMode(7);
  // 7 is not a known deform value, so the default TRUE stays.
  EXPECT_EQ(p->GetDeformMode(), TRUE);
  p->SetEditorMode(MODE_OFF);
  p->SetEditorMode(3);
  // The unknown editor value 3 is ignored, and the earlier MODE_OFF stays.
  EXPECT_EQ(p->GetEditorMode(), MODE_OFF);
  p->SetRenderMode(-1);
  EXPECT_EQ(p->GetRenderMode(), MODE_UNDEF);
}

TEST_F(SceneTreeTest, TypeTableGivesTypesInfoAndFamilies) {
  struct Case {
    LONG type;
    LONG info;
  };
  // Each type keeps its type id and info flags; only the spline reports OBJECT_ISSPLINE. All of
  // them are base objects and none is a base tag.
  for (const Case c : {Case{HOST_OBJECT_POLYGON, 0}, Case{HOST_OBJECT_SPLINE, OBJECT_ISSPLINE},
                       Case{HOST_OBJECT_LIGHT, 0}, Case{HOST_OBJECT_INSTANCE, 0},
                       Case{HOST_OBJECT_NULL, 0}, Case{HOST_OBJECT_SELECTION, 0}}) {
    BaseObject* op = BaseObject::Alloc(c.type);
    ASSERT_NE(op, nullptr) << c.type;
    EXPECT_EQ(op->GetType(), c.type);
    EXPECT_EQ(op->GetInfo(), c.info) << c.type;
    EXPECT_TRUE(op->IsInstanceOf(HOST_BASE_OBJECT));
    EXPECT_FALSE(op->IsInstanceOf(HOST_BASE_TAG));
    BaseObject::Free(op);
  }
  // Object allocation refuses type 0 and tag types, and tag allocation refuses object types.
  EXPECT_EQ(BaseObject::Alloc(0), nullptr);
  EXPECT_EQ(BaseObject::Alloc(HOST_TAG_TEXTURE), nullptr);  // a tag type is no object
  EXPECT_EQ(BaseTag::Alloc(HOST_OBJECT_NULL), nullptr);
  BaseObject* selection = BaseObject::Alloc(HOST_OBJECT_SELECTION);
  // A selection object starts with an InExclude list under SELECTIONOBJECT_LIST in its container.
  EXPECT_EQ(selection->GetDataInstance()->GetType(SELECTIONOBJECT_LIST), CUSTOMDATATYPE_INEXCLUDE_LIST);
  BaseObject::Free(selection);
}

// Freeing and walking must not recurse once per sibling or per level.
TEST_F(SceneTreeTest, HundredThousandSiblingsAndLevelsAreFreedWithoutDeepRecursion) {
  constexpr int kCount = 100000;
  const std::int64_t before = hostctl::LiveNodesTotal();
  BaseObject* wide = BaseObject::Alloc(HOST_OBJECT_NULL);
  // Builds 100000 siblings under one parent. Below, a chain 100000 levels deep is built, each node
  // placed under the one before.
  for (int i = 0; i < kCount; ++i) BaseObject::Alloc(HOST_OBJECT_NULL)->InsertUnderLast(wide);
  BaseObject* deep = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* bottom = deep;
  for (int i = 0; i < kCount; ++i) {
    BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
    op->InsertUnder(bottom);
    bottom = op;
  }
  // The extra 2 are the two roots, wide and deep.
  EXPECT_EQ(hostctl::LiveNodesTotal() - before, 2 * kCount + 2);
  BaseDocument* doc = BaseDocument::Alloc();
  doc->InsertObject(wide, nullptr, nullptr);
  doc->InsertObject(deep, nullptr, nullptr);
  EXPECT_EQ(bottom->GetDocument(), doc);
  EXPECT_EQ(doc->SearchObject("nowhere"), nullptr);
  // Freeing the document frees both trees. The live count must then return exactly to where it
  // was.
  BaseDocument::Free(doc);
  EXPECT_EQ(hostctl::LiveNodesTotal(), before);
}

TEST_F(SceneTreeTest, CountersFollowEveryNodeByType) {
  const std::int64_t nulls = hostctl::LiveNodes(HOST_OBJECT_NULL);
  const std::int64_t textures = hostctl::LiveNodes(HOST_TAG_TEXTURE);
  const std::int64_t tracks = hostctl::LiveNodes(HOST_TRACK);
  {
    // P and A are null objects and B is a polygon, so null objects rise by 2. Textures rise by 2
    // and tracks by 1.
    SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE, HOST_TAG_TEXTURE})
                            .Track(DescLevel(5), {{BaseTime(0.0), 1.0}})
                            .Children({Obj("A"), Obj("B", HOST_OBJECT_POLYGON)})});
    ASSERT_TRUE(scene.ok());
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL) - nulls, 2);
    EXPECT_EQ(hostctl::LiveNodes(HOST_TAG_TEXTURE) - textures, 2);
    EXPECT_EQ(hostctl::LiveNodes(HOST_TRACK) - tracks, 1);
    // The clone copies P's children, tags and track, doubling every count.
    BaseObject* copy = scene["P"]->GetClone(COPYFLAGS_0, nullptr);
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL) - nulls, 4);
    EXPECT_EQ(hostctl::LiveNodes(HOST_TAG_TEXTURE) - textures, 4);
    EXPECT_EQ(hostctl::LiveNodes(HOST_TRACK) - tracks, 2);
    BaseObject::Free(copy);
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL) - nulls, 2);
  }
  // When the fixture goes out of scope, every node it made is freed.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), nulls);
  EXPECT_EQ(hostctl::LiveNodes(HOST_TAG_TEXTURE), textures);
  EXPECT_EQ(hostctl::LiveNodes(HOST_TRACK), tracks);
}

// What a piece of work made stays counted after it freed it again, clones
// included; other types are not touched.
TEST_F(SceneTreeTest, MadeCountersKeepFreedNodesByType) {
  const std::int64_t nulls = hostctl::NodesMade(HOST_OBJECT_NULL);
  const std::int64_t splines = hostctl::NodesMade(HOST_OBJECT_SPLINE);
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  BaseObject* copy = op->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  BaseObject::Free(copy);
  BaseObject::Free(op);
  // The made-counter only rises: the original and its clone each count once, even after both are
  // freed.
  EXPECT_EQ(hostctl::NodesMade(HOST_OBJECT_NULL) - nulls, 2);
  EXPECT_EQ(hostctl::NodesMade(HOST_OBJECT_SPLINE), splines);
}

TEST_F(SceneTreeTest, DependenceListsAreRecordedPerObject) {
  SceneFixture scene({Obj("G"), Obj("A"), Obj("B")});
  BaseObject* g = scene["G"];
  g->NewDependenceList();
  // The null entry is not recorded, so only A and B appear.
  g->AddDependence(nullptr, scene["A"]);
  g->AddDependence(nullptr, nullptr);
  g->AddDependence(nullptr, scene["B"]);
  EXPECT_EQ(hostctl::DependenceList(*g), (std::vector<BaseObject*>{scene["A"], scene["B"]}));
  EXPECT_TRUE(hostctl::DependenceList(*scene["A"]).empty());
  BaseObject* b = scene["B"];
  BaseObject::Free(b);
  // Freeing B keeps its slot in the list, which now holds null.
  EXPECT_EQ(hostctl::DependenceList(*g), (std::vector<BaseObject*>{scene["A"], nullptr}));
  // A new list starts empty.
  g->NewDependenceList();
  EXPECT_TRUE(hostctl::DependenceList(*g).empty());
}

}  // namespace
