// The bend object's output: the straight line, the cut, the bent line of the
// accepted bender tags, the collection across evaluations, and the answers
// when memory runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/spline.h"
#include "unit/object/generators/bend/bend_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"

namespace {

using bend_test::Bender;
using bend_test::BendFixture;
using bend_test::ExpectNear;
using bend_test::kPi;

class BendContourTest : public BendFixture {
 protected:
  hostctl::SplineGuard spline_failures_;
};

// The single bender of the reference values: an arc of a quarter turn and
// radius 100 after the middle of the line.
const Bender kQuarterTurnAfterMiddle{.u = 0.5, .r2 = 100, .a2 = kPi / 2};

TEST_F(BendContourTest, WithoutBendersTheLineRunsAlongXInThirtyThreePoints) {
  AddBender({.u = 0.5, .r2 = 100, .a2 = 1.0, .on = false});  // switched off
  AddBender({.u = 0.5, .r1 = 100, .r2 = 100});                // no angle
  SplineObject* s = Contour();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInterpolationType(), SPLINETYPE_LINEAR);
  const std::vector<LVector> points = spline_test::PointsOf(s);
  ASSERT_EQ(points.size(), 33u);
  for (std::size_t k = 0; k < points.size(); ++k) EXPECT_EQ(points[k], LVector(31.25 * k, 0, 0)) << k;
  SplineObject::Free(s);
  EXPECT_EQ(bend().collection.capacity, 0);  // no accepted tag: no collection
}

TEST_F(BendContourTest, EndBeforeStartRunsTowardsMinusX) {
  bc().SetReal(BEND_RANGE_START, 100);
  bc().SetReal(BEND_RANGE_END, -220);
  const std::vector<LVector> points = ContourPoints();
  ASSERT_EQ(points.size(), 33u);
  EXPECT_EQ(points[0], LVector(100, 0, 0));
  EXPECT_EQ(points[1], LVector(90, 0, 0));
  EXPECT_EQ(points[32], LVector(-220, 0, 0));
}

TEST_F(BendContourTest, CutGivesAHundredPointsOverTheSubRange) {
  bc().SetReal(BEND_CUT_START, 0.25);
  bc().SetReal(BEND_CUT_END, 0.75);
  const std::vector<LVector> points = ContourPoints();
  ASSERT_EQ(points.size(), 100u);
  for (std::size_t k = 0; k < points.size(); ++k) ExpectNear(points[k], LVector(250 + 500.0 * k / 99, 0, 0), 1e-6);
}

TEST_F(BendContourTest, OneBenderTurnsTheLineTowardsPlusY) {
  AddBender(kQuarterTurnAfterMiddle);
  const std::vector<LVector> points = ContourPoints();
  ASSERT_EQ(points.size(), 33u);
  for (int k = 0; k <= 16; ++k) ExpectNear(points[static_cast<std::size_t>(k)], LVector(31.25 * k, 0, 0), 1e-9);
  ExpectNear(points[16], LVector(500, 0, 0));
  ExpectNear(points[17], LVector(529.736, 9.607, 0));
  ExpectNear(points[32], LVector(583.686, 457.736, 0));
}

TEST_F(BendContourTest, TwistOfAQuarterTurnsTowardsPlusZ) {
  Bender twisted = kQuarterTurnAfterMiddle;
  twisted.alpha = kPi / 2;
  AddBender(twisted);
  const std::vector<LVector> points = ContourPoints();
  ExpectNear(points[32], LVector(583.686, 0, 457.736));
}

TEST_F(BendContourTest, TagOrderDoesNotChangeThePoints) {
  const Bender a{.u = 0.3, .r1 = 40, .a1 = 0.3, .r2 = 60, .a2 = -0.5, .alpha = 0.4};
  const Bender b{.u = 0.7, .r1 = 0, .a1 = 0.2, .r2 = 80, .a2 = 0.6, .alpha = -1.1};
  AddBender(a);
  AddBender(b);
  const std::vector<LVector> forward = ContourPoints();
  BaseObject* other = BaseObject::Alloc(ObjectBend_EXPeriment::plugin_id);
  AddBender(other, b);
  AddBender(other, a);
  SplineObject* s = NodeOf(other).GetContour(other, nullptr, 0.0, nullptr);
  const std::vector<LVector> backward = spline_test::PointsOf(s);
  SplineObject::Free(s);
  BaseObject::Free(other);
  ASSERT_EQ(forward.size(), backward.size());
  for (std::size_t k = 0; k < forward.size(); ++k) ExpectNear(forward[k], backward[k], 1e-9);
  EXPECT_NE(forward[32], LVector(1000, 0, 0));
}

// A bender before the line's start has no zone there: the line stays
// straight, and it stays so when the unchanged scene is evaluated again.
TEST_F(BendContourTest, BenderBeforeTheStartKeepsNoStateFromTheLastEvaluation) {
  AddBender({.u = -0.1, .r1 = 100, .a1 = 0.5, .r2 = 100, .a2 = 0.3});
  const std::vector<LVector> first = ContourPoints();
  const std::vector<LVector> second = ContourPoints();
  ASSERT_EQ(first.size(), 33u);
  for (std::size_t k = 0; k < 32; ++k) EXPECT_EQ(first[k], LVector(31.25 * k, 0, 0)) << k;
  EXPECT_EQ(first, second);
}

TEST_F(BendContourTest, CollectionIsKeptUpTo128TagsAndMadeAgainAbove) {
  AddBender(kQuarterTurnAfterMiddle);
  SplineObject* first = Contour();
  SplineObject::Free(first);
  EXPECT_EQ(bend().collection.capacity, 128);
  const Tbend_infoA* kept = bend().collection.benders;
  SplineObject* again = Contour();
  SplineObject::Free(again);
  EXPECT_EQ(bend().collection.benders, kept);

  for (int k = 1; k < 129; ++k) AddBender({.u = k / 129.0, .r1 = 1, .a1 = 0.001, .r2 = 1, .a2 = 0.001});
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<LVector> points = ContourPoints();
    ASSERT_EQ(points.size(), 33u);
    for (const LVector& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(bend().collection.capacity, 129);
  }
  EXPECT_EQ(bend().collection.order[128].benders, bend().collection.benders);
}

TEST_F(BendContourTest, FreeReleasesTheCollection) {
  AddBender(kQuarterTurnAfterMiddle);
  SplineObject* s = Contour();
  SplineObject::Free(s);
  ASSERT_GT(bend().collection.capacity, 0);
  bend().Free(op_);
  EXPECT_EQ(bend().collection.capacity, 0);
  EXPECT_EQ(bend().collection.benders, nullptr);
  EXPECT_EQ(bend().collection.draw_records, nullptr);
}

// The cut spline is made before the line is handed to the pool: when it
// cannot be made, the uncut line comes back whole.
TEST_F(BendContourTest, CutWithoutMemoryAnswersTheUncutLine) {
  AddBender(kQuarterTurnAfterMiddle);
  bc().SetReal(BEND_CUT_START, 0.25);
  bc().SetReal(BEND_CUT_END, 0.75);
  const spline_test::PoolBalance balance;
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 2);
  SplineObject* s = Contour();
  ASSERT_NE(s, nullptr);
  const std::vector<LVector> points = spline_test::PointsOf(s);
  ASSERT_EQ(points.size(), 33u);
  ExpectNear(points[32], LVector(583.686, 457.736, 0));
  SplineObject::Free(s);
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

// Every allocation of an evaluation with a cut, of each kind, failing in
// turn up to the first run past the evaluation's last one, which meets no
// failure and gives the whole spline: the answer is null, the whole spline
// or, when the cut finds no memory, the whole line uncut, each point for
// point what the failure-free evaluation gives (a line left unbent has the
// same number of points), and nothing is left behind (the leak check of the
// test program and the pool balance).
TEST_F(BendContourTest, EachFailingAllocationAnswersNullOrAWholeSpline) {
  for (int k = 0; k < 3; ++k) AddBender({.u = 0.2 + 0.3 * k, .r1 = 30, .a1 = 0.4, .r2 = 50, .a2 = -0.3});
  Select(op_->GetFirstTag());
  bc().SetReal(BEND_CUT_START, 0.1);
  bc().SetReal(BEND_CUT_END, 0.9);
  const spline_test::PoolBalance balance;
  // The points of the contour of `op`; none for no spline.
  auto points_of = [](BaseObject* op) -> std::optional<std::vector<LVector>> {
    SplineObject* s = NodeOf(op).GetContour(op, nullptr, 0.0, nullptr);
    std::optional<std::vector<LVector>> points;
    if (s) points = spline_test::PointsOf(s);
    SplineObject::Free(s);
    return points;
  };
  BaseObject* copy = op_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  const std::optional<std::vector<LVector>> whole = points_of(copy);
  BaseObject::Free(copy);
  ASSERT_TRUE(whole.has_value());
  ASSERT_EQ(whole->size(), 100u);
  copy = op_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  copy->GetDataInstance()->SetReal(BEND_CUT_START, 0.0);
  copy->GetDataInstance()->SetReal(BEND_CUT_END, 1.0);
  const std::optional<std::vector<LVector>> uncut = points_of(copy);
  BaseObject::Free(copy);
  ASSERT_TRUE(uncut.has_value());
  ASSERT_EQ(uncut->size(), 33u);
  for (failure_test::Failing kind :
       {failure_test::Failing::kTable, failure_test::Failing::kScene, failure_test::Failing::kSplineAlloc}) {
    SCOPED_TRACE(failure_test::FailingName(kind));
    BaseObject* counted = op_->GetClone(COPYFLAGS_0, nullptr);
    ASSERT_NE(counted, nullptr);
    const std::int64_t calls = failure_test::CallsOf(kind, [&] { points_of(counted); });
    BaseObject::Free(counted);
    ASSERT_GT(calls, 0);
    for (std::int64_t n = 1; n <= calls + 1; ++n) {
      SCOPED_TRACE("failing " + std::to_string(n));
      BaseObject* op = op_->GetClone(COPYFLAGS_0, nullptr);
      ASSERT_NE(op, nullptr);
      failure_test::Arm(kind, n);
      const std::optional<std::vector<LVector>> points = points_of(op);
      failure_test::Disarm();
      BaseObject::Free(op);
      if (n > calls) {
        EXPECT_EQ(points, whole) << "the run that meets no failure";
      } else {
        EXPECT_TRUE(!points || points == whole || points == uncut)
            << (points ? points->size() : 0) << " points, not those of the whole spline";
      }
    }
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

TEST_F(BendContourTest, CollectionWithoutMemoryAnswersNoSpline) {
  AddBender(kQuarterTurnAfterMiddle);
  hostctl::FailAllocationsAbove(64);
  SplineObject* s = Contour();
  hostctl::ClearAllocationFailures();
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(bend().collection.capacity, 0);
  SplineObject::Free(s);
}

TEST_F(BendContourTest, StoredSplineMarkerHandsTheStoredSplineBackOnce) {
  auto* data = static_cast<ObjectBend_EXPeriment*>(ObjectBend_EXPeriment::AllocGenSpli2());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->marker, bend_marker_stored_spline);
  SplineObject* stored = spline_test::MakeSpline({LVector(1, 2, 3)});
  data->stored_spline = stored;
  EXPECT_EQ(data->GetContour(op_, nullptr, 0.0, nullptr), stored);
  EXPECT_EQ(data->GetContour(op_, nullptr, 0.0, nullptr), nullptr);
  BaseData::Destructor(data);
  SplineObject::Free(stored);
}

TEST_F(BendContourTest, OutputCarriesTheObjectsTagsButNoBenders) {
  AddBender(kQuarterTurnAfterMiddle);
  op_->MakeTag(HOST_TAG_TEXTURE);
  BaseObject* out = bend().GetVirtualObjects(op_, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetType(), HOST_OBJECT_SPLINE);
  EXPECT_EQ(static_cast<SplineObject*>(out)->GetPointCount(), 33);
  EXPECT_NE(out->GetTag(HOST_TAG_TEXTURE), nullptr);
  EXPECT_EQ(out->GetTag(ObjectBend_EXPerimentBenderTag::plugin_id), nullptr);
  BaseObject::Free(out);

  op_->SetDeformMode(FALSE);
  out = bend().GetVirtualObjects(op_, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(static_cast<SplineObject*>(out)->GetPointCount(), 0);
  BaseObject::Free(out);
}

TEST_F(BendContourTest, SpareKeysMakeLinearSplines) {
  SplineObject* s = ObjectBend_EXPeriment::ObjectBend_EXPeriment_create_spliobj(
      7, 0, ObjectBend_EXPeriment::create_spliobj_key_a, 256);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetPointCount(), 7);
  SplineObject::Free(s);
  EXPECT_EQ(ObjectBend_EXPeriment::ObjectBend_EXPeriment_create_spliobj(7, 0, 5, 256), nullptr);
  EXPECT_EQ(ObjectBend_EXPeriment::ObjectBend_EXPeriment_create_spliobj(
                7, 0, ObjectBend_EXPeriment::create_spliobj_key_b, 0),
            nullptr);
  EXPECT_EQ(ObjectBend_EXPeriment::get_size_of_Tbend_infoA(), static_cast<LONG>(sizeof(Tbend_infoA)));
}

}  // namespace
