// Editing splines in place: reversal, closing with repeated points dropped,
// deleting a segment, and the closed flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"
#include "support/param_name.h"

namespace {

using spline_test::MakeSegmented;
using spline_test::MakeSpline;
using spline_test::PointsOf;
using spline_test::SegmentsOf;

// Points k = (k, 10k, 0); tangents k: vl = (-k, 0, 1), vr = (k, 0, 2), so each
// pair shows where it came from.
std::vector<LVector> Numbered(LONG n) {
  // x gives the point's index and y ten times it, so Order can read positions back.
  std::vector<LVector> p;
  for (LONG k = 0; k < n; ++k) p.push_back({Real(k), Real(10 * k), 0});
  return p;
}

// Writes through GetTangentW directly, so the spline must have a tangent array.
void NumberTangents(SplineObject* spline) {
  Tangent* t = spline->GetTangentW();
  for (LONG k = 0; k < spline->GetPointCount(); ++k) t[k] = {{-Real(k), 0, 1}, {Real(k), 0, 2}};
}

// Which original point each point is, read from its x.
std::vector<LONG> Order(const SplineObject* spline) {
  // Reads each x as an index; the x values are whole numbers, so the cast is exact.
  std::vector<LONG> order;
  for (const LVector& p : PointsOf(spline)) order.push_back(static_cast<LONG>(p.x));
  return order;
}

class SplineEditTest : public SplineOpsTest {};

TEST_F(SplineEditTest, ReversalTurnsEverySegmentAndCarriesItsTangents) {
  SplineObject* spline = MakeSegmented(Numbered(7), {{3, FALSE}, {4, TRUE}});
  NumberTangents(spline);
  // Segment {3} turns 0,1,2 into 2,1,0 and segment {4} turns 3..6 into 6..3; the answer 1 reports
  // a reversal.
  EXPECT_EQ(reverse_spline_gebastel(spline, 0, caller_key_mix, REVERSE_MODE), 1);
  EXPECT_EQ(Order(spline), (std::vector<LONG>{2, 1, 0, 6, 5, 4, 3}));
  // The tangent pair of old point 6, now at index 3, swapped left for right.
  EXPECT_EQ(spline->GetTangentR()[3].vl, LVector(6, 0, 2));
  EXPECT_EQ(spline->GetTangentR()[3].vr, LVector(-6, 0, 1));
  // The middle point of the odd segment keeps its place with its pair swapped.
  EXPECT_EQ(spline->GetTangentR()[1].vl, LVector(1, 0, 2));
  // Segment records keep their counts and closed flags.
  EXPECT_EQ(SegmentsOf(spline), (std::vector<Segment>{{3, FALSE}, {4, TRUE}}));
  SplineObject::Free(spline);
}

// One reverse call: caller key, flag, mode, the expected answer and whether the order must come
// out reversed.
struct KeyCase {
  const char* name;
  LONG key;
  LONG flag;
  LONG mode;
  LONG answer;
  bool reversed;
};

class SplineReverseKeyTest : public SplineEditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SplineReverseKeyTest, OnlyAcceptedKeysWithModeAndFlagReverse) {
  const KeyCase& tc = GetParam();
  SplineObject* spline = MakeSpline(Numbered(4));
  EXPECT_EQ(reverse_spline_gebastel(spline, tc.flag, tc.key, tc.mode), tc.answer);
  EXPECT_EQ(Order(spline), tc.reversed ? (std::vector<LONG>{3, 2, 1, 0}) : (std::vector<LONG>{0, 1, 2, 3}));
  SplineObject::Free(spline);
}

// The four accepted keys reverse; the closing key is refused with 0; a set flag or another mode
// answers 1 but leaves the order.
INSTANTIATE_TEST_SUITE_P(
    Keys, SplineReverseKeyTest,
    ::testing::Values(KeyCase{"Mixing", caller_key_mix, 0, REVERSE_MODE, 1, true},
                      KeyCase{"GrowthMorph", caller_key_gromo_reverse, 0, REVERSE_MODE, 1, true},
                      KeyCase{"SpareKey", caller_key_reverse_spare, 0, REVERSE_MODE, 1, true},
                      KeyCase{"Chaining", caller_key_chain_reverse, 0, REVERSE_MODE, 1, true},
                      KeyCase{"ClosingKeyIsNoReversalKey", caller_key_grid_close_first, 0, REVERSE_MODE, 0, false},
                      KeyCase{"FlagSet", caller_key_mix, 1, REVERSE_MODE, 1, false},
                      KeyCase{"OtherMode", caller_key_mix, 0, 512, 1, false}),
    ParamName());

TEST_F(SplineEditTest, HandleReversalKeepsTheBezierShapeAndTwiceIsTheIdentity) {
  SplineObject* spline = MakeSpline({{0, 0, 0}, {4, 3, 0}, {9, -2, 1}}, SPLINETYPE_BEZIER);
  spline->GetTangentW()[0] = {{0, 0, 0}, {1, 2, 0}};
  spline->GetTangentW()[1] = {{-1, -1, 0}, {2, 0, 3}};
  spline->GetTangentW()[2] = {{0, 2, -1}, {0, 0, 0}};
  const std::vector<LVector> before = PointsOf(spline);
  std::vector<LVector> curve;
  // Twenty-one samples of the original curve, t from 0 to 1.
  for (int k = 0; k <= 20; ++k) curve.push_back(spline->GetSplinePoint(k / 20.0));
  TSplineObjectHandler h;
  h.set_spline(spline, 0, 0);
  h.set_owner(owner_level_pool, 0, 0);
  // The length before reversal, which must survive it.
  const Real length = h.GetLength();

  // Reversing through the handle turns points and tangent pairs, so sample k of the old curve
  // equals t = 1 - k/20 on the new one.
  ASSERT_TRUE(TSplineObjectHandler_revert_pointsorder(h, 0));
  for (int k = 0; k <= 20; ++k) {
    const LVector p = spline->GetSplinePoint(1.0 - k / 20.0);
    EXPECT_NEAR((p - curve[k]).GetLength(), 0.0, 1e-9) << "sample " << k;
  }
  EXPECT_EQ(spline->GetTangentR()[1].vl, LVector(2, 0, 3)) << "the middle pair swapped";
  EXPECT_NEAR(h.GetLength(), length, 1e-9);
  // Evaluated at 0 through the length data, the new start must be the old last point, x = 9.
  EXPECT_NEAR(h.InfoEvalSplinePointUTN(0.0, 1).x, 9.0, 1e-9) << "length data follows the new order";

  // A second reversal restores points and tangents exactly.
  ASSERT_TRUE(TSplineObjectHandler_revert_pointsorder(h, 0));
  EXPECT_EQ(PointsOf(spline), before);
  EXPECT_EQ(spline->GetTangentR()[0].vr, LVector(1, 2, 0));
  // A second argument of 1 is refused, as is a handle with no spline.
  EXPECT_FALSE(TSplineObjectHandler_revert_pointsorder(h, 1));
  TSplineObjectHandler unbound;
  EXPECT_FALSE(TSplineObjectHandler_revert_pointsorder(unbound, 0));
}

TEST_F(SplineEditTest, RecordsClaimingMorePointsThanExistAreLeftAlone) {
  SplineObject* spline = MakeSegmented(Numbered(5), {{3, FALSE}, {2, FALSE}});
  spline->GetSegmentW()[1].cnt = 40;  // claims far beyond the point array
  // With the broken record, reversal answers 0, handle reversal false, closing 1 and deletion
  // false, and the points stay in order.
  EXPECT_EQ(reverse_spline_gebastel(spline, 0, caller_key_mix, REVERSE_MODE), 0);
  TSplineObjectHandler h;
  h.set_spline(spline, 0, 0);
  EXPECT_FALSE(TSplineObjectHandler_revert_pointsorder(h, 0));
  EXPECT_EQ(adjust_closed_splines_first_versus_last_point_problem(spline, caller_key_mix, nullptr), 1);
  EXPECT_FALSE(delete_segment(spline, DELETE_SEGMENT_LAST, 0));
  // A negative count is refused as well.
  spline->GetSegmentW()[1].cnt = -1;
  EXPECT_EQ(reverse_spline_gebastel(spline, 0, caller_key_mix, REVERSE_MODE), 0);
  EXPECT_EQ(Order(spline), (std::vector<LONG>{0, 1, 2, 3, 4}));
  // At the pool level the spline goes with h when the test ends.
  h.set_owner(owner_level_pool, 0, 0);
}

// Segment 0 open and ending on its first point again; segment 1 without a
// repeat; segment 2 of a single point.
SplineObject* RepeatingSpline() {
  std::vector<LVector> p = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0.01, 0, 0},  // within half of 0.0025 x the 50-unit span
                            {20, 0, 0}, {30, 0, 0}, {40, 10, 0},
                            {50, 50, 0}};
  SplineObject* spline = MakeSegmented(p, {{4, FALSE}, {3, FALSE}, {1, FALSE}});
  // Tangents numbered so dropped and moved points can be told apart.
  NumberTangents(spline);
  return spline;
}

TEST_F(SplineEditTest, ClosingDropsRepeatedLastPointsWithTheirTangents) {
  SplineObject* spline = RepeatingSpline();
  // The answer 2 reports that a point was dropped: segment 0 loses its repeat (4 to 3 points),
  // every segment is closed, and 8 points become 7.
  EXPECT_EQ(adjust_closed_splines_first_versus_last_point_problem(spline, caller_key_grid_close_second, nullptr), 2);
  EXPECT_EQ(SegmentsOf(spline), (std::vector<Segment>{{3, TRUE}, {3, TRUE}, {1, TRUE}}));
  EXPECT_TRUE(spline->IsClosed());
  ASSERT_EQ(spline->GetPointCount(), 7);
  // Old point 4, (20,0,0), moves up to index 3.
  EXPECT_EQ(spline->GetPointR()[3], LVector(20, 0, 0));
  // Every later point still has its own tangents.
  EXPECT_EQ(spline->GetTangentR()[3].vr, LVector(4, 0, 2));
  EXPECT_EQ(spline->GetTangentR()[6].vr, LVector(7, 0, 2));

  // Nothing repeats any more: closed again, answer 1.
  EXPECT_EQ(adjust_closed_splines_first_versus_last_point_problem(spline, caller_key_grid_close_second, nullptr), 1);
  EXPECT_EQ(spline->GetPointCount(), 7);
  SplineObject::Free(spline);
}

TEST_F(SplineEditTest, ClosingAPlainSplineDropsItsRepeatedEnd) {
  SplineObject* spline = MakeSpline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}});
  // The repeated (0,0,0) at the end goes, leaving 3 points and no segment records.
  EXPECT_EQ(adjust_closed_splines_first_versus_last_point_problem(spline, caller_key_gromo_close_first, nullptr), 2);
  EXPECT_EQ(spline->GetPointCount(), 3);
  EXPECT_EQ(spline->GetSegmentCount(), 0);
  EXPECT_TRUE(spline->IsClosed());
  SplineObject::Free(spline);
  SplineObject* single = MakeSpline({{1, 1, 1}});
  // A single point has nothing to drop: answer 1, still closed.
  EXPECT_EQ(adjust_closed_splines_first_versus_last_point_problem(single, caller_key_gromo_close_first, nullptr), 1);
  EXPECT_EQ(single->GetPointCount(), 1);
  EXPECT_TRUE(single->IsClosed());
  SplineObject::Free(single);
}

TEST_F(SplineEditTest, ClosingStepsRefuseWhatTheyCannotServe) {
  SplineObject* spline = RepeatingSpline();
  Hclose_spline_parms rec;
  // Refused in turn: the chain key, mode 300, flag 0 with FIND_REPEATS, and COMPACT before any
  // FIND_REPEATS filled rec.
  EXPECT_FALSE(close_spline_gebastel(spline, 1, caller_key_chain_reverse, CLOSE_MODE_CLOSE, nullptr));
  EXPECT_FALSE(close_spline_gebastel(spline, 1, caller_key_mix, 300, &rec));
  EXPECT_FALSE(close_spline_gebastel(spline, 0, caller_key_mix, CLOSE_MODE_FIND_REPEATS, &rec));
  EXPECT_FALSE(close_spline_gebastel(spline, 1, caller_key_mix, CLOSE_MODE_COMPACT, &rec)) << "record not filled";
  // No memory for the keep flags, then none for the per-segment changes.
  for (int failing : {1, 2}) {
    hostctl::FailAllocationNumber(failing);
    EXPECT_FALSE(close_spline_gebastel(spline, 1, caller_key_mix, CLOSE_MODE_FIND_REPEATS, &rec));
    // Whichever allocation fails, neither buffer is left in rec.
    EXPECT_EQ(rec.keep_flags, nullptr);
    EXPECT_EQ(rec.segment_change, nullptr);
  }
  // The refused calls left all 8 points and segment 0's record as built.
  EXPECT_EQ(spline->GetPointCount(), 8);
  EXPECT_EQ(SegmentsOf(spline)[0], (Segment{4, FALSE}));
  // Closing alone, without a record, sets segment 2 closed.
  EXPECT_TRUE(close_spline_gebastel(spline, 1, caller_key_gromo_close_second, CLOSE_MODE_CLOSE, nullptr));
  EXPECT_EQ(SegmentsOf(spline)[2], (Segment{1, TRUE}));
  SplineObject::Free(spline);
}

TEST_F(SplineEditTest, DeletingASegmentKeepsTheRestWhole) {
  SplineObject* spline = MakeSegmented(Numbered(12), {{3, FALSE}, {4, TRUE}, {5, FALSE}});
  NumberTangents(spline);
  // Dropping the last segment {5} leaves points 0 to 6 in their records.
  EXPECT_TRUE(delete_segment(spline, DELETE_SEGMENT_LAST, 0));
  EXPECT_EQ(SegmentsOf(spline), (std::vector<Segment>{{3, FALSE}, {4, TRUE}}));
  EXPECT_EQ(Order(spline), (std::vector<LONG>{0, 1, 2, 3, 4, 5, 6}));
  // Dropping the first segment shifts old points 3 to 6 to the front.
  EXPECT_TRUE(delete_segment(spline, DELETE_SEGMENT_FIRST, 7));
  EXPECT_EQ(SegmentsOf(spline), (std::vector<Segment>{{4, TRUE}}));
  EXPECT_EQ(Order(spline), (std::vector<LONG>{3, 4, 5, 6}));
  EXPECT_EQ(spline->GetTangentR()[0].vr, LVector(3, 0, 2)) << "tangents moved with their points";
  SplineObject::Free(spline);

  spline = MakeSegmented(Numbered(9), {{2, FALSE}, {3, FALSE}, {4, FALSE}});
  // Index 1 on records {2}, {3}, {4} removes points 2 to 4.
  EXPECT_TRUE(delete_segment(spline, DELETE_SEGMENT_INDEX, 1));
  EXPECT_EQ(Order(spline), (std::vector<LONG>{0, 1, 5, 6, 7, 8}));
  EXPECT_FALSE(delete_segment(spline, DELETE_SEGMENT_INDEX, 2)) << "no segment 2 any more";
  // A negative index and mode 3 are refused, and the points stay at 6.
  EXPECT_FALSE(delete_segment(spline, DELETE_SEGMENT_INDEX, -1));
  EXPECT_FALSE(delete_segment(spline, 3, 0));
  EXPECT_EQ(spline->GetPointCount(), 6);
  SplineObject::Free(spline);

  SplineObject* plain = MakeSpline(Numbered(3));
  // A spline without segment records has none to delete, and a null spline is refused.
  EXPECT_FALSE(delete_segment(plain, DELETE_SEGMENT_LAST, 0));
  EXPECT_FALSE(delete_segment(nullptr, DELETE_SEGMENT_LAST, 0));
  SplineObject_setclosed(plain, TRUE);
  EXPECT_TRUE(plain->IsClosed());
  // A null spline is accepted and nothing happens.
  SplineObject_setclosed(nullptr, TRUE);
  SplineObject::Free(plain);
}

}  // namespace
