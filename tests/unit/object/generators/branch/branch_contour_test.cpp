// The branch generator's output: the marker of a switched-off generator, the
// coarse trunk, and the branch copies placed along it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "my_standards/core/susi0_limits.h"
#include "object/framework/gravitation.h"
#include "support/param_name.h"
#include "support/small_stack.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

class BranchContourTest : public BranchFixture {
 protected:
  BaseObject* Add(BaseObject* child, bool tagged = false) {
    child->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(child);
    return child;
  }
  void Evaluate() {
    SplineObject* s = branch().GetContour(op_, nullptr, 0.0, nullptr);
    ASSERT_NE(s, nullptr);
    points_ = spline_test::PointsOf(s);
    segments_.clear();
    for (const Segment& seg : spline_test::SegmentsOf(s)) segments_.push_back(seg.cnt);
    SplineObject::Free(s);
  }
  void ExpectPoints(const std::vector<LVector>& want) {
    ASSERT_EQ(points_.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(points_[k].x, want[k].x, 1e-6) << k;
      EXPECT_NEAR(points_[k].y, want[k].y, 1e-6) << k;
      EXPECT_NEAR(points_[k].z, want[k].z, 1e-6) << k;
    }
  }
  std::vector<LVector> points_;
  std::vector<LONG> segments_;
};

TEST_F(BranchContourTest, SwitchedOffGeneratorGivesTheMarker) {
  op_->SetDeformMode(FALSE);
  Evaluate();
  ExpectPoints({{0, 0, 0}, {100, 0, 0}, {200, 100, 0}});
}

TEST_F(BranchContourTest, NoChildGivesNoPointsAndNoDependences) {
  Evaluate();
  EXPECT_TRUE(points_.empty());
  EXPECT_TRUE(hostctl::DependenceList(*op_).empty());
}

TEST_F(BranchContourTest, EveryDescendantIsADependenceOfTheTopLevel) {
  BaseObject* trunk = Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* group = Add(BaseObject::Alloc(HOST_OBJECT_NULL), true);
  BaseObject* inner = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}});
  inner->InsertUnderLast(group);
  Evaluate();
  EXPECT_EQ(points_.size(), 8u);
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{trunk, group, inner}));
}

TEST_F(BranchContourTest, TrunkAloneGivesItsCoarseCopy) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Evaluate();
  ExpectPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}});
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  EXPECT_TRUE(points_.empty());
}

TEST_F(BranchContourTest, DefaultTagPlacesTheLeafAtOneThird) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  Evaluate();
  ExpectPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300},
                {0, 0, 99.9}, {0, 10, 99.9}, {0, 20, 99.9}, {0, 30, 99.9}});
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4}));
}

TEST_F(BranchContourTest, ThreeCopiesGiveThreeSegmentsInCopyOrder) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* leaf = Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  leaf->GetFirstTag()->GetDataInstance()->SetLong(BRANCHINFO_COPIES, 3);
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4, 4}));
  ASSERT_EQ(points_.size(), 12u);
  // The first copy points along the rail; the others are turned about the trunk.
  EXPECT_NEAR(points_[3].y, 30.0, 1e-6);
  for (std::size_t k = 0; k < 12; k += 4) EXPECT_NEAR(points_[k + 3].z, 99.9, 1e-6) << k;
  EXPECT_NEAR(points_[7].y, 30.0 * std::cos(2 * std::numbers::pi / 3), 1e-6);
}

TEST_F(BranchContourTest, MovedGeneratorKeepsItsWorldOutput) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  LMatrix moved;
  moved.off = LVector(50, 0, 0);
  op_->SetMg(moved);
  Evaluate();
  ASSERT_EQ(points_.size(), 8u);
  // Children move with their parent; the output is in the generator's space.
  EXPECT_NEAR(points_[3].z, 300.0, 1e-6);
  EXPECT_NEAR(points_[7].y, 30.0, 1e-6);
  EXPECT_NEAR(points_[7].x, 0.0, 1e-6);
}

TEST_F(BranchContourTest, TwoSegmentLeafGivesTwoSegmentsPerCopy) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* leaf = Add(spline_test::MakeSegmented({{0, 0, 0}, {30, 0, 0}, {0, 0, 0}, {0, 30, 0}, {0, 60, 0}},
                                                    {{2, false}, {3, false}}),
                         true);
  leaf->GetFirstTag()->GetDataInstance()->SetLong(BRANCHINFO_COPIES, 2);
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  EXPECT_EQ(segments_, (std::vector<LONG>{4, 4, 4, 4}));
  ASSERT_EQ(points_.size(), 16u);
  // The second segment of the first copy runs along the leaf's own Y, which the frame keeps as the trunk's Z.
  EXPECT_NEAR(points_[7].z - points_[4].z, 60.0, 1e-6);
}

// A chain of generators, each the tagged child of the one above, each with a
// trunk of its own: every level that is evaluated adds its trunk to the result.
TEST_F(BranchContourTest, NestingStopsAtItsLimit) {
  constexpr LONG levels = evaluation_nesting_limit + 6;
  BaseObject* parent = op_;
  for (LONG level = 0; level < levels; ++level) {
    spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}})->InsertUnderLast(parent);
    if (level + 1 == levels) break;
    BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    nested->InsertUnderLast(parent);
    AddBranchinfo(nested);
    parent = nested;
  }
  Evaluate();
  EXPECT_EQ(static_cast<LONG>(segments_.size()), evaluation_nesting_limit + 1);
}

// An instance of the generator inside a nested generator leads back to the
// generator being evaluated: it yields no spline, and the nested generator's
// next child is its trunk.
TEST_F(BranchContourTest, InstanceOfTheGeneratorYieldsNothing) {
  BaseObject* back = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  back->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op_);
  Add(back);
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* nested = Add(BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id), true);
  BaseObject* inner_back = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  inner_back->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op_);
  inner_back->InsertUnderLast(nested);
  spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}})->InsertUnderLast(nested);
  bc().SetBool(BRANCH_WITH_TRUNK, FALSE);
  Evaluate();
  // The nested result (its trunk copy of 4 points) as one copy.
  EXPECT_EQ(segments_, (std::vector<LONG>{4}));
  EXPECT_FALSE(branch().evaluation_running);
}

// Every copy of a leaf is a sibling in the fold; their teardown must not
// recurse along them.
TEST_F(BranchContourTest, MostCopiesAreBuiltAndTornDown) {
  Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  BaseObject* leaf = Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  leaf->GetFirstTag()->GetDataInstance()->SetLong(BRANCHINFO_COPIES, project_count_maximum);
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  ASSERT_TRUE(RunOnSmallStack([this] { Evaluate(); }));
  EXPECT_EQ(static_cast<LONG>(segments_.size()), project_count_maximum + 1);
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
}

// A trunk of two segments with a leaf of two copies, a group leaf, and a
// nested generator with a leaf of its own: whichever allocation fails, the
// host table's or the scene graph's, the branch is whole or empty, never
// without some of its leaves, copies or its nested generator's branches.
struct BranchMemoryCase {
  std::string name;
  failure_test::Failing kind;  // the table's or the scene graph's
};
void PrintTo(const BranchMemoryCase& c, std::ostream* os) { *os << c.name; }

class BranchWithoutMemoryTest : public BranchContourTest, public ::testing::WithParamInterface<BranchMemoryCase> {};

TEST_P(BranchWithoutMemoryTest, AnEvaluationIsWholeOrEmptyAndLeavesNothingBehind) {
  Add(spline_test::MakeSegmented({{0, 0, 0}, {0, 0, 300}, {100, 0, 0}, {100, 0, 300}}, {{2, false}, {2, false}}));
  Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true)
      ->GetFirstTag()->GetDataInstance()->SetLong(BRANCHINFO_COPIES, 2);
  BaseObject* group = Add(BaseObject::Alloc(HOST_OBJECT_NULL), true);
  spline_test::MakeSpline({{0, 0, 0}, {0, 20, 0}})->InsertUnderLast(group);
  BaseObject* nested = Add(BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id), true);
  spline_test::MakeSpline({{0, 0, 0}, {0, 50, 0}})->InsertUnderLast(nested);
  BaseObject* twig = spline_test::MakeSpline({{0, 0, 0}, {10, 0, 0}});
  AddBranchinfo(twig);
  twig->InsertUnderLast(nested);
  Evaluate();  // the pool's first block stays for the process
  const LONG want = static_cast<LONG>(points_.size());
  ASSERT_GT(want, 8);
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [this] {
        SplineObject* s = branch().GetContour(op_, nullptr, 0.0, nullptr);
        const LONG points = s ? s->GetPointCount() : 0;
        SplineObject::Free(s);
        return points;
      },
      [] {}, want, 0, GetParam().kind, 5000);
}

INSTANTIATE_TEST_SUITE_P(Allocations, BranchWithoutMemoryTest,
                         ::testing::Values(BranchMemoryCase{"HostTable", failure_test::Failing::kTable},
                                           BranchMemoryCase{"SceneGraph", failure_test::Failing::kScene}),
                         ParamName());

// A nested call hands back its state and copies; the caller owns the slots.
struct NestedStateCase {
  std::string name;
  int trunk;  // 0 none, 1 trunk alone, 2 trunk and a tagged leaf
  bool with_trunk;
  bool switched_off;
  std::int32_t want_state;
  bool want_result_copy;
  bool want_trunk_copy;
};
void PrintTo(const NestedStateCase& c, std::ostream* os) { *os << c.name; }

class NestedCallTest : public BranchContourTest, public ::testing::WithParamInterface<NestedStateCase> {};

TEST_P(NestedCallTest, StateAndCopySlots) {
  const NestedStateCase& c = GetParam();
  if (c.trunk >= 1) Add(spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}));
  if (c.trunk >= 2) Add(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), true);
  bc().SetBool(BRANCH_WITH_TRUNK, c.with_trunk ? TRUE : FALSE);
  if (c.switched_off) op_->SetDeformMode(FALSE);
  // A nested call hands over what the top level answers.
  std::vector<LVector> handed_over;
  for (const bool nested : {true, false}) {
    SimEX_callrec call;
    call.want_copies = nested ? 1 : 0;
    call.nested = nested ? 1 : 0;
    SplineObject* result = branch().Simpbranch_EXPeriment_Do_GetContour(op_, nullptr, 0.0, nullptr, 0, &call);
    EXPECT_NE(result, nullptr);
    // Only the top level registers its descendants, and only over a trunk.
    const bool registers = !nested && c.trunk > 0 && !c.switched_off;
    EXPECT_EQ(hostctl::DependenceList(*op_).empty(), !registers);
    if (nested) {
      EXPECT_EQ(call.state, c.want_state);
      EXPECT_EQ(call.result_copy != nullptr, c.want_result_copy);
      EXPECT_EQ(call.trunk_copy != nullptr, c.want_trunk_copy);
      if (call.result_copy) {
        // The result itself goes into the slot; the spline answered has no points.
        handed_over = spline_test::PointsOf(call.result_copy);
        EXPECT_EQ(result ? result->GetPointCount() : -1, 0);
      }
      if (call.trunk_copy) {
        EXPECT_EQ(call.trunk_copy->GetPointCount(), 4);
      }
    } else {
      // The top level asks for no copies and gets none.
      EXPECT_EQ(call.result_copy, nullptr);
      EXPECT_EQ(call.trunk_copy, nullptr);
      if (c.want_result_copy) {
        EXPECT_EQ(spline_test::PointsOf(result), handed_over);
      }
    }
    SplineObject::Free(call.result_copy);
    SplineObject::Free(call.trunk_copy);
    SplineObject::Free(result);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, NestedCallTest,
    ::testing::Values(NestedStateCase{"LeavesGiveBoth", 2, false, false, BRANCH_STATE_BOTH, true, true},
                      NestedStateCase{"TrunkInResultGivesBoth", 1, true, false, BRANCH_STATE_BOTH, true, true},
                      NestedStateCase{"TrunkOutOfResultGivesTrunk", 1, false, false, BRANCH_STATE_TRUNK, false, true},
                      NestedStateCase{"NoTrunkGivesNeither", 0, true, false, BRANCH_STATE_NO_TRUNK, false, false},
                      NestedStateCase{"SwitchedOffKeepsTheState", 2, true, true, BRANCH_STATE_UNTOUCHED, false, false}),
    ParamName());

}  // namespace
