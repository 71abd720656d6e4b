// What bounds one evaluation: the handle slots of many children, the number
// of pieces, and nothing left behind.
#include <cstdint>
#include <string>
#include <vector>

#include <utility>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "my_standards/core/susi0_limits.h"
#include "support/case_print.h"
#include "unit/object/generators/concat/concat_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"

using namespace concat_test;

namespace {

using ConcatLimits = ConcatFixture;
using param_print::PrintTo;
using spline_test::SegmentsOf;

// Generator children are bound like spline children; each of these yields a
// spline without points (its third child is no spline), so every pairing
// after it fails and only the binding of the children is left to do.
TEST_F(ConcatLimits, TwoSplinesAndTwentyGeneratorChildrenAreAllBound) {
  AddLine(LVector(0, 0, 0), LVector(100, 0, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  constexpr int kGenerators = 20;
  for (int i = 0; i < kGenerators; ++i) {
    BaseObject* nested = BaseObject::Alloc(kGenerator);
    ASSERT_NE(nested, nullptr);
    nested->InsertUnderLast(op_);
    AddSpline({LVector(0, 0, 0), LVector(10, 0, 0)}, {}, LMatrix(), nested);
    AddSpline({LVector(0, 0, 0), LVector(0, 10, 0)}, {}, LMatrix(), nested);
    AddNull(nested);
  }
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
  EXPECT_EQ(hostctl::DependenceList(*op_).size(), 2U + kGenerators);
}

// Every child after the second at least doubles the pieces; the child stage
// stops where the next pairing would pass the cap.
TEST_F(ConcatLimits, ThirtyChildrenStopAtThePieceCap) {
  for (int i = 0; i < 30; ++i) AddLine(LVector(0, 0, 0), LVector(0, 10, 0));
  settings().SetLong(concat_point_count, 1);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetSegmentCount(), concat_piece_maximum);
}

// Pieces the generator gives up on are reported to the host as the limit
// passed, naming the generator, whatever the build answers: as a count of
// points past one spline's, or as a store of pieces past the largest block.
// The children are rungs of two points each; a child of 147 segments paired
// with another makes 147 x 148 pieces.
struct PassedLimitCase {
  const char* name;
  std::vector<LONG> child_segments;
  LONG points_per_piece;
  const char* limit;
};

class ConcatPassedLimit : public ConcatFixture, public ::testing::WithParamInterface<PassedLimitCase> {
 protected:
  void AddRungs(LONG segments) {
    std::vector<LVector> points;
    std::vector<Segment> records;
    for (LONG s = 0; s < segments; ++s) {
      points.push_back(LVector(0, 0, 10.0 * s));
      points.push_back(LVector(0, 20, 10.0 * s));
      records.push_back(Segment{2, FALSE});
    }
    ASSERT_NE(AddSpline(points, records), nullptr);
  }
};

TEST_P(ConcatPassedLimit, IsReportedNamingTheGeneratorAndTheLimit) {
  const PassedLimitCase& c = GetParam();
  for (LONG segments : c.child_segments) AddRungs(segments);
  settings().SetLong(concat_point_count, c.points_per_piece);
  scene_->doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  const hostctl::EvaluationOutcome outcome = hostctl::LastEvaluationOutcome();
  ASSERT_EQ(outcome.limits.size(), 1U);
  EXPECT_EQ(outcome.limits[0].generator, "G");
  EXPECT_EQ(outcome.limits[0].limit, c.limit);
  EXPECT_FALSE(outcome.memory_refused);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ConcatPassedLimit,
    ::testing::Values(PassedLimitCase{"FirstPairingPastTheLargestPointCount", {147, 147}, project_count_maximum,
                                      "its point count would pass 2147483647"},
                      PassedLimitCase{"AttachedChildPastTheLargestPointCount", {1, 1, 10737}, project_count_maximum,
                                      "its point count would pass 2147483647"},
                      PassedLimitCase{"PiecesPastTheLargestBlock", {30, 30}, project_count_maximum,
                                      "a block of its memory would pass 2147483647 bytes"}),
    [](const ::testing::TestParamInfo<PassedLimitCase>& tc) { return std::string(tc.param.name); });

// Pieces within every limit are made and nothing is reported.
TEST_F(ConcatLimits, PiecesWithinTheLimitsReportNothing) {
  AddLine(LVector(0, 0, 0), LVector(100, 0, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  settings().SetLong(concat_point_count, project_count_maximum);
  scene_->doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  EXPECT_TRUE(hostctl::LastEvaluationOutcome().limits.empty());
  ASSERT_NE(op_->GetCache(), nullptr);
  EXPECT_EQ(static_cast<SplineObject*>(op_->GetCache())->GetPointCount(), 2 * project_count_maximum);
}

// Repeated evaluations, and the generator's end, leave no host node, pool
// entry or block behind.
TEST_F(ConcatLimits, EvaluationsLeaveNothingBehind) {
  const spline_test::PoolBalance balance;
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  std::int64_t serial = 0;
  {
    hostctl::SceneFixture scene({hostctl::Obj("G", kGenerator)});
    ASSERT_TRUE(scene.ok());
    BaseObject* op = scene["G"];
    for (const auto& [from, to] : {std::pair{LVector(0, 0, 0), LVector(100, 0, 0)},
                                   std::pair{LVector(0, 0, 0), LVector(0, 50, 0)},
                                   std::pair{LVector(0, 0, 0), LVector(0, 0, 20)}}) {
      SplineObject* child = spline_test::MakeSpline({from, to, to + LVector(5, 5, 5)});
      ASSERT_NE(child, nullptr);
      child->InsertUnderLast(op);
    }
    op->GetDataInstance()->SetLong(concat_goal_mode, concat_goal_point);
    op->GetDataInstance()->SetLong(concat_join_mode, concat_join_by_start);
    // The spline pool's own bookkeeping lives until the plug-in ends: the
    // first evaluation makes it.
    hostctl::EvaluateGenerator(op);
    serial = hostctl::GetAllocStats().total_allocs;
    for (int i = 0; i < 3; ++i) {
      hostctl::EvaluateGenerator(op);
      ASSERT_NE(op->GetCache(), nullptr);
    }
  }
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_TRUE(hostctl::LiveBlocksSince(serial).empty());
}

// Every failing host call of an evaluation ends in a whole output or none,
// and leaves no spline, pool entry or length data behind.
class ConcatFailureWalk : public ConcatFixture, public ::testing::WithParamInterface<failure_test::Failing> {
 protected:
  void SetUp() override {
    ConcatFixture::SetUp();
    AddSpline({LVector(0, 0, 0), LVector(60, 0, 0), LVector(0, 20, 0), LVector(40, 20, 0)}, {{2, false}, {2, false}});
    AddSpline({LVector(0, 0, 0), LVector(0, 50, 0), LVector(0, 50, 30)});
    AddLine(LVector(0, 0, 0), LVector(0, 20, 0));
    settings().SetLong(concat_point_count, 5);
    settings().SetLong(concat_join_mode, concat_join_by_start);
    settings().SetLong(concat_goal_mode, concat_goal_z_axis);
  }
  // The output in one line, freed again.
  std::string EvaluateAndDescribe() {
    SplineObject* out = generator().GetContour(op_, scene_->doc(), 0.0, nullptr);
    const std::string described = hostctl::DescribeOutput(out);
    SplineObject::Free(out);
    return described;
  }
};

TEST_P(ConcatFailureWalk, EveryFailureLeavesAnOutputOrNoneAndNothingBehind) {
  const failure_test::Failing kind = GetParam();
  const std::string clean = EvaluateAndDescribe();
  ASSERT_EQ(clean, "spline points=40 segments=8");
  const spline_test::PoolBalance balance;
  const std::int64_t live = hostctl::LiveNodesTotal();
  const std::int64_t length_data = hostctl::LiveLengthData();
  const std::int64_t calls = failure_test::CallsOf(kind, [this] { EvaluateAndDescribe(); });
  ASSERT_GT(calls, 0) << "the evaluation makes no such call";
  for (std::int64_t n = 1; n <= calls + 1; ++n) {
    failure_test::Arm(kind, n);
    const std::string described = EvaluateAndDescribe();
    failure_test::Disarm();
    if (n > calls) {
      EXPECT_EQ(described, clean);
    }
    ASSERT_EQ(hostctl::LiveNodesTotal(), live) << n << ": " << described;
    ASSERT_EQ(balance.EntriesAdded(), 0) << n;
    // The inputs' length data are measured when first asked for and kept
    // with them; a failed evaluation may leave one of them unmeasured, but
    // none may be added, and one that fails nothing measures them all again.
    if (n > calls) {
      ASSERT_EQ(hostctl::LiveLengthData(), length_data) << n;
    } else {
      ASSERT_LE(hostctl::LiveLengthData(), length_data) << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, ConcatFailureWalk,
                         ::testing::Values(failure_test::Failing::kTable, failure_test::Failing::kScene,
                                           failure_test::Failing::kSplineAlloc, failure_test::Failing::kResize,
                                           failure_test::Failing::kLengthAlloc, failure_test::Failing::kLengthInit),
                         [](const ::testing::TestParamInfo<failure_test::Failing>& tc) {
                           return std::string(failure_test::FailingName(tc.param));
                         });

// The host makes as many splines for an evaluation of many pieces as for one
// of few: the pieces are no splines of their own.
struct SplinesMadeCase {
  const char* name;
  LONG first_segments;
  LONG second_segments;
  LONG third_segments;
};

class ConcatSplinesMade : public ConcatFixture, public ::testing::WithParamInterface<SplinesMadeCase> {
 protected:
  // A child of `segments` open segments side by side, the s-th of s % 3 + 2
  // points, so that the piece they pass through changes size.
  void AddRungs(LONG segments) {
    std::vector<LVector> points;
    std::vector<Segment> records;
    for (LONG s = 0; s < segments; ++s) {
      const LONG count = s % 3 + 2;
      for (LONG j = 0; j < count; ++j) points.push_back(LVector(0, 20.0 * j / (count - 1), 10.0 * s));
      records.push_back(Segment{count, FALSE});
    }
    ASSERT_NE(AddSpline(points, records), nullptr);
  }
  // Replaces the children by three of the given segment counts and answers
  // the splines the host made for the second of two evaluations over them.
  std::int64_t SplinesMadeOver(LONG first, LONG second, LONG third) {
    while (BaseObject* child = op_->GetDown()) BaseObject::Free(child);
    for (LONG segments : {first, second, third}) AddRungs(segments);
    Evaluate();
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    output_ = Evaluate();
    return hostctl::NodesMade(HOST_OBJECT_SPLINE) - before;
  }

  SplineObject* output_ = nullptr;
};

TEST_P(ConcatSplinesMade, DoNotGrowWithThePieces) {
  const SplinesMadeCase& c = GetParam();
  settings().SetLong(concat_point_count, 2);
  const std::int64_t over_few = SplinesMadeOver(1, 1, 1);
  const std::int64_t over_many = SplinesMadeOver(c.first_segments, c.second_segments, c.third_segments);
  ASSERT_NE(output_, nullptr);
  EXPECT_EQ(output_->GetSegmentCount(), c.first_segments * (1 + c.second_segments) * (1 + c.third_segments));
  EXPECT_EQ(over_many, over_few);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ConcatSplinesMade,
                         ::testing::Values(SplinesMadeCase{"ManyBaseSegments", 40, 1, 1},
                                           SplinesMadeCase{"ManyCopiedSegments", 1, 40, 1},
                                           SplinesMadeCase{"ManyAttachedSegments", 1, 1, 40}),
                         [](const ::testing::TestParamInfo<SplinesMadeCase>& tc) { return std::string(tc.param.name); });

}  // namespace
