// Running modeling commands for the module: one result kept, the rest freed;
// triangulating the current state of an object.
#include <gtest/gtest.h>

#include "hostctl/modeling.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"

namespace {

using hostctl::Obj;

// ModelingGuard lets a test make a numbered command fail and count the commands run.
class ModelingHelpersTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard scene_;
  hostctl::ModelingGuard modeling_;
};

// A single quad on four points, which triangulation turns into two triangles; null if the host
// refuses the allocation.
PolygonObject* NewQuad() {
  PolygonObject* quad = PolygonObject::Alloc(4, 1);
  if (quad) quad->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
  return quad;
}

// Two commands on one ModelingCommandData add to the same result array, so index 1 holds B's
// result. free_modeling_results frees the entries other than `keep`, then nulls the array pointer.
// The null-object count drops by one for A's result.
TEST_F(ModelingHelpersTest, OnlyTheTakenResultSurvives) {
  hostctl::SceneFixture scene({Obj("A"), Obj("B")});
  ModelingCommandData md;
  md.op = scene["A"];
  ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  md.op = scene["B"];
  ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  const std::int64_t nulls = hostctl::LiveNodes(HOST_OBJECT_NULL);
  HostAtom* keep = md.result->GetIndex(1);
  free_modeling_results(md.result, keep);
  EXPECT_EQ(md.result, nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), nulls - 1);
  auto* kept = static_cast<BaseObject*>(keep);
  EXPECT_EQ(kept->GetName().str(), "B");
  BaseObject::Free(kept);
  free_modeling_results(md.result, nullptr);  // null: nothing happens
}

// The main result comes back outside any document and belongs to the caller. A failing command or
// a null object gives null.
TEST_F(ModelingHelpersTest, RunAnswersTheMainResultOrNull) {
  hostctl::SceneFixture scene({Obj("A")});
  BaseObject* baked = run_modeling_command(MCOMMAND_CURRENTSTATETOOBJECT, scene.doc(), scene["A"], nullptr);
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->GetDocument(), nullptr);
  BaseObject::Free(baked);
  hostctl::FailModelingCommandNumber(1);
  EXPECT_EQ(run_modeling_command(MCOMMAND_CURRENTSTATETOOBJECT, scene.doc(), scene["A"], nullptr), nullptr);
  EXPECT_EQ(run_modeling_command(MCOMMAND_CURRENTSTATETOOBJECT, scene.doc(), nullptr, nullptr), nullptr);
}

// Two commands run, current state and then triangulation. The intermediate copy is freed, so only
// the quad and its triangulated result stay alive.
TEST_F(ModelingHelpersTest, TriangulatedCurrentStateLeavesNoIntermediateBehind) {
  PolygonObject* quad = NewQuad();
  ASSERT_NE(quad, nullptr);
  BaseObject* tri = make_triang_polyobj(quad);
  ASSERT_NE(tri, nullptr);
  ASSERT_EQ(tri->GetType(), HOST_OBJECT_POLYGON);
  EXPECT_EQ(static_cast<PolygonObject*>(tri)->GetPolygonCount(), 2);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 2) << "the source and the result only";
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 2);
  BaseObject::Free(tri);
  PolygonObject::Free(quad);
}

// When the second command fails, the state baked by the first is freed. A non-polygon object gives
// null and leaves only its scene's null object alive.
TEST_F(ModelingHelpersTest, TriangulationFailuresFreeTheBakedState) {
  PolygonObject* quad = NewQuad();
  hostctl::FailModelingCommandNumber(2);
  EXPECT_EQ(make_triang_polyobj(quad), nullptr);
  hostctl::SceneFixture scene({Obj("N")});
  EXPECT_EQ(make_triang_polyobj(scene["N"]), nullptr) << "a null object is no polygon object";
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 1);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  EXPECT_EQ(make_triang_polyobj(nullptr), nullptr);
  PolygonObject::Free(quad);
}

}  // namespace
