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

// A nested scene gives, point for point, what the same scene gives written
// flat: one generator whose leaf is the output of the levels below as a plain
// tagged spline. Inner trunks that read like the outer one take its rails;
// a bent inner trunk has rails of its own.
struct NestedFlatCase {
  const char* name;
  int depth;
  bool bent_inner_trunks;
};
void PrintTo(const NestedFlatCase& c, std::ostream* os) { *os << c.name; }

class NestedAgainstFlatTest : public BranchFixture, public ::testing::WithParamInterface<NestedFlatCase> {
 protected:
  // A trunk of three segments: upright, or bent halfway along each one.
  static SplineObject* LevelTrunk(bool bent) {
    if (!bent) return Trunk(3);
    std::vector<LVector> points;
    std::vector<Segment> parts;
    for (int s = 0; s < 3; ++s) {
      points.push_back(LVector(100.0 * s, 0, 0));
      points.push_back(LVector(100.0 * s, 150, 0));
      points.push_back(LVector(100.0 * s, 300, 120));
      parts.push_back(Segment{3, FALSE});
    }
    return spline_test::MakeSegmented(points, parts);
  }
  // Generators nested `depth` deep under (and including) `top`: the outermost
  // trunk upright, the inner ones bent when asked; the innermost holds `leaf`.
  static void Nest(BaseObject* top, int depth, bool bent_inner, bool outermost_bent, SplineObject* leaf) {
    BaseObject* level = top;
    for (int d = 1; d <= depth; ++d) {
      LevelTrunk(d == 1 ? outermost_bent : bent_inner)->InsertUnderLast(level);
      if (d == depth) break;
      BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
      ASSERT_NE(nested, nullptr);
      nested->InsertUnderLast(level);
      ASSERT_NE(PlacedTag(nested), nullptr);
      level = nested;
    }
    leaf->InsertUnderLast(level);
  }
  // A Branchinfo tag that places its object late on each trunk segment,
  // where a bent segment turns its rail.
  static BaseTag* PlacedTag(BaseObject* op) {
    BaseTag* tag = AddBranchinfo(op);
    if (tag) tag->GetDataInstance()->SetReal(BRANCHINFO_POSITION, 0.8);
    return tag;
  }
  static SplineObject* TaggedLeaf(SplineObject* leaf, LONG copies) {
    BaseTag* tag = leaf ? PlacedTag(leaf) : nullptr;
    if (tag) tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, copies);
    return leaf;
  }
  static std::vector<LVector> PointsOfOutput(BaseObject* op) {
    auto* data = static_cast<Simpbranch_EXPeriment*>(op->GetNodeData());
    SplineObject* out = data->GetContour(op, nullptr, 0.0, nullptr);
    std::vector<LVector> points = out ? spline_test::PointsOf(out) : std::vector<LVector>();
    SplineObject::Free(out);
    return points;
  }
};

TEST_P(NestedAgainstFlatTest, NestedOutputIsTheFlatOutput) {
  const NestedFlatCase& c = GetParam();
  Nest(op_, c.depth, c.bent_inner_trunks, false, TaggedLeaf(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), 3));
  const std::vector<LVector> nested = PointsOfOutput(op_);

  // The levels below the outermost, evaluated on their own: their output is the flat leaf.
  BaseObject* inner = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
  ASSERT_NE(inner, nullptr);
  Nest(inner, c.depth - 1, c.bent_inner_trunks, c.bent_inner_trunks,
       TaggedLeaf(spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}}), 3));
  auto* inner_data = static_cast<Simpbranch_EXPeriment*>(inner->GetNodeData());
  SplineObject* written = inner_data->GetContour(inner, nullptr, 0.0, nullptr);
  BaseObject::Free(inner);
  ASSERT_NE(written, nullptr);
  BaseObject* flat = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
  ASSERT_NE(flat, nullptr);
  LevelTrunk(false)->InsertUnderLast(flat);
  TaggedLeaf(written, 1)->InsertUnderLast(flat);
  const std::vector<LVector> flat_points = PointsOfOutput(flat);
  BaseObject::Free(flat);

  ASSERT_FALSE(nested.empty());
  EXPECT_EQ(nested, flat_points);
}

INSTANTIATE_TEST_SUITE_P(Scenes, NestedAgainstFlatTest,
                         ::testing::Values(NestedFlatCase{"TwoLevelsAlike", 2, false},
                                           NestedFlatCase{"FourLevelsAlike", 4, false},
                                           NestedFlatCase{"TwoLevelsBentInside", 2, true},
                                           NestedFlatCase{"ThreeLevelsBentInside", 3, true}),
                         ParamName());

}  // namespace
