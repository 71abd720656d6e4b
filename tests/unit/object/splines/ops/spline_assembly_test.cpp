// Gathering spline objects into one segmented spline, combining two splines,
// and decomposing a spline into raw spline records.
#include <gtest/gtest.h>

#include <vector>

#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineassembly.h"
#include "hostctl/scene_fixture.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

using hostctl::Obj;
using spline_test::MakeSegmented;
using spline_test::MakeSpline;
using spline_test::PointsOf;
using spline_test::SegmentsOf;

// n points one unit apart along x, all at height y.
std::vector<LVector> Line(LONG n, Real y = 0) {
  std::vector<LVector> p;
  for (LONG k = 0; k < n; ++k) p.push_back({Real(k), y, 0});
  return p;
}

class SplineAssemblyTest : public SplineOpsTest {
 protected:
  // Default parameters; only splinetype is set, and only where a test reads the result's type.
  Hstruct_helpcreate_A_b parms_;
};

TEST_F(SplineAssemblyTest, GathersEverySplineBelowInWorldCoordinates) {
  hostctl::SceneFixture scene({Obj("N").Children({Obj("Off"), Obj("Empty")})});
  BaseDocument* doc = scene.doc();
  // Five points in segments of 3, 0 and 2, the middle record holding no points.
  SplineObject* first = MakeSegmented(Line(5), {{3, TRUE}, {0, FALSE}, {2, FALSE}});
  // Moved up 5, so the gathered points must come out in world coordinates.
  first->SetMl(MatrixMove({0, 5, 0}));
  SplineObject* second = MakeSpline(Line(4, 1), SPLINETYPE_LINEAR, true);
  second->SetMl(MatrixMove({0, 5, 0}));
  doc->InsertObject(first, scene["N"], nullptr);
  doc->InsertObject(second, scene["Off"], nullptr);  // below a child: still gathered
  doc->InsertObject(SplineObject::Alloc(0, SPLINETYPE_LINEAR), scene["Empty"], nullptr);  // no points
  parms_.splinetype = SPLINETYPE_BEZIER;

  // The zero-count record is dropped, giving {3,T}, {2,F} from the first spline, then {4,T} from
  // the second; point 0 is (0,0,0) moved to (0,5,0), point 8 is the second spline's (3,1,0) moved
  // to (3,6,0).
  SplineObject* gathered = create_segmented_spline_from_list_b(scene["N"], 0, caller_key_gather_second, parms_);
  ASSERT_NE(gathered, nullptr);
  EXPECT_EQ(gathered->GetPointCount(), 9);
  EXPECT_EQ(SegmentsOf(gathered), (std::vector<Segment>{{3, TRUE}, {2, FALSE}, {4, TRUE}}));
  EXPECT_EQ(gathered->GetPointR()[0], LVector(0, 5, 0));
  EXPECT_EQ(gathered->GetPointR()[8], LVector(3, 6, 0));
  EXPECT_EQ(gathered->GetInterpolationType(), SPLINETYPE_BEZIER);
  // The points already carry the world placement, so the result's own matrix stays at identity.
  EXPECT_EQ(gathered->GetMg(), LMatrix());
  EXPECT_NE(gathered->GetTangentR(), nullptr);
  SplineObject::Free(gathered);

  LONG points = -1, segments = -1;
  // The helper counts into points and segments and must answer 88 for this chain; a null start
  // answers 0 and sets points to 0.
  EXPECT_EQ(create_segmented_spline_from_list_helpcount_b(scene["N"], 0, 0, &points, &segments), 88);
  EXPECT_EQ(points, 9);
  EXPECT_EQ(segments, 3);
  EXPECT_EQ(create_segmented_spline_from_list_helpcount_b(nullptr, 0, 0, &points, &segments), 0);
  EXPECT_EQ(points, 0);
  H4_buildsegmented cursor;
  // The create helper also answers 0 for a null start.
  EXPECT_EQ(create_segmented_spline_from_list_helpcreate_A_b(nullptr, 0, 0, cursor, parms_), 0);
}

TEST_F(SplineAssemblyTest, ChainsWithoutSplinesGiveAnEmptySpline) {
  hostctl::SceneFixture scene({Obj("A"), Obj("B", HOST_OBJECT_POLYGON)});
  // A chain holding only a null object and a polygon, and a null start, both give an empty spline
  // rather than nullptr.
  for (BaseObject* first : {scene["A"], static_cast<BaseObject*>(nullptr)}) {
    SplineObject* gathered = create_segmented_spline_from_list_b(first, 0, caller_key_gather_first, parms_);
    ASSERT_NE(gathered, nullptr);
    EXPECT_EQ(gathered->GetPointCount(), 0);
    EXPECT_EQ(gathered->GetSegmentCount(), 0);
    SplineObject::Free(gathered);
  }
  // caller_key_grid_combine is not among the keys this function accepts, so it gives nullptr.
  EXPECT_EQ(create_segmented_spline_from_list_b(scene["A"], 0, caller_key_grid_combine, parms_), nullptr);
  // A failing ResizeObject also gives nullptr, and no spline stays live afterwards.
  hostctl::FailSplineCall(hostctl::SplineCall::kResizeObject, 1);
  EXPECT_EQ(create_segmented_spline_from_list_b(scene["A"], 0, caller_key_gather_first, parms_), nullptr);
  EXPECT_EQ(spline_test::LiveSplines(), 0);
}

TEST_F(SplineAssemblyTest, SplinesWithBrokenRecordsAreNotGathered) {
  hostctl::SceneFixture scene({Obj("N")});
  SplineObject* broken = MakeSegmented(Line(4), {{2, FALSE}, {2, FALSE}});
  // Segment 1 claims 99 points of 4, so the whole spline is passed over and only the 2-point
  // spline is gathered.
  broken->GetSegmentW()[1].cnt = 99;
  scene.doc()->InsertObject(broken, scene["N"], nullptr);
  scene.doc()->InsertObject(MakeSpline(Line(2)), scene["N"], nullptr);
  SplineObject* gathered = create_segmented_spline_from_list_b(scene["N"], 0, caller_key_gather_first, parms_);
  ASSERT_NE(gathered, nullptr);
  EXPECT_EQ(gathered->GetPointCount(), 2);
  SplineObject::Free(gathered);
}

TEST_F(SplineAssemblyTest, CombinePutsOneSplineAfterTheOther) {
  SplineObject* a = MakeSpline(Line(4), SPLINETYPE_LINEAR, true);
  SplineObject* b = MakeSegmented(Line(5, 2), {{2, TRUE}, {3, FALSE}});
  // a's 4 points come first and b's 5 follow, b's first point (0,2,0) at index 4; the plain a
  // becomes one {4,TRUE} record ahead of b's two.
  SplineObject* combined = combine_segmented_splines(a, b, 2, caller_key_grid_combine, 2);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->GetPointCount(), 9);
  EXPECT_EQ(combined->GetPointR()[4], LVector(0, 2, 0));
  EXPECT_EQ(SegmentsOf(combined), (std::vector<Segment>{{4, TRUE}, {2, TRUE}, {3, FALSE}}));
  EXPECT_EQ(combined->GetInterpolationType(), SPLINETYPE_AKIMA);
  SplineObject::Free(combined);
  // With 4 and 3 in place of 2 and 2, every record comes out open.
  combined = combine_segmented_splines(a, b, 4, caller_key_grid_combine, 3);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(SegmentsOf(combined), (std::vector<Segment>{{4, FALSE}, {2, FALSE}, {3, FALSE}}));
  SplineObject::Free(combined);
  // Refused: the gather key, a null second spline, and a record in b claiming 30 of 5 points.
  EXPECT_EQ(combine_segmented_splines(a, b, 0, caller_key_gather_first, 2), nullptr);
  EXPECT_EQ(combine_segmented_splines(a, nullptr, 0, caller_key_grid_combine, 2), nullptr);
  b->GetSegmentW()[1].cnt = 30;
  EXPECT_EQ(combine_segmented_splines(a, b, 0, caller_key_grid_combine, 2), nullptr);
  // Neither input is freed and no result leaks: only a and b are live.
  EXPECT_EQ(spline_test::LiveSplines(), 2);
  SplineObject::Free(a);
  SplineObject::Free(b);
}

TEST_F(SplineAssemblyTest, DecompositionMakesOneRawSplinePerSegment) {
  // Twelve points in segments of 3, 4 and 5; the moved local matrix must not reach the pieces.
  SplineObject* source = MakeSegmented(Line(12), {{3, TRUE}, {4, FALSE}, {5, TRUE}});
  source->SetMl(MatrixMove({0, 0, 1}));
  Tmy_BaseObject_list_rec* list = nullptr;
  // Each segment becomes its own spline in a record appended to list; closeMode 2 keeps each
  // segment's closed flag.
  ASSERT_EQ(decompose_segmented(list, source, caller_key_grid_pieces_third, 2, 0), 3);
  std::vector<SplineObject*> pieces;
  for (Tmy_BaseObject_list_rec* r = list; r; r = r->next) pieces.push_back(static_cast<SplineObject*>(r->object));
  ASSERT_EQ(pieces.size(), 3u);
  // Piece 1 holds the second segment, points 3 to 6.
  EXPECT_EQ(PointsOf(pieces[1]), (std::vector<LVector>{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}));
  EXPECT_TRUE(pieces[0]->IsClosed());
  EXPECT_FALSE(pieces[1]->IsClosed());
  EXPECT_EQ(pieces[2]->GetMg(), LMatrix()) << "no matrix is applied or set";

  // A second call appends after the records already there; closeMode 3 closes none.
  ASSERT_EQ(decompose_segmented(list, source, caller_key_grid_pieces_first, 3, 0), 3);
  LONG records = 0;
  for (Tmy_BaseObject_list_rec* r = list; r; r = r->next, ++records) {
    // Only the three records added by the second call are checked.
    if (records >= 3) {
      EXPECT_FALSE(static_cast<SplineObject*>(r->object)->IsClosed());
    }
  }
  EXPECT_EQ(records, 6);
  // A refused key and a null source both add nothing and answer 0.
  EXPECT_EQ(decompose_segmented(list, source, caller_key_grid_combine, 2, 0), 0);
  EXPECT_EQ(decompose_segmented(list, nullptr, caller_key_grid_pieces_first, 2, 0), 0);

  // The records do not own their pieces, so each piece is freed before the chain is erased; the
  // source is the one spline left.
  for (Tmy_BaseObject_list_rec* r = list; r; r = r->next) BaseObject::Free(r->object);
  list = erase_Tmy_BaseObject_list_rec(list);
  EXPECT_EQ(spline_test::LiveSplines(), 1);
  SplineObject::Free(source);
}

TEST_F(SplineAssemblyTest, DecompositionSkipsWhatCannotBeMade) {
  SplineObject* plain = MakeSpline(Line(3), SPLINETYPE_LINEAR, true);
  Tmy_BaseObject_list_rec* list = nullptr;
  hostctl::FailAllocationNumber(1);  // the record
  EXPECT_EQ(decompose_segmented(list, plain, caller_key_grid_pieces_second, 2, 0), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(spline_test::LiveSplines(), 1) << "the piece without a record was freed";
  // With the spline allocation refused nothing is made; the next call succeeds and gives one piece
  // for the plain spline.
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 1);
  EXPECT_EQ(decompose_segmented(list, plain, caller_key_grid_pieces_fourth, 2, 0), 0);
  ASSERT_EQ(decompose_segmented(list, plain, caller_key_grid_pieces_fourth, 2, 0), 1);
  EXPECT_TRUE(static_cast<SplineObject*>(list->object)->IsClosed()) << "a plain spline's own flag";
  // Free the piece first, since erasing the chain leaves it alone.
  BaseObject::Free(list->object);
  list = erase_Tmy_BaseObject_list_rec(list);
  SplineObject::Free(plain);
}

}  // namespace
