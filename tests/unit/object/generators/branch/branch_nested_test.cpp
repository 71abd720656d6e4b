// A nested branch generator is evaluated once per evaluation of the generator
// above it: the trunk-segment passes of that evaluation share what it handed
// back, and the next evaluation of the generator above evaluates it afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "hostctl/modeling.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// A trunk of `segments` upright segments of height 300, 100 apart.
SplineObject* Trunk(int segments, Real height = 300) {
  std::vector<LVector> points;
  std::vector<Segment> parts;
  for (int s = 0; s < segments; ++s) {
    points.push_back(LVector(100.0 * s, 0, 0));
    points.push_back(LVector(100.0 * s, height, 0));
    parts.push_back(Segment{2, FALSE});
  }
  return spline_test::MakeSegmented(points, parts);
}

// Generators nested `depth` deep, each one the tagged child of the one above
// (directly, or as the first child of a tagged null group), each over a trunk
// of `segments` segments with per-segment positions; the innermost holds a
// tagged two-point leaf.
struct NestedBuildCase {
  const char* name;
  int depth;
  int segments;
  bool in_group;
};
void PrintTo(const NestedBuildCase& c, std::ostream* os) { *os << c.name; }

// Every generator's first child is a null object, which yields no spline: each
// evaluation of a generator asks the host once for the null's current state
// while it looks for its trunk, so the modeling commands count evaluations.
class NestedBuildTest : public BranchFixture, public ::testing::WithParamInterface<NestedBuildCase> {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    const NestedBuildCase& c = GetParam();
    BaseObject* level = op_;
    for (int d = 1; d <= c.depth; ++d) {
      AddChild(level);
      Trunk(c.segments)->InsertUnderLast(level);
      levels_.push_back(level);
      if (d == c.depth) break;
      BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
      ASSERT_NE(nested, nullptr);
      BaseObject* tagged = c.in_group ? AddChild(level) : nested;
      nested->InsertUnderLast(c.in_group ? tagged : level);
      ASSERT_NE(AddBranchinfo(tagged), nullptr);
      level = nested;
    }
    SplineObject* leaf = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}});
    ASSERT_NE(AddBranchinfo(leaf), nullptr);
    leaf->InsertUnderLast(level);
  }
  // One evaluation of the outermost generator: the evaluations of every
  // generator it made, and the segments of its output.
  std::int64_t Evaluate(LONG& segments) {
    hostctl::ResetModelingCommands();
    SplineObject* out = branch().GetContour(op_, nullptr, 0.0, nullptr);
    const std::int64_t evaluations = hostctl::ModelingCommandsRun();
    segments = out ? out->GetSegmentCount() : -1;
    SplineObject::Free(out);
    return evaluations;
  }
  // The output's segments: a coarse trunk segment per trunk segment, and on
  // each trunk segment one copy of what the level below hands back.
  LONG WantSegments() const {
    const LONG s = GetParam().segments;
    LONG below = 1;  // the innermost leaf
    for (int d = 0; d < GetParam().depth; ++d) below = s + s * below;
    return below;
  }

  hostctl::ModelingGuard modeling_;
  std::vector<BaseObject*> levels_;
};

TEST_P(NestedBuildTest, EachGeneratorIsEvaluatedOncePerEvaluationOfTheOneAbove) {
  const NestedBuildCase& c = GetParam();
  for (int evaluation = 1; evaluation <= 2; ++evaluation) {
    LONG segments = 0;
    EXPECT_EQ(Evaluate(segments), c.depth) << "evaluation " << evaluation;
    EXPECT_EQ(segments, WantSegments()) << "evaluation " << evaluation;
  }
}

// Nothing carries over from one evaluation to the next: a taller innermost
// trunk shows in the next output.
TEST_P(NestedBuildTest, TheNextEvaluationSeesAChangedInnermostGenerator) {
  LONG segments = 0;
  Evaluate(segments);
  SplineObject* out = branch().GetContour(op_, nullptr, 0.0, nullptr);
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> before = spline_test::PointsOf(out);
  SplineObject::Free(out);

  BaseObject* innermost = levels_.back();
  BaseObject* trunk = innermost->GetDown()->GetNext();
  trunk->Remove();
  BaseObject::Free(trunk);
  Trunk(GetParam().segments, 600)->InsertAfter(innermost->GetDown());
  EXPECT_EQ(Evaluate(segments), GetParam().depth);
  out = branch().GetContour(op_, nullptr, 0.0, nullptr);
  ASSERT_NE(out, nullptr);
  const std::vector<LVector> after = spline_test::PointsOf(out);
  SplineObject::Free(out);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
}

INSTANTIATE_TEST_SUITE_P(Chains, NestedBuildTest,
                         ::testing::Values(NestedBuildCase{"TwoLevelsOverThreeSegments", 2, 3, false},
                                           NestedBuildCase{"FourLevelsOverTwoSegments", 4, 2, false},
                                           NestedBuildCase{"ThreeLevelsInGroupsOverThreeSegments", 3, 3, true}),
                         ParamName());

// Two nested generators under one generator share nothing: each hands its own
// result to every pass.
class NestedPairTest : public BranchFixture {};

TEST_F(NestedPairTest, EachNestedGeneratorGivesItsOwnResult) {
  hostctl::ModelingGuard modeling;
  Trunk(3)->InsertUnderLast(op_);
  for (LONG copies : {1, 4}) {
    BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    ASSERT_NE(nested, nullptr);
    nested->InsertUnderLast(op_);
    ASSERT_NE(AddBranchinfo(nested), nullptr);
    AddChild(nested);
    Trunk(1)->InsertUnderLast(nested);
    SplineObject* leaf = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}});
    BaseTag* tag = AddBranchinfo(leaf);
    ASSERT_NE(tag, nullptr);
    tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, copies);
    leaf->InsertUnderLast(nested);
  }
  SplineObject* out = branch().GetContour(op_, nullptr, 0.0, nullptr);
  ASSERT_NE(out, nullptr);
  // Three trunk segments, and on each one the first nested result (its trunk
  // and one copy) and the second (its trunk and four copies).
  EXPECT_EQ(out->GetSegmentCount(), 3 + 3 * 2 + 3 * 5);
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 2);
  SplineObject::Free(out);
}

}  // namespace
