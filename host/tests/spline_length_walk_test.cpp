// The walk along a segment by arc length answers bit for bit what the
// per-point queries answer (UniformToNatural, then GetSplinePoint there), in
// rising order, falling order and any other, on every kind of segment, one
// point at a time or a run of points per call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/spline.h"
#include "hostsdk/hostsdk.h"
#include "support/param_name.h"

namespace {

struct WalkCase {
  std::string name;
  std::vector<LVector> points;
  SPLINETYPE type;
  bool closed;
  std::vector<Segment> segments;  // empty: one run of all points
  LONG segment;                   // the segment walked
  bool default_tangents;          // SetDefaultCoeff before measuring
  bool own_points;                // measure and walk a moved copy of the points
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

std::vector<LVector> Winding(int n) {
  std::vector<LVector> p;
  for (int i = 0; i < n; ++i) p.emplace_back(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3));
  return p;
}

// Intervals a thousand times apart in length, and repeated points.
std::vector<LVector> Uneven() {
  return {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {1001, 1, 0}, {1001, 2, 0}, {3000, 2, 5}, {3000, 2, 5}};
}

// Fraction sequences: rising by whole steps as resampling makes them (fine
// and coarse against the table), falling, and jumping about with values
// outside 0..1 and NaN.
std::vector<std::vector<Real>> FractionWalks() {
  std::vector<std::vector<Real>> walks;
  for (int steps : {1, 3, 999, 20000}) {
    std::vector<Real> rising;
    for (int k = 0; k <= steps; ++k) rising.push_back(static_cast<Real>(k) / steps);
    walks.push_back(rising);
    walks.emplace_back(rising.rbegin(), rising.rend());
  }
  std::vector<Real> jumping = {0.5, -1.0, 0.25, std::nan(""), 0.75, 2.0, 0.1, 1.0, 0.0, 1.0 - 1e-16};
  for (int k = 0; k < 3000; ++k) jumping.push_back(std::fmod(k * 0.6180339887498949, 1.0));
  walks.push_back(jumping);
  return walks;
}

// A spline and its length data, both freed after the test.
class WalkFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    SplineLengthData::Free(lengths_);
    SplineObject::Free(spline_);
  }

  hostctl::SceneGuard scene_guard_;
  hostctl::SplineGuard spline_guard_;
  SplineObject* spline_ = nullptr;
  SplineLengthData* lengths_ = nullptr;
};

class SplineLengthWalkTest : public WalkFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(SplineLengthWalkTest, AnswersExactlyWhatThePerPointQueriesAnswer) {
  const WalkCase& tc = GetParam();
  spline_ = SplineObject::Alloc(static_cast<LONG>(tc.points.size()), tc.type);
  ASSERT_NE(spline_, nullptr);
  std::copy(tc.points.begin(), tc.points.end(), spline_->GetPointW());
  spline_->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, tc.closed);
  if (!tc.segments.empty()) {
    ASSERT_EQ(spline_->ResizeObject(spline_->GetPointCount(), static_cast<LONG>(tc.segments.size())), TRUE);
    std::copy(tc.segments.begin(), tc.segments.end(), spline_->GetSegmentW());
  }
  if (tc.default_tangents) {
    ASSERT_EQ(spline_->SetDefaultCoeff(), TRUE);
  }
  std::vector<LVector> moved = tc.points;
  for (LVector& p : moved) p = p * 2 + LVector(1, -3, 7);
  const LVector* points = tc.own_points ? moved.data() : nullptr;
  lengths_ = SplineLengthData::Alloc();
  ASSERT_NE(lengths_, nullptr);
  ASSERT_EQ(lengths_->Init(spline_, tc.segment, points), TRUE);

  const std::vector<std::vector<Real>> walks = FractionWalks();
  for (std::size_t w = 0; w < walks.size(); ++w) {
    SplineLengthWalk walk;
    ASSERT_EQ(walk.Init(spline_, lengths_, tc.segment, points), TRUE);
    // The same fractions handed to a second walk in runs of several sizes.
    SplineLengthWalk runs;
    ASSERT_EQ(runs.Init(spline_, lengths_, tc.segment, points), TRUE);
    std::vector<LVector> run_points(walks[w].size());
    const std::size_t run_sizes[] = {1, 5, 64, 300};
    for (std::size_t first = 0, r = 0; first < walks[w].size(); ++r) {
      const std::size_t count = std::min(run_sizes[r % std::size(run_sizes)], walks[w].size() - first);
      runs.PointsAt(walks[w].data() + first, run_points.data() + first, static_cast<LONG>(count));
      first += count;
    }
    for (std::size_t k = 0; k < walks[w].size(); ++k) {
      const Real t = walks[w][k];
      const Real natural = lengths_->UniformToNatural(t);
      const LVector expected = spline_->GetSplinePoint(natural, tc.segment, points);
      ASSERT_EQ(walk.NaturalAt(t), natural) << "walk " << w << ", t = " << t;
      for (const LVector& point : {walk.PointAt(t), run_points[k]}) {
        ASSERT_EQ(point.x, expected.x) << "walk " << w << ", t = " << t;
        ASSERT_EQ(point.y, expected.y) << "walk " << w << ", t = " << t;
        ASSERT_EQ(point.z, expected.z) << "walk " << w << ", t = " << t;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SplineLengthWalkTest,
    ::testing::Values(
        WalkCase{"TwoPointsLinear", {{0, 0, 0}, {2, 1, 0}}, SPLINETYPE_LINEAR, false, {}, 0, false, false},
        WalkCase{"WindingLinear", Winding(300), SPLINETYPE_LINEAR, false, {}, 0, false, false},
        WalkCase{"WindingCubic", Winding(1000), SPLINETYPE_CUBIC, false, {}, 0, false, false},
        WalkCase{"WindingClosedCubic", Winding(200), SPLINETYPE_CUBIC, true, {}, 0, false, false},
        WalkCase{"WindingAkima", Winding(50), SPLINETYPE_AKIMA, false, {}, 0, false, false},
        WalkCase{"WindingClosedBSpline", Winding(40), SPLINETYPE_BSPLINE, true, {}, 0, false, false},
        WalkCase{"WindingBezierWithTangents", Winding(60), SPLINETYPE_BEZIER, false, {}, 0, true, false},
        WalkCase{"WindingBezierWithoutTangents", Winding(60), SPLINETYPE_BEZIER, false, {}, 0, false, false},
        WalkCase{"UnevenLinear", Uneven(), SPLINETYPE_LINEAR, false, {}, 0, false, false},
        WalkCase{"UnevenClosedCubic", Uneven(), SPLINETYPE_CUBIC, true, {}, 0, false, false},
        WalkCase{"SecondSegmentClosed", Winding(30), SPLINETYPE_CUBIC, false, {{10, FALSE}, {20, TRUE}}, 1, false,
                 false},
        WalkCase{"OwnPoints", Winding(100), SPLINETYPE_CUBIC, false, {}, 0, false, true}),
    ParamName());

// A straight spline of two unequal intervals and unmeasured length data.
class SplineLengthWalkEdgeTest : public WalkFixture {
 protected:
  void SetUp() override {
    spline_ = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
    ASSERT_NE(spline_, nullptr);
    LVector* p = spline_->GetPointW();
    p[0] = LVector(0, 0, 0);
    p[1] = LVector(10, 0, 0);
    p[2] = LVector(100, 0, 0);
    lengths_ = SplineLengthData::Alloc();
    ASSERT_NE(lengths_, nullptr);
  }
};

TEST_F(SplineLengthWalkEdgeTest, WithoutSplineOrLengthDataTheWalkAnswersTheClampedFractionAndZero) {
  SplineLengthWalk walk;
  EXPECT_EQ(walk.Init(nullptr, lengths_), FALSE);
  EXPECT_EQ(walk.NaturalAt(1.5), 1.0);
  EXPECT_EQ(walk.PointAt(0.5), LVector());
  EXPECT_EQ(walk.Init(spline_, nullptr), FALSE);
  EXPECT_EQ(walk.NaturalAt(-2.0), 0.0);
  EXPECT_EQ(walk.PointAt(0.5), LVector());
  SplineLengthWalk unstarted;
  EXPECT_EQ(unstarted.PointAt(0.5), LVector());
}

TEST_F(SplineLengthWalkEdgeTest, UnmeasuredDataAndMissingSegmentsAnswerAsThePerPointQueries) {
  SplineLengthWalk walk;
  ASSERT_EQ(walk.Init(spline_, lengths_), TRUE);
  for (Real t : {0.0, 0.3, 0.9, 1.0}) {
    EXPECT_EQ(walk.NaturalAt(t), t);
    EXPECT_EQ(walk.PointAt(t), spline_->GetSplinePoint(t)) << "t = " << t;
  }
  ASSERT_EQ(lengths_->Init(spline_), TRUE);
  ASSERT_EQ(walk.Init(spline_, lengths_, 3), TRUE);
  EXPECT_EQ(walk.NaturalAt(0.5), lengths_->UniformToNatural(0.5));
  EXPECT_EQ(walk.PointAt(0.5), LVector());
}

}  // namespace
