// The used points of point, edge and polygon selections, and what the
// selection check makes of a selection tag.
#include "object/glue/glue_selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "support/param_name.h"

namespace {

// Four points: a triangle (0, 1, 2), a quad (0, 1, 2, 3) and a polygon whose
// corners reach beyond the points (3, 9, -1, -1).
PolygonObject* MakeHost() {
  PolygonObject* op = PolygonObject::Alloc(4, 3);
  LVector* p = op->GetPointW();
  p[0] = LVector(0, 0, 0);
  p[1] = LVector(4, 0, 0);
  p[2] = LVector(4, 8, 0);
  p[3] = LVector(0, 8, 4);
  CPolygon* v = op->GetPolygonW();
  v[0] = CPolygon(0, 1, 2);
  v[1] = CPolygon(0, 1, 2, 3);
  v[2] = CPolygon(3, 9, -1, -1);
  return op;
}

// Adds a new tag of the given type to op and selects each index as given, without checking it
// against the object's points or polygons, so cases can select indices that lie beyond them.
SelectionTag* Select(BaseObject* op, LONG type, const std::vector<LONG>& indices) {
  auto* tag = static_cast<SelectionTag*>(op->MakeTag(type));
  for (LONG i : indices) tag->GetBaseSelect()->Select(i);
  return tag;
}

// Each test gets a fresh host from MakeHost and frees it in TearDown; the tags made with Select
// are attached to that host and are not freed by the tests.
class GlueSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = MakeHost(); }
  void TearDown() override { PolygonObject::Free(host_); }
  PolygonObject* host_ = nullptr;
  hostctl::SceneGuard guard_;
};

// One row of the used-points table: the selected indices for a tag of the given type, the use
// count expected for each host point in flags, and the number of distinct points used.
struct UsedPointsCase {
  std::string name;
  LONG type;
  std::vector<LONG> selected;
  std::vector<LONG> flags;
  LONG used;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const UsedPointsCase& c, std::ostream* os) { *os << c.name; }

class GlueUsedPointsTest : public GlueSelectionTest, public ::testing::WithParamInterface<UsedPointsCase> {};

TEST_P(GlueUsedPointsTest, FlagsCountEachUseAndTheAnswerEachPointOnce) {
  const UsedPointsCase& c = GetParam();
  SelectionTag* tag = Select(host_, c.type, c.selected);
  T_auto_bDelete_array<LONG> flags;
  LONG used = 0;
  // The tag's type picks the function to call; the trailing 0 lets it fill flags, while a nonzero
  // value leaves them alone, as the test after this one shows.
  if (c.type == HOST_TAG_POINT_SELECTION) {
    used = get_points_usedarr_from_pointselection(host_, tag->GetBaseSelect(), flags, 0);
  } else if (c.type == HOST_TAG_EDGE_SELECTION) {
    used = get_points_usedarr_from_edgeselection(host_, tag->GetBaseSelect(), flags, 0);
  } else {
    used = get_points_usedarr_from_polyselection(host_, tag->GetBaseSelect(), flags, 0);
  }
  EXPECT_EQ(used, c.used);
  // Comparing whole vectors also checks flags.count, which is four, one per host point, in every
  // case.
  EXPECT_EQ(std::vector<LONG>(flags.data, flags.data + flags.count), c.flags);
}

// The edge cases read edge e as side e % 4 of polygon e / 4. Edges 4 and 5 are polygon 1's sides
// 0–1 and 1–2, so point 1 is flagged twice but the answer is 3. Edge 20 names polygon 5 of 3 and
// adds nothing. Edge 8 runs 3–9, and only point 3 exists.
INSTANTIATE_TEST_SUITE_P(
    Selections, GlueUsedPointsTest,
    ::testing::Values(UsedPointsCase{"Triangle", HOST_TAG_POLYGON_SELECTION, {0}, {1, 1, 1, 0}, 3},
                      UsedPointsCase{"Quad", HOST_TAG_POLYGON_SELECTION, {1}, {1, 1, 1, 1}, 4},
                      UsedPointsCase{"CornersBeyondThePoints", HOST_TAG_POLYGON_SELECTION, {2}, {0, 0, 0, 1}, 1},
                      UsedPointsCase{"PolygonBeyondThePolygons", HOST_TAG_POLYGON_SELECTION, {0, 3}, {1, 1, 1, 0}, 3},
                      UsedPointsCase{"TwoEdgesSharingAPoint", HOST_TAG_EDGE_SELECTION, {4, 5}, {1, 2, 1, 0}, 3},
                      UsedPointsCase{"EdgeBeyondThePolygons", HOST_TAG_EDGE_SELECTION, {0, 20}, {1, 1, 0, 0}, 2},
                      UsedPointsCase{"EdgeToACornerBeyondThePoints", HOST_TAG_EDGE_SELECTION, {8}, {0, 0, 0, 1}, 1},
                      UsedPointsCase{"Points", HOST_TAG_POINT_SELECTION, {3, 1}, {0, 1, 0, 1}, 2},
                      UsedPointsCase{"PointBeyondThePoints", HOST_TAG_POINT_SELECTION, {2, 7}, {0, 0, 1, 0}, 1}),
    ParamName());

// Both calls return 0 and leave flags null: the first because nothing is selected, the second
// because its last argument is 1 even though point 1 is selected.
TEST_F(GlueSelectionTest, NothingSelectedOrAFlagLeavesTheFlagsAlone) {
  SelectionTag* empty = Select(host_, HOST_TAG_POINT_SELECTION, {});
  SelectionTag* some = Select(host_, HOST_TAG_POINT_SELECTION, {1});
  T_auto_bDelete_array<LONG> flags;
  EXPECT_EQ(get_points_usedarr_from_pointselection(host_, empty->GetBaseSelect(), flags, 0), 0);
  EXPECT_EQ(get_points_usedarr_from_pointselection(host_, some->GetBaseSelect(), flags, 1), 0);
  EXPECT_EQ(flags.data, nullptr);
}

TEST_F(GlueSelectionTest, ListModeGivesTheUsedIndicesAndThePointKind) {
  SplineObject* spline = SplineObject::Alloc(5, SPLINETYPE_LINEAR);
  // The indices are selected out of order, and the list comes back ascending.
  SelectionTag* on_spline = Select(spline, HOST_TAG_POINT_SELECTION, {4, 0, 2});
  Hcheck_selobj_structA s;
  s.want_list = TRUE;
  ASSERT_EQ(check_selection_object(on_spline, HOST_TAG_POINT_SELECTION, s, selection_check_list), 0);
  EXPECT_EQ(s.kind, selection_kind_spline_points);
  EXPECT_EQ(s.host, spline);
  EXPECT_EQ(s.ok, 1);
  EXPECT_EQ(std::vector<LONG>(s.list.data, s.list.data + s.list_count()), (std::vector<LONG>{0, 2, 4}));

  // This check leaves want_list unset, so its list stays empty even though the check succeeds.
  Hcheck_selobj_structA on_polygons;
  ASSERT_EQ(check_selection_object(Select(host_, HOST_TAG_POINT_SELECTION, {1}), HOST_TAG_POINT_SELECTION, on_polygons,
                                   selection_check_list),
            0);
  EXPECT_EQ(on_polygons.kind, selection_kind_points);
  EXPECT_EQ(on_polygons.list_count(), 0) << "not asked for";

  Hcheck_selobj_structA edges;
  ASSERT_EQ(check_selection_object(Select(host_, HOST_TAG_EDGE_SELECTION, {4}), HOST_TAG_EDGE_SELECTION, edges,
                                   selection_check_list),
            0);
  // An edge selection passes the check and returns 0, but list mode gives it no kind.
  EXPECT_EQ(edges.kind, selection_kind_unset);
  SplineObject::Free(spline);
}

TEST_F(GlueSelectionTest, CentreModeAveragesEachUsedPointOnce) {
  Hcheck_selobj_structA s;
  ASSERT_EQ(check_selection_object(Select(host_, HOST_TAG_EDGE_SELECTION, {4, 5}), HOST_TAG_EDGE_SELECTION, s,
                                   selection_check_centre),
            0);
  // Edges 4 and 5 use points 0, 1 and 2, with point 1 used twice. Counting each point once, the
  // centre is ((0+4+4)/3, (0+0+8)/3, 0), which is (8/3, 8/3, 0).
  EXPECT_EQ(s.used_count, 3);
  EXPECT_EQ(s.centre, LVector(8.0 / 3, 8.0 / 3, 0));
}

TEST_F(GlueSelectionTest, UnusableSelectionsAreRefused) {
  SplineObject* spline = SplineObject::Alloc(5, SPLINETYPE_LINEAR);
  SelectionTag* polygons_on_spline = Select(spline, HOST_TAG_POLYGON_SELECTION, {0});
  SelectionTag* nothing = Select(host_, HOST_TAG_POLYGON_SELECTION, {});
  SelectionTag* beyond = Select(host_, HOST_TAG_POINT_SELECTION, {40});
  SelectionTag* good = Select(host_, HOST_TAG_POINT_SELECTION, {0});
  SelectionTag* loose = SelectionTag::Alloc(HOST_TAG_POINT_SELECTION);
  loose->GetBaseSelect()->Select(0);
  Hcheck_selobj_structA s;
  // Each refusal answers -1. The same s is passed every time, so the checks at the end see it
  // after the last refusal: ok is 0 and there is no host.
  EXPECT_EQ(check_selection_object(polygons_on_spline, HOST_TAG_POLYGON_SELECTION, s, 1), -1);
  EXPECT_EQ(check_selection_object(nothing, HOST_TAG_POLYGON_SELECTION, s, 1), -1);
  EXPECT_EQ(check_selection_object(beyond, HOST_TAG_POINT_SELECTION, s, 1), -1) << "no point used";
  EXPECT_EQ(check_selection_object(loose, HOST_TAG_POINT_SELECTION, s, 1), -1) << "on no object";
  EXPECT_EQ(check_selection_object(good, HOST_TAG_EDGE_SELECTION, s, 1), -1) << "another type";
  EXPECT_EQ(check_selection_object(good, HOST_TAG_POINT_SELECTION, s, 2), -1) << "no such mode";
  EXPECT_EQ(check_selection_object(good, HOST_TAG_POINT, s, 1), -1);
  EXPECT_EQ(s.ok, 0);
  EXPECT_EQ(s.host, nullptr);
  // The loose tag was made with Alloc and sits on no object, so the test frees it itself.
  SelectionTag::Free(loose);
  SplineObject::Free(spline);
}

}  // namespace
