// The document's active object, recorded host commands, and the position
// parameters that tracks animate.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/commands.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

class ActiveObjectTest : public ::testing::Test {
 protected:
  // Clearing the recorded commands before and after each test means a test sees only the calls it
  // makes itself.
  void SetUp() override { hostctl::ClearCalledCommands(); }
  void TearDown() override { hostctl::ClearCalledCommands(); }
  hostctl::SceneGuard guard_;
};

TEST_F(ActiveObjectTest, ActiveObjectIsOneOfTheDocumentsOwn) {
  SceneFixture scene({Obj("A"), Obj("B")});
  SceneFixture other({Obj("X")}, false);
  BaseDocument* doc = scene.doc();
  EXPECT_EQ(doc->GetActiveObject(), nullptr);
  doc->SetActiveObject(scene["B"]);
  EXPECT_EQ(doc->GetActiveObject(), scene["B"]);
  doc->SetActiveObject(other["X"]);
  // An object of another document is refused, and the active object reads as null.
  EXPECT_EQ(doc->GetActiveObject(), nullptr) << "an object of another document";
  doc->SetActiveObject(scene["A"]);
  BaseObject* a = scene["A"];
  a->Remove();
  EXPECT_EQ(doc->GetActiveObject(), nullptr) << "an object that left the document";
  // Once removed from the document, a is freed by the test itself.
  BaseObject::Free(a);
}

// Each call is recorded with its id and with whatever object is active in the active document at
// that moment. When no document is active, the call is recorded with a null object.
TEST_F(ActiveObjectTest, CommandsAreRecordedWithTheActiveObjectOfTheActiveDocument) {
  SceneFixture scene({Obj("A"), Obj("B")});
  scene.doc()->SetActiveObject(scene["A"]);
  CallCommand(100);
  scene.doc()->SetActiveObject(scene["B"]);
  CallCommand(200);
  hostctl::SetActiveDocument(nullptr);
  CallCommand(300);
  const std::vector<hostctl::CalledCommand> calls = hostctl::CalledCommands();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].id, 100);
  EXPECT_EQ(calls[0].active, scene["A"]);
  EXPECT_EQ(calls[1].id, 200);
  EXPECT_EQ(calls[1].active, scene["B"]);
  EXPECT_EQ(calls[2].active, nullptr) << "no active document";
}

TEST_F(ActiveObjectTest, PositionParametersAreTheLocalOffsetAndTracksAnimateThem) {
  const DescID x(DescLevel(BASEOBJECT_REL_POSITION_X, DA_REAL, 0));
  const DescID y(DescLevel(BASEOBJECT_REL_POSITION_Y, DA_REAL, 0));
  // The track runs x from 0 to 200 between frames 0 and 30 at 30 fps, so at frame 15 it gives 100.
  SceneFixture scene({Obj("P").Track(x, {{BaseTime(0, 30), 0.0}, {BaseTime(30, 30), 200.0}}).Children({Obj("C")})});
  BaseObject* p = scene["P"];
  ASSERT_TRUE(p->SetParameter(y, GeData(7.0), 0));
  // The y parameter is written into the local matrix offset, not into the data container.
  EXPECT_EQ(p->GetMl().off, LVector(0, 7, 0));
  EXPECT_EQ(p->GetDataInstance()->GetDataPointer(BASEOBJECT_REL_POSITION_Y), nullptr) << "not in the container";
  // A NaN value is refused, and the offset keeps 7.
  EXPECT_FALSE(p->SetParameter(y, GeData(std::nan("")), 0));
  EXPECT_EQ(p->GetMl().off.y, 7);
  scene.doc()->SetTime(BaseTime(15, 30));
  scene.doc()->ExecutePasses(nullptr, TRUE, FALSE, FALSE, 0);
  GeData value;
  ASSERT_TRUE(p->GetParameter(x, value, 0));
  EXPECT_EQ(value.GetReal(), 100);
  // C has no offset of its own, so its global offset is its parent's local (100, 7, 0).
  EXPECT_EQ(scene["C"]->GetMg().off, LVector(100, 7, 0));
}

}  // namespace
