// The grid mesh: the four quad and UVW layouts, the merge of pass meshes, and
// the mesh made from the rows a polygon pass hands over.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "object/framework/grid/gravitation_gridpolygon.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

using Corners = std::array<LONG, 4>;
using UvCorners = std::array<std::array<double, 2>, 4>;

// Index is the quad's slot in the polygon array; uv holds the (u, v) of corners a, b, c and d in
// that order.
struct ExpectedQuad {
  LONG index;
  Corners points;
  UvCorners uv;
};

// One layout function with the closings it assumes, the row count (the columns are always 3), the
// polygon count it must produce, and a few quads checked in full.
struct LayoutCase {
  std::string name;
  void (*layout)(Hhpoly_help_parmsA&, LONG);
  Bool close_u;
  Bool close_v;
  LONG rows;
  LONG polygons;
  std::vector<ExpectedQuad> quads;
};

constexpr double third = 1.0 / 3.0;

// In OpenThreeRows, quad 3 joins rows 1 and 2 at columns 1 and 2: points 4, 7, 8 and 5. In
// FullyClosedTwoRows, quad 2 (2,5,3,0) wraps from the last column back to column 0, and quad 3
// (3,0,1,4) wraps from the last row back to row 0.
const LayoutCase kLayoutCases[] = {
    {"OpenThreeRows", handle_polygon_and_uvw_close_noCl, FALSE, FALSE, 3, 4,
     {{0, {0, 3, 4, 1}, {{{0, 0}, {0, 0.5}, {third, 0.5}, {third, 0}}}},
      {3, {4, 7, 8, 5}, {{{third, 0.5}, {third, 1}, {2 * third, 1}, {2 * third, 0.5}}}}}},
    {"FullyClosedTwoRows", handle_polygon_and_uvw_close_UV, TRUE, TRUE, 2, 6,
     {{0, {0, 3, 4, 1}, {{{0, 0}, {0, 0.5}, {third, 0.5}, {third, 0}}}},
      {1, {1, 4, 5, 2}, {{{third, 0}, {third, 0.5}, {2 * third, 0.5}, {2 * third, 0}}}},
      {2, {2, 5, 3, 0}, {{{2 * third, 0}, {2 * third, 0.5}, {1, 0.5}, {1, 0}}}},
      {3, {3, 0, 1, 4}, {{{0, 0.5}, {0, 1}, {third, 1}, {third, 0.5}}}},
      {4, {4, 1, 2, 5}, {{{third, 0.5}, {third, 1}, {2 * third, 1}, {2 * third, 0.5}}}},
      {5, {5, 2, 0, 3}, {{{2 * third, 0.5}, {2 * third, 1}, {1, 1}, {1, 0.5}}}}}},
    {"ColumnsWrapThreeRows", handle_polygon_and_uvw_close_V, FALSE, TRUE, 3, 6,
     {{0, {0, 3, 4, 1}, {{{0, 0}, {0, third}, {0.5, third}, {0.5, 0}}}},
      {1, {1, 4, 5, 2}, {{{0.5, 0}, {0.5, third}, {1, third}, {1, 0}}}},
      {2, {2, 5, 3, 0}, {{{1, 0}, {1, third}, {1, third}, {1, 0}}}},
      {4, {4, 7, 8, 5}, {{{0.5, third}, {0.5, 2 * third}, {1, 2 * third}, {1, third}}}},
      {5, {5, 8, 6, 3}, {{{1, third}, {1, 2 * third}, {1, 2 * third}, {1, third}}}}}},
    {"RowsWrapTwoRows", handle_polygon_and_uvw_close_U, TRUE, FALSE, 2, 4,
     {{0, {0, 3, 4, 1}, {{{0, 0}, {0, 1}, {third, 1}, {third, 0}}}},
      {2, {3, 0, 1, 4}, {{{0, 1}, {0, 1}, {third, 1}, {third, 1}}}},
      {3, {4, 1, 2, 5}, {{{third, 1}, {third, 1}, {2 * third, 1}, {2 * third, 1}}}}}},
    // The rows of UV mode -1 are the U singles of three inputs; with U closed
    // their points wrap and the rows do not.
    {"USinglesWrapThreeRows", handle_polygon_and_uvw_close_V, FALSE, TRUE, 3, 6,
     {{3, {3, 6, 7, 4}, {{{0, third}, {0, 2 * third}, {0.5, 2 * third}, {0.5, third}}}},
      {5, {5, 8, 6, 3}, {{{1, third}, {1, 2 * third}, {1, 2 * third}, {1, third}}}}}},
};

const UVWTag* UvwOf(const BaseObject* op) { return static_cast<const UVWTag*>(op->GetTag(HOST_TAG_UVW)); }

// All four corners are compared with grid_default_uvw_square, so the tests can tell a UVW entry
// that no layout wrote.
bool IsDefaultSquare(const UVWStruct& uvw) {
  const UVWStruct square = grid_default_uvw_square();
  return uvw.a == square.a && uvw.b == square.b && uvw.c == square.c && uvw.d == square.d;
}

// A mesh of `rows` x 3 points sized for the layout, its points at (c, r, 0).
PolygonObject* GridMesh(LONG rows, Bool close_u, Bool close_v) {
  // The polygon count comes from grid_layout_polygon_count for the same closings, and point i sits
  // at (i%3, i/3, 0); for example, i = 7 sits at (1, 2, 0).
  PolygonObject* mesh = PolygonObject::Alloc(rows * 3, grid_layout_polygon_count(rows, 3, close_u, close_v));
  if (!mesh) return nullptr;
  for (LONG i = 0; i < rows * 3; ++i) mesh->GetPointW()[i] = LVector(i % 3, i / 3, 0);
  return mesh;
}

// The point and polygon counts are read from the mesh itself, so a layout is told exactly how much
// room it has. The column count is fixed at 3 to match GridMesh.
Hhpoly_help_parmsA ParmsFor(PolygonObject* mesh, LONG rows, Bool close_u, Bool close_v) {
  Hhpoly_help_parmsA parms;
  parms.row_count = rows;
  parms.column_count = 3;
  parms.close_u = close_u;
  parms.close_v = close_v;
  parms.point_count = mesh->GetPointCount();
  parms.polygon_count = mesh->GetPolygonCount();
  parms.mesh = mesh;
  return parms;
}

class GridLayoutTest : public SplineOpsTest, public ::testing::WithParamInterface<LayoutCase> {};

// The test checks the count helper against the table, then runs the layout. The UVW tag must be
// the mesh's first tag, with one entry per polygon, and each listed quad must match in points and
// in every corner's u and v, with w at 0.
TEST_P(GridLayoutTest, WritesEveryAllocatedQuadWithItsPointsAndUvw) {
  const LayoutCase& tc = GetParam();
  EXPECT_EQ(grid_layout_polygon_count(tc.rows, 3, tc.close_u, tc.close_v), tc.polygons);
  PolygonObject* mesh = GridMesh(tc.rows, tc.close_u, tc.close_v);
  ASSERT_NE(mesh, nullptr);
  Hhpoly_help_parmsA parms = ParmsFor(mesh, tc.rows, tc.close_u, tc.close_v);
  tc.layout(parms, 1238764566);

  const UVWTag* uvw = UvwOf(mesh);
  ASSERT_NE(uvw, nullptr);
  EXPECT_EQ(mesh->GetFirstTag(), uvw);
  ASSERT_EQ(uvw->GetDataCount(), tc.polygons);
  for (const ExpectedQuad& quad : tc.quads) {
    const CPolygon& p = mesh->GetPolygonR()[quad.index];
    EXPECT_EQ(p, CPolygon(quad.points[0], quad.points[1], quad.points[2], quad.points[3])) << quad.index;
    const UVWStruct got = uvw->GetSlow(quad.index);
    const LVector* corners[] = {&got.a, &got.b, &got.c, &got.d};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(corners[k]->x, quad.uv[k][0], 1e-12) << quad.index << " corner " << k;
      EXPECT_NEAR(corners[k]->y, quad.uv[k][1], 1e-12) << quad.index << " corner " << k;
      EXPECT_EQ(corners[k]->z, 0.0);
    }
  }
  // Sized for its layout, the mesh has no polygon left unwritten.
  for (LONG i = 0; i < tc.polygons; ++i) {
    const CPolygon& p = mesh->GetPolygonR()[i];
    EXPECT_NE(p, CPolygon()) << i;
    EXPECT_FALSE(IsDefaultSquare(uvw->GetSlow(i))) << i;
    // Every corner index must fall inside the rows*3 points, whatever wrapping the layout did.
    for (LONG index : {p.a, p.b, p.c, p.d}) EXPECT_LT(index, tc.rows * 3) << i;
  }
  PolygonObject::Free(mesh);
}

// Each instance is named after its case, so a failure names the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, GridLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& tc) { return tc.param.name; });

// Pairs each layout function with the closing flags it is meant for, so the count helper and mesh
// sizing use matching flags.
struct LayoutFlags {
  void (*layout)(Hhpoly_help_parmsA&, LONG);
  Bool close_u;
  Bool close_v;
};
const LayoutFlags kAllLayouts[] = {{handle_polygon_and_uvw_close_noCl, FALSE, FALSE},
                                   {handle_polygon_and_uvw_close_U, TRUE, FALSE},
                                   {handle_polygon_and_uvw_close_V, FALSE, TRUE},
                                   {handle_polygon_and_uvw_close_UV, TRUE, TRUE}};

using GridLayoutEdgeTest = SplineOpsTest;

// With 0 or 1 rows, every layout must count 0 polygons. Given a mesh with room for three, each
// layout must still add a UVW tag, yet leave all three polygons default and all three entries as
// default squares.
TEST_F(GridLayoutEdgeTest, FewerThanTwoRowsGetNoQuadsAndOnlyDefaultSquares) {
  for (const LayoutFlags& flags : kAllLayouts) {
    EXPECT_EQ(grid_layout_polygon_count(1, 3, flags.close_u, flags.close_v), 0);
    EXPECT_EQ(grid_layout_polygon_count(0, 3, flags.close_u, flags.close_v), 0);
    for (LONG rows : {0, 1}) {
      // Room for what a careless layout would write, also at the corner quad.
      PolygonObject* mesh = PolygonObject::Alloc(3, 3);
      ASSERT_NE(mesh, nullptr);
      Hhpoly_help_parmsA parms = ParmsFor(mesh, rows, flags.close_u, flags.close_v);
      flags.layout(parms, 0);
      const UVWTag* uvw = UvwOf(mesh);
      ASSERT_NE(uvw, nullptr);
      for (LONG i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh->GetPolygonR()[i], CPolygon()) << rows << " rows, polygon " << i;
        EXPECT_TRUE(IsDefaultSquare(uvw->GetSlow(i))) << rows << " rows, polygon " << i;
      }
      PolygonObject::Free(mesh);
    }
  }
}

TEST_F(GridLayoutEdgeTest, QuadsBeyondASmallerMeshAreLeftOut) {
  // The fully closed layout of two rows writes six quads; the mesh holds four.
  PolygonObject* mesh = PolygonObject::Alloc(6, 4);
  ASSERT_NE(mesh, nullptr);
  Hhpoly_help_parmsA parms = ParmsFor(mesh, 2, TRUE, TRUE);
  handle_polygon_and_uvw_close_UV(parms, 0);
  ASSERT_EQ(UvwOf(mesh)->GetDataCount(), 4);
  // The tag is sized to the mesh's 4 polygons, and quad 3 holds the same points as in the full
  // six-quad layout, so the quads that fit are written unchanged.
  EXPECT_EQ(mesh->GetPolygonR()[3], CPolygon(3, 0, 1, 4));
  PolygonObject::Free(mesh);
}

TEST_F(GridLayoutEdgeTest, WithoutMemoryForTheTagThePolygonsAreStillWritten) {
  PolygonObject* mesh = GridMesh(3, FALSE, FALSE);
  ASSERT_NE(mesh, nullptr);
  Hhpoly_help_parmsA parms = ParmsFor(mesh, 3, FALSE, FALSE);
  // The first scene allocation is the UVW tag; failing it leaves no tag, while the quads are still
  // written as in the open table, e.g. quad 3 (4,7,8,5).
  hostctl::FailSceneAllocationNumber(1);
  handle_polygon_and_uvw_close_noCl(parms, 0);
  hostctl::ClearSceneFailures();
  EXPECT_EQ(UvwOf(mesh), nullptr);
  EXPECT_EQ(mesh->GetPolygonR()[3], CPolygon(4, 7, 8, 5));
  PolygonObject::Free(mesh);
}

// --- Merge ---

// An open 3 x 3 mesh whose points are offset by `shift` along x.
PolygonObject* OpenMesh(double shift) {
  // Each fixture mesh gets the open layout, so it carries 4 quads and a UVW tag before any merge.
  PolygonObject* mesh = GridMesh(3, FALSE, FALSE);
  if (!mesh) return nullptr;
  for (LONG i = 0; i < 9; ++i) mesh->GetPointW()[i].x += shift;
  Hhpoly_help_parmsA parms = ParmsFor(mesh, 3, FALSE, FALSE);
  handle_polygon_and_uvw_close_noCl(parms, 0);
  return mesh;
}

class GridMergeTest : public SplineOpsTest {
 protected:
  void SetUp() override {
    SplineOpsTest::SetUp();
    first_ = OpenMesh(0);
    second_ = OpenMesh(100);
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(second_, nullptr);
  }
  void TearDown() override {
    PolygonObject::Free(first_);
    PolygonObject::Free(second_);
  }
  // Each object must be accepted by the list with a non-negative index. The merged object comes
  // back new and owned by the caller, so every test frees it.
  PolygonObject* Merge(std::vector<BaseObject*> objects) {
    Hgen_objectlist list;
    for (BaseObject* op : objects) EXPECT_GE(list.put_object(op), 0);
    return static_cast<PolygonObject*>(combine_polygon_objects(list, 0, 1));
  }

  PolygonObject* first_ = nullptr;
  PolygonObject* second_ = nullptr;
};

// The second mesh's point indices are shifted by the first mesh's 9 points, and its points follow
// the first mesh's in order. UVW entries are copied per polygon in the same order, 4 from each
// mesh.
TEST_F(GridMergeTest, TwoMeshesGiveOffsetPolygonsPointsAndUvwsInOrder) {
  PolygonObject* merged = Merge({first_, second_});
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(merged->GetPointCount(), 18);
  ASSERT_EQ(merged->GetPolygonCount(), 8);
  const CPolygon& zero = second_->GetPolygonR()[0];
  EXPECT_EQ(merged->GetPolygonR()[4], CPolygon(zero.a + 9, zero.b + 9, zero.c + 9, zero.d + 9));
  for (LONG j = 0; j < 4; ++j) EXPECT_EQ(merged->GetPolygonR()[j], first_->GetPolygonR()[j]) << j;
  for (LONG i = 0; i < 9; ++i) {
    EXPECT_EQ(merged->GetPointR()[i], first_->GetPointR()[i]) << i;
    EXPECT_EQ(merged->GetPointR()[9 + i], second_->GetPointR()[i]) << i;
  }
  const UVWTag* uvw = UvwOf(merged);
  ASSERT_NE(uvw, nullptr);
  EXPECT_EQ(merged->GetFirstTag(), uvw);
  ASSERT_EQ(uvw->GetDataCount(), 8);
  for (LONG j = 0; j < 4; ++j) {
    EXPECT_EQ(uvw->GetSlow(j).c, UvwOf(first_)->GetSlow(j).c) << j;
    EXPECT_EQ(uvw->GetSlow(4 + j).c, UvwOf(second_)->GetSlow(j).c) << j;
  }
  // The merged object is new; the inputs are as they were.
  EXPECT_EQ(first_->GetPolygonCount(), 4);
  EXPECT_EQ(second_->GetPointR()[0], LVector(100, 0, 0));
  PolygonObject::Free(merged);
}

// With the first mesh's tag removed, entries 0 to 3 fall back to default squares, while entries 4
// to 7 still come from the second mesh.
TEST_F(GridMergeTest, AMeshWithoutUvwTagGetsDefaultSquaresAtItsOwnPolygons) {
  BaseTag* gone = first_->GetTag(HOST_TAG_UVW);
  BaseTag::Free(gone);
  PolygonObject* merged = Merge({first_, second_});
  ASSERT_NE(merged, nullptr);
  const UVWTag* uvw = UvwOf(merged);
  ASSERT_NE(uvw, nullptr);
  ASSERT_EQ(uvw->GetDataCount(), 8);
  for (LONG j = 0; j < 4; ++j) {
    EXPECT_TRUE(IsDefaultSquare(uvw->GetSlow(j))) << j;
    EXPECT_EQ(uvw->GetSlow(4 + j).a, UvwOf(second_)->GetSlow(j).a) << j;
  }
  PolygonObject::Free(merged);
}

TEST_F(GridMergeTest, AShortTagIsReadOnlyAsFarAsItReaches) {
  auto* shortened = static_cast<UVWTag*>(second_->GetTag(HOST_TAG_UVW));
  // Only 2 entries remain, so merged entries 4 and 5 come from the tag and entries 6 and 7, beyond
  // its end, become default squares.
  ASSERT_TRUE(shortened->Resize(2));
  PolygonObject* merged = Merge({first_, second_});
  ASSERT_NE(merged, nullptr);
  const UVWTag* uvw = UvwOf(merged);
  EXPECT_EQ(uvw->GetSlow(5).d, shortened->GetSlow(1).d);
  EXPECT_TRUE(IsDefaultSquare(uvw->GetSlow(6)));
  EXPECT_TRUE(IsDefaultSquare(uvw->GetSlow(7)));
  PolygonObject::Free(merged);
}

TEST_F(GridMergeTest, ObjectsThatAreNoMeshAddNothing) {
  BaseObject* empty = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(empty, nullptr);
  // A null object contributes no points or polygons, so the result equals the first mesh alone,
  // UVW tag included.
  PolygonObject* merged = Merge({empty, first_});
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetPointCount(), 9);
  EXPECT_EQ(merged->GetPolygonR()[3], first_->GetPolygonR()[3]);
  EXPECT_EQ(UvwOf(merged)->GetDataCount(), 4);
  PolygonObject::Free(merged);
  BaseObject::Free(empty);
}

// With no UVW tag on any input, the merge adds none, but all 8 polygons are still merged.
TEST_F(GridMergeTest, MeshesWithoutUvwTagsGiveNoTag) {
  for (PolygonObject* mesh : {first_, second_}) {
    BaseTag* gone = mesh->GetTag(HOST_TAG_UVW);
    BaseTag::Free(gone);
  }
  PolygonObject* merged = Merge({first_, second_});
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(UvwOf(merged), nullptr);
  EXPECT_EQ(merged->GetPolygonCount(), 8);
  PolygonObject::Free(merged);
}

TEST_F(GridMergeTest, AnAllocationFailureGivesNullAndLeaksNothing) {
  bool failed_somewhere = false;
  // Failing the n-th scene allocation must give either nullptr or a whole merge with 8 polygons
  // and a tag. Either way, the live node count must return to its value before the call.
  for (std::int64_t n = 1; n <= 12; ++n) {
    const std::int64_t nodes = hostctl::LiveNodesTotal();
    hostctl::FailSceneAllocationNumber(n);
    PolygonObject* merged = Merge({first_, second_});
    hostctl::ClearSceneFailures();
    if (merged) {
      // Whatever succeeds is whole.
      EXPECT_EQ(merged->GetPolygonCount(), 8) << n;
      EXPECT_NE(UvwOf(merged), nullptr) << n;
      PolygonObject::Free(merged);
    } else {
      failed_somewhere = true;
    }
    EXPECT_EQ(hostctl::LiveNodesTotal(), nodes) << n;
  }
  EXPECT_TRUE(failed_somewhere);
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(Merge({first_, second_}), nullptr);
}

// --- Mesh from the rows of a pass ---

class GridRowsTest : public SplineOpsTest {
 protected:
  void SetUp() override {
    SplineOpsTest::SetUp();
    // A null object stands in for a pass's rows; every row spline is put under it in order.
    rows_ = BaseObject::Alloc(HOST_OBJECT_NULL);
    ASSERT_NE(rows_, nullptr);
  }
  void TearDown() override { BaseObject::Free(rows_); }

  // Appends a row spline of `points` points at (c, row, 7).
  void AddRow(LONG points, double row) {
    std::vector<LVector> at;
    for (LONG c = 0; c < points; ++c) at.emplace_back(c, row, 7);
    SplineObject* spline = spline_test::MakeSpline(at);
    ASSERT_NE(spline, nullptr);
    spline->InsertUnderLast(rows_);
  }

  BaseObject* rows_ = nullptr;
};

// The four-point row contributes only its first three points. Point 5 is row 1, column 2: (2, 1,
// 7). Point 6 starts row 2. The rows stay under rows_, and the pool gains nothing.
TEST_F(GridRowsTest, EveryRowGivesItsFirstThreePointsAndTheRowsStayAlive) {
  AddRow(3, 0);
  AddRow(4, 1);
  AddRow(3, 2);
  const spline_test::PoolBalance balance;
  PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, FALSE, FALSE);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 9);
  EXPECT_EQ(mesh->GetPolygonCount(), 4);
  EXPECT_EQ(mesh->GetPointR()[5], LVector(2, 1, 7));
  EXPECT_EQ(mesh->GetPointR()[6], LVector(0, 2, 7));
  EXPECT_EQ(mesh->GetPolygonR()[0], CPolygon(0, 3, 4, 1));
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(balance.SplinesAdded(), 0);
  PolygonObject::Free(mesh);
}

TEST_F(GridRowsTest, TheMeshIsSizedForTheLayoutOfTheFlags) {
  for (int i = 0; i < 3; ++i) AddRow(3, i);
  for (const LayoutFlags& flags : kAllLayouts) {
    // For every closing, the mesh must be sized by grid_layout_polygon_count, and its UVW tag must
    // hold one entry per polygon.
    PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, flags.close_u, flags.close_v);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetPolygonCount(), grid_layout_polygon_count(3, 3, flags.close_u, flags.close_v));
    EXPECT_EQ(UvwOf(mesh)->GetDataCount(), mesh->GetPolygonCount());
    PolygonObject::Free(mesh);
  }
}

TEST_F(GridRowsTest, RowsOfFewerThanThreePointsAreLeftOut) {
  AddRow(3, 0);
  AddRow(2, 1);
  AddRow(1, 2);
  AddRow(3, 3);
  // The rows of 2 and 1 points are skipped, leaving rows 0 and 3. The second row's first point,
  // index 3, is therefore (0, 3, 7), and with U closed the two rows give 4 quads.
  PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, TRUE, FALSE);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetPointCount(), 6);
  EXPECT_EQ(mesh->GetPointR()[3], LVector(0, 3, 7));
  EXPECT_EQ(mesh->GetPolygonCount(), 4);
  PolygonObject::Free(mesh);
}

TEST_F(GridRowsTest, ChildrenThatAreNoSplineAreLeftOut) {
  AddRow(3, 0);
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(other, nullptr);
  other->InsertUnderLast(rows_);
  AddRow(3, 1);
  // The null child between the two rows is skipped, so the mesh holds 2 rows of 3 points.
  PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, FALSE, FALSE);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetPointCount(), 6);
  PolygonObject::Free(mesh);
}

TEST_F(GridRowsTest, FewerThanTwoUsableRowsGiveNoMesh) {
  const spline_test::PoolBalance balance;
  // No rows, one usable row, and one usable row plus two short ones all give nullptr. No polygon
  // object may stay alive from these attempts.
  EXPECT_EQ(grid_mesh_from_rows(rows_, nullptr, TRUE, TRUE), nullptr);
  AddRow(3, 0);
  EXPECT_EQ(grid_mesh_from_rows(rows_, nullptr, TRUE, TRUE), nullptr);
  AddRow(2, 1);
  AddRow(1, 2);
  EXPECT_EQ(grid_mesh_from_rows(rows_, nullptr, TRUE, TRUE), nullptr);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 0);
}

TEST_F(GridRowsTest, RepeatedBuildsLeaveThePoolAsItWas) {
  for (int i = 0; i < 3; ++i) AddRow(3, i);
  const spline_test::PoolBalance balance;
  // A hundred builds from the same three rows must leave the pool exactly as the balance found it.
  for (int i = 0; i < 100; ++i) {
    PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, TRUE, TRUE);
    ASSERT_NE(mesh, nullptr);
    PolygonObject::Free(mesh);
  }
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

TEST_F(GridRowsTest, AnAllocationFailureGivesNoMeshAndLeaksNothing) {
  for (int i = 0; i < 3; ++i) AddRow(3, i);
  const spline_test::PoolBalance balance;
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  hostctl::FailAllocationNumber(1);  // the list of handles
  EXPECT_EQ(grid_mesh_from_rows(rows_, nullptr, FALSE, FALSE), nullptr);
  hostctl::ClearAllocationFailures();
  bool failed_somewhere = false;
  bool built_somewhere = false;
  // Some scene allocations within the first 12 must fail and some must succeed. Any mesh that does
  // come back carries a tag, and freeing it restores the live node count.
  for (std::int64_t n = 1; n <= 12; ++n) {
    hostctl::FailSceneAllocationNumber(n);
    PolygonObject* mesh = grid_mesh_from_rows(rows_, nullptr, FALSE, FALSE);
    hostctl::ClearSceneFailures();
    failed_somewhere = failed_somewhere || !mesh;
    built_somewhere = built_somewhere || mesh;
    // A mesh that comes back carries its UVW tag.
    if (mesh) {
      EXPECT_NE(UvwOf(mesh), nullptr) << n;
    }
    PolygonObject::Free(mesh);
    EXPECT_EQ(hostctl::LiveNodesTotal(), nodes) << n;
  }
  EXPECT_TRUE(failed_somewhere);
  EXPECT_TRUE(built_somewhere);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

}  // namespace
