// The grid generator's polygon outputs built end to end: the generator over
// child splines, one merged mesh (output type 2) or the meshes grouped under
// a null object (output type 4).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/framework/gravitation.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

// Ids written into the generator's data container through Set. Output type takes 2 or 4, the two
// closings take 0 or 1, and the UV mode takes -1, 1 or any other value, as the tests below use
// them.
enum : LONG {
  kOutputType = 600200,
  kUClosed = 600600,
  kVClosed = 800600,
  kUvMode = 800300,
};

// Each test owns one generator in op_ and at most one build result in output_. Build frees the
// previous output before replacing it, so a test may build many times and TearDown frees only the
// last result.
class GridPolygonBuildTest : public ::testing::Test {
 protected:
  // The module is checked first so that Alloc with the grid plugin id finds the generator. Output
  // type 2 is the default, so BuildMesh sees a single polygon object unless a test sets type 4.
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(Gravitation_::grid_plugin_id);
    ASSERT_NE(op_, nullptr);
    Set(kOutputType, 2);
  }
  void TearDown() override {
    BaseObject::Free(output_);
    BaseObject::Free(op_);
  }

  // Reaches the generator's node data, so tests call its build and tag methods directly instead of
  // going through a scene.
  Gravitation_& grid() { return *static_cast<Gravitation_*>(op_->GetNodeData()); }
  void Set(LONG id, LONG value) { op_->GetDataInstance()->SetLong(id, value); }

  // Child splines of three points along x at z = 0, 100, 200, ...; with
  // `segments` 2 each has a second run of three points one unit higher.
  void AddInputs(int count, int segments = 1) {
    for (int i = 0; i < count; ++i) {
      const double z = 100.0 * i;
      std::vector<LVector> points;
      std::vector<Segment> runs;
      for (int s = 0; s < segments; ++s) {
        for (double x : {0.0, 150.0, 300.0}) points.emplace_back(x, s, z);
        runs.push_back({3, FALSE});
      }
      // A one-segment input comes from MakeSpline; more segments come from MakeSegmented with one
      // open run record of three points per segment. For example, AddInputs(3, 2) gives three
      // splines of six points, and the second run of each lies at y = 1.
      SplineObject* input = segments > 1 ? spline_test::MakeSegmented(points, runs) : spline_test::MakeSpline(points);
      ASSERT_NE(input, nullptr);
      input->InsertUnderLast(op_);
    }
  }

  // The old output is freed before the new one is stored, so output_ never holds two builds and
  // TearDown has exactly one object to free.
  BaseObject* Build() {
    BaseObject::Free(output_);
    output_ = grid().Obvious_GetVirtualObjects_A_II(op_, nullptr);
    return output_;
  }
  // Gives nullptr for an empty result and for any non-polygon type, so an ASSERT_NE on it catches
  // a grouped or null-object output. The mesh stays owned by output_.
  PolygonObject* BuildMesh() {
    BaseObject* built = Build();
    if (!built || built->GetType() != HOST_OBJECT_POLYGON) return nullptr;
    return static_cast<PolygonObject*>(built);
  }

  static const UVWTag* UvwOf(const BaseObject* op) { return static_cast<const UVWTag*>(op->GetTag(HOST_TAG_UVW)); }
  // Copies into vectors, so the points and polygons of one build can be compared after a later
  // Build has freed that mesh.
  static std::vector<LVector> PointsOf(const PolygonObject* mesh) {
    return {mesh->GetPointR(), mesh->GetPointR() + mesh->GetPointCount()};
  }
  static std::vector<CPolygon> PolygonsOf(const PolygonObject* mesh) {
    return {mesh->GetPolygonR(), mesh->GetPolygonR() + mesh->GetPolygonCount()};
  }

  RegisteredModule module_;
  spline_test::SplinePoolGuard pool_guard_;
  BaseObject* op_ = nullptr;
  BaseObject* output_ = nullptr;
};

// With no child splines, both output types must give an object rather than nullptr: a null object
// with no children.
TEST_F(GridPolygonBuildTest, WithoutInputTheMeshOutputIsAnEmptyNullObject) {
  for (LONG type : {2, 4}) {
    Set(kOutputType, type);
    BaseObject* built = Build();
    ASSERT_NE(built, nullptr) << type;
    EXPECT_EQ(built->GetType(), HOST_OBJECT_NULL) << type;
    EXPECT_EQ(built->GetDown(), nullptr) << type;
  }
}

// Three inputs of three points give 9 points and (3-1)*(3-1) = 4 quads. Quad 0 joins points 0 and
// 1 of the first row with points 3 and 4 of the next. Point i lies at x = 150*(i%3), z =
// 100*(i/3); for example i = 5 lies at (300, 0, 100).
TEST_F(GridPolygonBuildTest, ThreeOpenInputsGiveOneOpenMeshOfTheirPoints) {
  AddInputs(3);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 9);
  ASSERT_EQ(mesh->GetPolygonCount(), 4);
  EXPECT_EQ(mesh->GetPolygonR()[0], CPolygon(0, 3, 4, 1));
  for (LONG i = 0; i < 9; ++i) {
    const LVector expected(150.0 * (i % 3), 0, 100.0 * (i / 3));
    EXPECT_NEAR((mesh->GetPointR()[i] - expected).GetLength(), 0.0, 1e-9) << i;
  }
  ASSERT_NE(UvwOf(mesh), nullptr);
  EXPECT_EQ(UvwOf(mesh)->GetDataCount(), 4);
}

// The children inherit the generator's +100 x offset in GetMg, so subtracting it again checks that
// the mesh points are expressed in the generator's own space rather than in world space.
TEST_F(GridPolygonBuildTest, AMovedGeneratorShowsTheInputsAtTheirWorldPlace) {
  AddInputs(3);
  LMatrix moved;
  moved.off = LVector(100, 0, 0);
  op_->SetMl(moved);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 9);
  // Each point is the world point of its input, 100 units further in -x.
  LONG i = 0;
  for (BaseObject* input = op_->GetDown(); input; input = input->GetNext()) {
    const auto* spline = static_cast<const SplineObject*>(input);
    for (LONG c = 0; c < 3; ++c, ++i) {
      const LVector world = input->GetMg() * spline->GetPointR()[c];
      EXPECT_NEAR((mesh->GetPointR()[i] - (world - LVector(100, 0, 0))).GetLength(), 0.0, 1e-9) << i;
    }
  }
}

// Two runs per input give two passes of 9 points and 4 quads each, merged into 18 points and 8
// quads. Polygon 4 is the second pass's quad 0 shifted by the first pass's 9 points: 0,3,4,1
// becomes 9,12,13,10.
TEST_F(GridPolygonBuildTest, TwoPassesMergeIntoOneMesh) {
  AddInputs(3, 2);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 18);
  ASSERT_EQ(mesh->GetPolygonCount(), 8);
  EXPECT_EQ(mesh->GetPolygonR()[4], CPolygon(9, 12, 13, 10));
  ASSERT_NE(UvwOf(mesh), nullptr);
  EXPECT_EQ(UvwOf(mesh)->GetDataCount(), 8);
  // The second pass builds from the inputs' second runs, one unit higher.
  EXPECT_NEAR(mesh->GetPointR()[9].y, 1.0, 1e-9);
}

// Output type 4 keeps the passes apart: the counter runs once per child of the null object, and
// every child must be a polygon object with its own four-entry UVW tag.
TEST_F(GridPolygonBuildTest, TwoPassesGroupTwoMeshesEachWithItsUvwTag) {
  Set(kOutputType, 4);
  AddInputs(3, 2);
  BaseObject* group = Build();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetType(), HOST_OBJECT_NULL);
  int meshes = 0;
  for (BaseObject* child = group->GetDown(); child; child = child->GetNext(), ++meshes) {
    ASSERT_EQ(child->GetType(), HOST_OBJECT_POLYGON) << meshes;
    const auto* mesh = static_cast<const PolygonObject*>(child);
    EXPECT_EQ(mesh->GetPolygonCount(), 4) << meshes;
    ASSERT_NE(UvwOf(mesh), nullptr) << meshes;
    EXPECT_EQ(UvwOf(mesh)->GetDataCount(), 4) << meshes;
  }
  EXPECT_EQ(meshes, 2);
}

// Each case sets both closings before it builds, so no flag leaks from an earlier case. In every
// layout, the UVW entry count must follow the polygon count.
TEST_F(GridPolygonBuildTest, EveryClosingGivesAMeshSizedForItsLayout) {
  AddInputs(3);
  struct Closing {
    LONG u_closed, v_closed, points, polygons;
  };
  for (const Closing& tc : {Closing{0, 0, 9, 4}, Closing{1, 1, 6, 6}, Closing{0, 1, 9, 6}, Closing{1, 0, 6, 4}}) {
    Set(kUClosed, tc.u_closed);
    Set(kVClosed, tc.v_closed);
    PolygonObject* mesh = BuildMesh();
    ASSERT_NE(mesh, nullptr) << tc.u_closed << tc.v_closed;
    EXPECT_EQ(mesh->GetPointCount(), tc.points) << tc.u_closed << tc.v_closed;
    EXPECT_EQ(mesh->GetPolygonCount(), tc.polygons) << tc.u_closed << tc.v_closed;
    EXPECT_EQ(UvwOf(mesh)->GetDataCount(), tc.polygons) << tc.u_closed << tc.v_closed;
  }
}

// V closed over open inputs: the rows still run from end to end, and the
// closing joins them.
TEST_F(GridPolygonBuildTest, AVClosedMeshCoversOpenInputsEndToEnd) {
  // The points are checked against the same lattice as the open case, so closing V may change only
  // the polygons, never where the points lie.
  AddInputs(3);
  Set(kVClosed, 1);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 9);
  for (LONG i = 0; i < 9; ++i) {
    const LVector expected(150.0 * (i % 3), 0, 100.0 * (i / 3));
    EXPECT_NEAR((mesh->GetPointR()[i] - expected).GetLength(), 0.0, 1e-9) << i;
  }
}

// A default CPolygon marks a slot the layout never wrote. Each of the 6 polygons must differ from
// it.
TEST_F(GridPolygonBuildTest, UvModeMinusOneBuildsFromTheUSingles) {
  Set(kUvMode, -1);
  Set(kUClosed, 1);
  AddInputs(3);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetPointCount(), 9);
  // The columns wrap, the rows do not; no polygon is left unwritten.
  ASSERT_EQ(mesh->GetPolygonCount(), 6);
  for (const CPolygon& p : PolygonsOf(mesh)) EXPECT_NE(p, CPolygon());
}

// Each iteration adds one more input, so the first build sees one child and the second sees two.
// BoundEntries must stay at 0 through both builds, even though neither produces a mesh.
TEST_F(GridPolygonBuildTest, UvModeMinusOneWithOneOrTwoInputsGivesAnEmptyNullObject) {
  Set(kUvMode, -1);
  for (int inputs : {1, 2}) {
    AddInputs(1);
    ASSERT_EQ(spline_test::BoundEntries(), 0);
    BaseObject* built = Build();
    ASSERT_NE(built, nullptr) << inputs;
    EXPECT_EQ(built->GetType(), HOST_OBJECT_NULL) << inputs;
    EXPECT_EQ(built->GetDown(), nullptr) << inputs;
    EXPECT_EQ(spline_test::BoundEntries(), 0) << inputs;
  }
}

// The points and polygons of mode 1 are copied before the rebuild, because Build frees that mesh.
// Mode 7 must then reproduce them exactly.
TEST_F(GridPolygonBuildTest, AnUnknownUvModeBuildsAsModeOne) {
  AddInputs(3);
  Set(kUClosed, 1);
  Set(kUvMode, 1);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  const std::vector<LVector> points = PointsOf(mesh);
  const std::vector<CPolygon> polygons = PolygonsOf(mesh);
  Set(kUvMode, 7);
  mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(PointsOf(mesh), points);
  EXPECT_EQ(PolygonsOf(mesh), polygons);
}

// The generator's tags go onto its mesh, but a UVW tag of the generator does
// not hide the mesh's own UVWs.
TEST_F(GridPolygonBuildTest, TheMeshKeepsItsOwnUvwsUnderTheGeneratorsTags) {
  // The generator carries a one-entry UVW tag and a texture tag. After handle_copy_tags, the
  // mesh's first UVW tag still holds one entry per polygon, there is no second UVW tag, and the
  // texture tag has been copied.
  AddInputs(3);
  ASSERT_NE(op_->MakeVariableTag(HOST_TAG_UVW, 1), nullptr);
  ASSERT_NE(op_->MakeTag(HOST_TAG_TEXTURE), nullptr);
  PolygonObject* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  grid().handle_copy_tags(op_, mesh);
  ASSERT_NE(UvwOf(mesh), nullptr);
  EXPECT_EQ(UvwOf(mesh)->GetDataCount(), mesh->GetPolygonCount());
  EXPECT_EQ(mesh->GetTag(HOST_TAG_UVW, 1), nullptr);
  EXPECT_NE(mesh->GetTag(HOST_TAG_TEXTURE), nullptr);
}

// One build runs before the balance is taken, so one-time growth of the pool is not counted. The
// next 100 builds must add no pool entries and no splines.
TEST_F(GridPolygonBuildTest, RepeatedBuildsLeaveThePoolAndTheSplinesAsTheyWere) {
  AddInputs(3, 2);
  ASSERT_NE(BuildMesh(), nullptr);
  BaseObject::Free(output_);
  const spline_test::PoolBalance balance;
  for (int i = 0; i < 100; ++i) ASSERT_NE(BuildMesh(), nullptr) << i;
  BaseObject::Free(output_);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

// A pass under failing allocations gives a mesh with its UVW tag or an empty
// null object.
bool IsPassResult(const BaseObject* out) {
  // A polygon result counts only with its UVW tag, and a null object counts only when it has no
  // children.
  if (out->GetType() == HOST_OBJECT_POLYGON) return out->GetTag(HOST_TAG_UVW) != nullptr;
  return out->GetType() == HOST_OBJECT_NULL && !out->GetDown();
}

// A build may hand back nothing, one pass result, or pass results grouped
// under a null object.
bool IsWholeOrEmpty(const BaseObject* out) {
  // nullptr counts as an empty build. Any other null object is read as a group, each of whose
  // children must be a pass result. Any other type fails.
  if (!out || IsPassResult(out)) return true;
  if (out->GetType() != HOST_OBJECT_NULL) return false;
  for (const BaseObject* child = out->GetDown(); child; child = child->GetNext()) {
    if (!IsPassResult(child)) return false;
  }
  return true;
}

// For each output type, a clean build comes first, and the balance and live node count are taken
// after it. Then, for n from 1 to 120, the n-th scene allocation and then the n-th table
// allocation is failed. After each build, both failure kinds are cleared, the output shape is
// checked, and freeing the output must restore the node count with no pool entries added.
TEST_F(GridPolygonBuildTest, EveryAllocationFailingInTurnLeavesNothingBehind) {
  AddInputs(3, 2);
  for (LONG type : {2, 4}) {
    Set(kOutputType, type);
    ASSERT_NE(Build(), nullptr);
    BaseObject::Free(output_);
    const spline_test::PoolBalance balance;
    const std::int64_t nodes = hostctl::LiveNodesTotal();
    for (std::int64_t n = 1; n <= 120; ++n) {
      for (bool scene : {true, false}) {
        if (scene) {
          hostctl::FailSceneAllocationNumber(n);
        } else {
          hostctl::FailAllocationNumber(n);
        }
        Build();
        hostctl::ClearSceneFailures();
        hostctl::ClearAllocationFailures();
        const std::string at = std::to_string(type) + (scene ? " scene " : " table ") + std::to_string(n);
        EXPECT_TRUE(IsWholeOrEmpty(output_)) << at;
        BaseObject::Free(output_);
        EXPECT_EQ(hostctl::LiveNodesTotal(), nodes) << at;
        EXPECT_EQ(balance.EntriesAdded(), 0) << at;
      }
    }
  }
}

}  // namespace
