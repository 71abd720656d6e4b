// What bounds one evaluation: the handle slots of many children, the number
// of pieces, and nothing left behind.
#include <string>
#include <vector>

#include <utility>

#include "hostctl/host.h"
#include "unit/object/generators/concat/concat_fixture.h"

namespace concat_test {
namespace {

using ConcatLimits = ConcatFixture;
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

}  // namespace
}  // namespace concat_test
