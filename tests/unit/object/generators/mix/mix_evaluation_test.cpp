// The mixing evaluation through the generator's build operation: the weights,
// the pairing of segments, the sound tag's blend, the generator's place, the
// closure and reverse switches, and what the evaluation leaves behind.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hostctl/modeling.h"
#include "hostctl/spline.h"
#include "hostsdk/hs_document.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/generators/mix/mix_fixture.h"

using namespace mix_test;

namespace {

using param_print::PrintTo;
using MixEvaluation = MixFixture;

// Stores a linear weight curve from y0 at the start to y1 at the end (unit
// coordinates) under the curve's ID; false when no curve can be made.
bool StoreLinearCurve(BaseContainer& bc, Real y0, Real y1) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return false;
  curve->SetRange(0, 100, 0, 0, 100, 0.01);
  curve->InsertKnot(0, y0, 0);
  curve->InsertKnot(1, y1, 0);
  curve->MakeLinearSpline_tinkered0(-1);
  bc.SetData(mix_curve, GeData(*curve));
  SplineData::Free(curve);
  return true;
}

struct WeightCase {
  const char* name;
  bool has_mix;  // otherwise the container lacks 50030
  Real mix;
  bool curve_on;
  std::vector<LVector> expected;
};

class MixWeights : public MixFixture, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(MixWeights, BlendTheTwoChildrenPointByPoint) {
  const WeightCase& c = GetParam();
  AddA();
  AddB();
  if (c.has_mix) {
    settings().SetReal(mix_value, c.mix);
  } else {
    settings().RemoveData(mix_value);
  }
  settings().SetBool(mix_curve_on, c.curve_on);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetSegmentCount(), 0);
  EXPECT_FALSE(out->IsClosed());
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(out), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Weights, MixWeights,
    ::testing::Values(WeightCase{"NewObjectGivesTheSecondChild", true, 1.0, false, SamplesOfB()},
                      WeightCase{"MixZeroGivesTheFirstChild", true, 0.0, false, SamplesOfA()},
                      WeightCase{"MixOneHalfLiesBetween", true, 0.5, false, HalfwayAB()},
                      WeightCase{"ContainerWithoutMixTakesOneHalf", false, 0, false, HalfwayAB()},
                      WeightCase{"DefaultCurveGivesOneHalfWhateverTheMix", true, 0.0, true, HalfwayAB()}),
    ParamName());

TEST_F(MixEvaluation, OneChildIsMixedWithItsCentre) {
  AddA();
  settings().SetReal(mix_value, 0.5);
  ASSERT_NE(Evaluate(), nullptr);
  // Halfway between each sample (10j, 0, 0) and the centre (30, 0, 0).
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), Line(LVector(15, 0, 0), LVector(5, 0, 0))));
}

// Child 1 has three segments at heights 0, 10, 20; child 2 two at 100 and
// 110. The shorter child starts over: pairs (1,1), (2,2), (3,1).
TEST_F(MixEvaluation, ShorterChildIsReusedFromItsFirstSegment) {
  AddChild({{LVector(0, 0, 0), LVector(60, 0, 0)},
            {LVector(0, 10, 0), LVector(60, 10, 0)},
            {LVector(0, 20, 0), LVector(60, 20, 0)}});
  AddChild({{LVector(0, 100, 0), LVector(60, 100, 0)}, {LVector(0, 110, 0), LVector(60, 110, 0)}});
  settings().SetReal(mix_value, 0.5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetSegmentCount(), 3);
  const Real heights[] = {50, 60, 60};
  for (LONG s = 0; s < 3; ++s) {
    EXPECT_EQ(out->GetSegmentR()[s].cnt, mix_sample_count) << s;
    EXPECT_TRUE(SamePoints(SegmentPoints(out, s), Line(LVector(0, heights[s], 0), LVector(10, 0, 0)))) << s;
  }
}

TEST_F(MixEvaluation, LongerSecondChildGivesItsSegmentCount) {
  AddA();
  AddChild({{LVector(0, 60, 0), LVector(60, 60, 0)}, {LVector(0, 80, 0), LVector(60, 80, 0)}});
  settings().SetReal(mix_value, 0.5);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->GetSegmentCount(), 2);
  EXPECT_TRUE(SamePoints(SegmentPoints(out, 0), HalfwayAB()));
  EXPECT_TRUE(SamePoints(SegmentPoints(out, 1), Line(LVector(0, 40, 0), LVector(10, 0, 0))));
}

TEST_F(MixEvaluation, SwitchedOffChildIsSkippedAndAThirdIgnored) {
  AddA();
  AddChild({{LVector(0, 500, 0), LVector(60, 500, 0)}})->SetDeformMode(FALSE);
  AddB();
  AddChild({{LVector(0, 900, 0), LVector(60, 900, 0)}});
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), SamplesOfB()));
  BaseObject* first = op_->GetDown();
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{first, first->GetNext()->GetNext()}));
}

TEST_F(MixEvaluation, DependenceSwitchLeavesTheListAlone) {
  AddA();
  AddB();
  settings().SetBool(mix_keep_dependences, TRUE);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(hostctl::DependenceList(*op_).empty());
}

TEST_F(MixEvaluation, WithoutChildTheResultIsEmptyNotNull) {
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPointCount(), 0);
}

struct EmptyChildCase {
  const char* name;
  bool empty_first;
};

class MixEmptyChild : public MixFixture, public ::testing::WithParamInterface<EmptyChildCase> {};

// A child spline without points has a segment that cannot be resampled:
// null, with nothing kept, rather than points made up for it.
TEST_P(MixEmptyChild, GivesNullAndKeepsNothing) {
  if (!GetParam().empty_first) AddA();
  SplineObject* empty = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  ASSERT_NE(empty, nullptr);
  empty->InsertUnderLast(op_);
  if (GetParam().empty_first) AddB();
  const spline_test::PoolBalance balance;
  EXPECT_EQ(Evaluate(), nullptr);
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MixEmptyChild,
                         ::testing::Values(EmptyChildCase{"First", true}, EmptyChildCase{"Second", false}),
                         ParamName());

struct SoundCase {
  const char* name;
  Bool on;
  Bool can_compute;
  int valid;
  std::vector<LVector> expected;
  double lambda = 0.5;
};

class MixSound : public MixFixture, public ::testing::WithParamInterface<SoundCase> {};

// Base mix 1.0, the tag's mix 0.0, lambda 0.5.
TEST_P(MixSound, BlendsTheMixOnlyWhenTheTagApplies) {
  const SoundCase& c = GetParam();
  AddA();
  AddB();
  BaseTag* tag = AddSoundTag(0.0);
  ASSERT_NE(tag, nullptr);
  tag->GetDataInstance()->SetBool(mix_tag_on_switch, c.on);
  ProgramOf(tag).can_compute = c.can_compute;
  ProgramOf(tag).ok = c.valid;
  ProgramOf(tag).lambda = c.lambda;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Sound, MixSound,
                         ::testing::Values(SoundCase{"Off", FALSE, TRUE, TRUE, SamplesOfB()},
                                           SoundCase{"CannotCompute", TRUE, FALSE, TRUE, SamplesOfB()},
                                           SoundCase{"NotValid", TRUE, TRUE, FALSE, SamplesOfB()},
                                           SoundCase{"LambdaOneHalf", TRUE, TRUE, TRUE, HalfwayAB(), 0.5},
                                           // (1 - 0.25) * 1.0 + 0.25 * 0.0: the base keeps three quarters.
                                           SoundCase{"LambdaOneQuarter", TRUE, TRUE, TRUE,
                                                     Line(LVector(0, 45, 0), LVector(10, 0, 0)), 0.25}),
                         ParamName());

TEST_F(MixEvaluation, SecondSoundTagIsNeverAsked) {
  AddA();
  AddB();
  BaseTag* first = AddSoundTag(1.0);
  ASSERT_NE(first, nullptr);
  first->GetDataInstance()->SetBool(mix_tag_on_switch, FALSE);
  BaseTag* second = AddSoundTag(0.0);
  ASSERT_NE(second, nullptr);
  ProgramOf(second).lambda = 0.5;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), SamplesOfB()));
  EXPECT_EQ(ProgramOf(second).can_compute_asked, 0);
  EXPECT_TRUE(ProgramOf(second).times_asked.empty());
}

// A tag without its curve while the generator's rising curve is on: the own
// curve alone gives sample j the weight j/6 whatever the sound's strength; a
// missing curve weighed in as flat zero would pull every weight down.
TEST_F(MixEvaluation, SoundTagWithoutItsCurveLeavesTheOwnCurveUnblended) {
  for (const Real lambda : {0.5, 1.0}) {
    SCOPED_TRACE(lambda);
    BaseObject::Free(op_);
    op_ = BaseObject::Alloc(MixSpline_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
    AddA();
    AddB();
    settings().SetBool(mix_curve_on, TRUE);
    ASSERT_TRUE(StoreLinearCurve(settings(), 0.0, 1.0));
    BaseTag* tag = AddSoundTag(0.0);
    ASSERT_NE(tag, nullptr);
    tag->GetDataInstance()->RemoveData(mix_curve);
    ProgramOf(tag).lambda = lambda;
    ASSERT_NE(Evaluate(), nullptr);
    EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), Line(LVector(0, 0, 0), LVector(10, 10, 0))));
  }
}

TEST_F(MixEvaluation, SoundTagCurveIsBlendedWithTheOwnCurve) {
  AddA();
  AddB();
  settings().SetBool(mix_curve_on, TRUE);
  BaseTag* tag = AddSoundTag(0.0);
  ASSERT_NE(tag, nullptr);
  // The tag's curve flat at the top: the weight is 0.75 * 0.5 + 0.25 * 1.
  ASSERT_TRUE(StoreLinearCurve(*tag->GetDataInstance(), 1.0, 1.0));
  ProgramOf(tag).lambda = 0.25;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), Line(LVector(0, 37.5, 0), LVector(10, 0, 0))));
}

// A rising curve gives sample j the weight j/6: the mix walks from the first
// child at the start to the second at the end.
TEST_F(MixEvaluation, CurveIsReadAtEverySamplesPlace) {
  AddA();
  AddB();
  settings().SetBool(mix_curve_on, TRUE);
  ASSERT_TRUE(StoreLinearCurve(settings(), 0.0, 1.0));
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), Line(LVector(0, 0, 0), LVector(10, 10, 0))));
}

// The curve switch without a curve leaves the mix value in charge.
TEST_F(MixEvaluation, CurveSwitchWithoutCurveUsesTheMixValue) {
  AddA();
  AddB();
  settings().SetBool(mix_curve_on, TRUE);
  settings().RemoveData(mix_curve);
  settings().SetReal(mix_value, 0.0);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), SamplesOfA()));
}

struct PlaceCase {
  const char* name;
  LMatrix generator;
};

class MixPlace : public MixFixture, public ::testing::WithParamInterface<PlaceCase> {};

// The output is expressed in the generator's coordinates and stands at the
// generator's place, so its world points are those of the children, which
// move with the generator. A generator whose axes collapse takes the identity
// instead of an inverse: the points stay in world coordinates.
TEST_P(MixPlace, KeepsTheWorldPointsOfTheChildren) {
  AddA();
  AddB();
  const LMatrix& generator = GetParam().generator;
  op_->SetMg(generator);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetMg(), generator);
  std::vector<LVector> children_world;
  for (const LVector& p : SamplesOfB()) children_world.push_back(generator * p);
  std::vector<LVector> shown;
  for (const LVector& p : spline_test::PointsOf(out)) shown.push_back(generator.Det() == 0 ? p : generator * p);
  EXPECT_TRUE(SamePoints(shown, children_world));
}

INSTANTIATE_TEST_SUITE_P(Places, MixPlace,
                         ::testing::Values(PlaceCase{"Moved", MatrixMove(LVector(100, 0, 0))},
                                           PlaceCase{"Rotated", MatrixMove(LVector(5, 7, 9)) * MatrixRotZ(0.7)},
                                           PlaceCase{"Singular", MatrixScale(LVector(1, 0, 1))}),
                         ParamName());

struct FinishCase {
  const char* name;
  LONG closure;
  Bool reverse;
  bool closed;
  std::vector<LVector> expected;
};

class MixFinish : public MixFixture, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(MixFinish, ClosesAndReversesEverySegment) {
  const FinishCase& c = GetParam();
  AddChild({{LVector(0, 0, 0), LVector(60, 0, 0)}, {LVector(0, 0, 0), LVector(60, 0, 0)}});
  AddB();
  settings().SetLong(mix_closure, c.closure);
  settings().SetBool(mix_reverse, c.reverse);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->IsClosed(), c.closed);
  ASSERT_EQ(out->GetSegmentCount(), 2);
  for (LONG s = 0; s < 2; ++s) {
    EXPECT_EQ(out->GetSegmentR()[s].closed != FALSE, c.closed) << s;
    EXPECT_TRUE(SamePoints(SegmentPoints(out, s), c.expected)) << s;
  }
}

const std::vector<LVector> kReversedB = Line(LVector(60, 60, 0), LVector(-10, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Finish, MixFinish,
    ::testing::Values(FinishCase{"OpenByDefault", mix_closure_open, FALSE, false, SamplesOfB()},
                      FinishCase{"OtherClosureValuesStayOpen", 7, FALSE, false, SamplesOfB()},
                      FinishCase{"Closed", mix_closure_closed, FALSE, true, SamplesOfB()},
                      FinishCase{"Reversed", mix_closure_open, TRUE, false, kReversedB},
                      FinishCase{"ClosedAndReversed", mix_closure_closed, TRUE, true, kReversedB}),
    ParamName());

// A closed input samples its start twice; the closed output keeps it once.
TEST_F(MixEvaluation, ClosureDropsTheRepeatedClosingPoint) {
  SplineObject* square = spline_test::MakeSpline(
      {LVector(0, 0, 0), LVector(60, 0, 0), LVector(60, 60, 0), LVector(0, 60, 0)}, SPLINETYPE_LINEAR, true);
  ASSERT_NE(square, nullptr);
  square->InsertUnderLast(op_);
  settings().SetLong(mix_closure, mix_closure_closed);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->IsClosed());
  EXPECT_EQ(out->GetPointCount(), mix_sample_count - 1);
}

// Child 2 is an instance of the generator itself: following it would build
// the generator inside its own build. It counts as absent instead.
TEST_F(MixEvaluation, InstanceOfTheGeneratorIsNoSecondInput) {
  AddA();
  BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  ASSERT_NE(instance, nullptr);
  instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op_);
  instance->InsertUnderLast(op_);
  const hostctl::ModelingGuard modeling;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), SamplesOfA()));
  // Refused before anything was baked.
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 0);
}

// The instance hides in a group: only the generator's own build flag stops
// the recursion.
TEST_F(MixEvaluation, InstanceInsideTheSecondChildEndsTheRecursion) {
  AddA();
  BaseObject* group = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(instance, nullptr);
  instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op_);
  instance->InsertUnderLast(group);
  group->InsertUnderLast(op_);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(result_), SamplesOfA()));
}

// --- What an evaluation leaves behind ---

TEST_F(MixEvaluation, HundredEvaluationsLeaveThePoolAndTheLiveNodesAsTheyWere) {
  AddChild({{LVector(0, 0, 0), LVector(60, 0, 0)}, {LVector(0, 10, 0), LVector(60, 10, 0)},
            {LVector(0, 20, 0), LVector(60, 20, 0)}});
  AddB();
  settings().SetLong(mix_closure, mix_closure_closed);
  settings().SetBool(mix_reverse, TRUE);
  ASSERT_NE(Evaluate(), nullptr);  // the pool's first block stays for the process
  SplineObject::Free(result_);
  const spline_test::PoolBalance balance;
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  const std::int64_t length_data = hostctl::LiveLengthData();
  for (int i = 0; i < 100; ++i) {
    SplineObject* out = mixer().GetContour(op_, nullptr, 0, nullptr);
    ASSERT_NE(out, nullptr);
    SplineObject::Free(out);
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
  EXPECT_EQ(hostctl::LiveLengthData(), length_data);
}

// The host's splines one evaluation makes do not grow with the segments of
// the output: every segment of an input passes through one spline of its
// own, and the mixed points go straight into the output.
struct SplinesMadeCase {
  const char* name;
  LONG first_segments;
  LONG second_segments;  // 0: one child only
};

class MixSplinesMade : public MixFixture, public ::testing::WithParamInterface<SplinesMadeCase> {
 protected:
  // Open segments side by side, the k-th of k + 2 points so that the piece
  // they pass through changes size.
  static std::vector<std::vector<LVector>> Rungs(LONG segments, Real y) {
    std::vector<std::vector<LVector>> runs;
    for (LONG k = 0; k < segments; ++k) {
      std::vector<LVector> run;
      for (LONG j = 0; j < k % 3 + 2; ++j) run.push_back(LVector(10.0 * j, y, 10.0 * k));
      runs.push_back(run);
    }
    return runs;
  }
  // Replaces the children and answers the splines the host made for the
  // second of two evaluations over them.
  std::int64_t SplinesMadeOver(LONG first_segments, LONG second_segments) {
    while (BaseObject* child = op_->GetDown()) BaseObject::Free(child);
    AddChild(Rungs(first_segments, 0));
    if (second_segments > 0) AddChild(Rungs(second_segments, 60));
    Evaluate();
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    Evaluate();
    return hostctl::NodesMade(HOST_OBJECT_SPLINE) - before;
  }
};

TEST_P(MixSplinesMade, DoNotGrowWithTheOutputsSegments) {
  const SplinesMadeCase& c = GetParam();
  const std::int64_t over_one = SplinesMadeOver(1, c.second_segments > 0 ? 1 : 0);
  const std::int64_t over_many = SplinesMadeOver(c.first_segments, c.second_segments);
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(result_->GetSegmentCount(), std::max(c.first_segments, c.second_segments));
  EXPECT_EQ(over_many, over_one);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MixSplinesMade,
                         ::testing::Values(SplinesMadeCase{"TwoChildrenOfFortySegments", 40, 40},
                                           SplinesMadeCase{"SecondChildReused", 40, 3},
                                           SplinesMadeCase{"FirstChildReused", 3, 40},
                                           SplinesMadeCase{"OneChild", 40, 0}),
                         ParamName());

struct FailureCase {
  const char* name;
  hostctl::SplineCall call;
};

class MixFailure : public MixFixture, public ::testing::WithParamInterface<FailureCase> {};

// Each failing host call in turn: the evaluation answers null or the whole
// spline (no segment left out), and keeps nothing. A refused length gives
// null, not seven points at the origin.
TEST_P(MixFailure, AnswersNullAndKeepsNothing) {
  // No input point lies at the origin, so none of the output's may; the
  // segments differ in points, so the spline they pass through is resized.
  AddChild({{LVector(0, 10, 0), LVector(60, 10, 0)}, {LVector(0, 20, 0), LVector(30, 20, 0), LVector(60, 20, 0)}});
  AddB();
  settings().SetReal(mix_value, 0.5);
  ASSERT_NE(Evaluate(), nullptr);
  SplineObject::Free(result_);
  bool failed_once = false;
  for (std::int64_t n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    const spline_test::PoolBalance balance;
    const std::int64_t nodes = hostctl::LiveNodesTotal();
    hostctl::FailSplineCall(GetParam().call, n);
    SplineObject* out = mixer().GetContour(op_, nullptr, 0, nullptr);
    hostctl::ClearSplineFailures();
    if (out) {
      EXPECT_EQ(spline_test::SegmentsOf(out), (std::vector<Segment>{{7, FALSE}, {7, FALSE}})) << "a segment lost";
      for (const LVector& p : spline_test::PointsOf(out)) EXPECT_NE(p, LVector(0, 0, 0)) << "a point at the origin";
      SplineObject::Free(out);
    } else {
      failed_once = true;
    }
    EXPECT_EQ(balance.SplinesAdded(), 0);
    EXPECT_EQ(balance.EntriesAdded(), 0);
    EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
  }
  EXPECT_TRUE(failed_once);
}

INSTANTIATE_TEST_SUITE_P(Failures, MixFailure,
                         ::testing::Values(FailureCase{"SplineAlloc", hostctl::SplineCall::kSplineAlloc},
                                           FailureCase{"ResizeObject", hostctl::SplineCall::kResizeObject},
                                           FailureCase{"LengthDataInit", hostctl::SplineCall::kLengthDataInit}),
                         ParamName());

// Each allocation of a kind refused in turn, until a run meets no refusal:
// the module's own (list nodes, pool blocks) through the host's table, and
// the host's scene graph (nodes, clones): null or the whole spline, point
// for point the failure-free evaluation's, never one with a segment or the
// second child left out, and nothing kept.
class MixRefusedAllocations : public MixFixture, public ::testing::WithParamInterface<failure_test::Failing> {
 protected:
  // The spline's points in full precision, one per line; empty for none.
  static std::string PointsText(const SplineObject* s) {
    std::ostringstream text;
    text.precision(17);
    for (const LVector& p : spline_test::PointsOf(s)) text << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return text.str();
  }
};

TEST_P(MixRefusedAllocations, KeepNothingAndGiveTheWholeSplineOrNone) {
  AddChild({{LVector(0, 10, 0), LVector(60, 10, 0)}, {LVector(0, 20, 0), LVector(60, 20, 0)}});
  AddB();
  ASSERT_NE(Evaluate(), nullptr);
  ASSERT_EQ(result_->GetPointCount(), 2 * mix_sample_count);
  const std::string whole = PointsText(result_);
  SplineObject::Free(result_);
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [this] {
        SplineObject* out = mixer().GetContour(op_, nullptr, 0, nullptr);
        const std::string points = out ? PointsText(out) : std::string();
        SplineObject::Free(out);
        return points;
      },
      [] {}, whole, std::string(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MixRefusedAllocations,
                         ::testing::Values(failure_test::Failing::kTable, failure_test::Failing::kScene),
                         [](const ::testing::TestParamInfo<failure_test::Failing>& kind) {
                           return std::string(failure_test::FailingName(kind.param));
                         });

// --- The framework's cache ---

class MixCache : public MixFixture {
 protected:
  void SetUp() override {
    MixFixture::SetUp();
    doc_ = BaseDocument::Alloc();
    ASSERT_NE(doc_, nullptr);
    doc_->InsertObject(op_, nullptr, nullptr);
  }
  void TearDown() override {
    op_ = nullptr;  // the document frees it
    BaseDocument::Free(doc_);
    MixFixture::TearDown();
  }
  BaseObject* Build() {
    doc_->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
    return op_->GetCache();
  }
  BaseDocument* doc_ = nullptr;
};

// The tag is asked for its value at the document's time in seconds.
TEST_F(MixCache, SoundTagIsAskedAtTheDocumentTimeInSeconds) {
  AddA();
  AddB();
  BaseTag* tag = AddSoundTag(0.0);
  ASSERT_NE(tag, nullptr);
  doc_->SetFps(25);
  doc_->SetTime(BaseTime(50, 25));
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(ProgramOf(tag).times_asked, std::vector<double>{2.0});
}

TEST_F(MixCache, UnchangedSceneIsServedFromTheCacheAndAMovedChildRebuilds) {
  AddA();
  SplineObject* b = AddB();
  BaseObject* first = Build();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetMg(), LMatrix());
  EXPECT_EQ(Build(), first);
  b->SetMl(MatrixMove(LVector(0, 10, 0)));
  BaseObject* rebuilt = Build();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, first);
  EXPECT_TRUE(SamePoints(spline_test::PointsOf(static_cast<SplineObject*>(rebuilt)),
                         Line(LVector(0, 70, 0), LVector(10, 0, 0))));
}

}  // namespace
