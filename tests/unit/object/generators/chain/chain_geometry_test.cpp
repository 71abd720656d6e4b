// The chaining generator's output: one chained path, segments trimmed each,
// segments within the range of the whole chain, and what failures give.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "support/param_name.h"
#include "unit/object/generators/chain/chain_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"

using namespace chain_test;

namespace {

// --- One chained path ---

class ChainPathTest : public ChainFixture {
 protected:
  // The generator over one straight input from (0, 0, 0) to (70, 0, 0).
  void BuildOne() {
    Build({Spline("A")});
    SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(70, 0, 0)});
  }
  // Samples of the chain in the generator's space.
  std::vector<LVector> Samples() {
    SaEXP_GC_inobjlist inputs;
    EXPECT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
    Tchain_build build(inputs.handles);
    EXPECT_TRUE(build.measure());
    std::vector<LVector> samples(8);
    sample_chain(build, !op()->GetMg(), samples.data(), nullptr);
    return samples;
  }
};

// The last sample falls at 0.999 of the length; the path is then resampled evenly.
TEST_F(ChainPathTest, OneInputGivesEightEvenPointsShortOfItsEnd) {
  BuildOne();
  SplineObject* result = Evaluate();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetSegmentCount(), 0);
  EXPECT_EQ(result->GetInterpolationType(), SPLINETYPE_LINEAR);
  ExpectPoints(spline_test::PointsOf(result), Line8(LVector(0, 0, 0), LVector(69.93, 0, 0)));
}

TEST_F(ChainPathTest, TwoEqualInputsShareTheSamplesAndJoinEndToStart) {
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["B"], {LVector(100, 50, 0), LVector(100, 60, 0)});
  const Real step = 20 * 0.999 / 7;
  std::vector<LVector> want = {LVector(0, 0, 0)};
  for (int i = 1; i <= 3; ++i) want.push_back(LVector(i * step, 0, 0));
  for (int i = 4; i <= 7; ++i) want.push_back(LVector(10, i * step - 10, 0));
  ExpectPoints(Samples(), want);
}

TEST_F(ChainPathTest, ShortMiddleInputThatNoSampleHitsIsLeftOut) {
  Build({Spline("A"), Spline("M"), Spline("C")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["M"], {LVector(0, 0, 0), LVector(0, 0, 0.5)});
  SetPoints((*this)["C"], {LVector(0, 0, 0), LVector(0, 10, 0)});
  const Real step = 20.5 * 0.999 / 7;
  const std::vector<LVector> samples = Samples();
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Near(samples[i], LVector(i * step, 0, 0))) << i;
  // C starts where A ends: M's half unit along Z is nowhere.
  for (int i = 4; i <= 7; ++i) EXPECT_TRUE(Near(samples[i], LVector(10, i * step - 10.5, 0))) << i;
}

// A first input shorter than one step gets no sample: the path starts where
// the first sampled input starts.
TEST_F(ChainPathTest, FirstInputShorterThanAStepIsLeftOut) {
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(0, 0, 1)});
  SetPoints((*this)["B"], {LVector(100, 50, 0), LVector(120, 50, 0)});
  const Real step = 21 * 0.999 / 7;
  std::vector<LVector> want;
  for (int i = 0; i < 8; ++i) want.push_back(LVector(i == 0 ? 0.0 : i * step - 1, 0, 0));
  ExpectPoints(Samples(), want);
}

// In the generator's space the samples are the world chain turned back: a
// joint is moved by the generator's turn alone, never by its position.
TEST_F(ChainPathTest, SamplesOfAMovedAndTurnedGeneratorAreTheWorldChainTurnedBack) {
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["B"], {LVector(100, 50, 0), LVector(100, 60, 0)});
  op()->SetMl(LMatrix(LVector(5, 6, 7), LVector(0, 2, 0), LVector(-2, 0, 0), LVector(0, 0, 2)));
  const std::vector<LVector> local = Samples();
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  Tchain_build build(inputs.handles);
  ASSERT_TRUE(build.measure());
  std::vector<LVector> world(8);
  sample_chain(build, LMatrix(), world.data(), nullptr);
  std::vector<LVector> turned;
  for (const LVector& p : local) turned.push_back(op()->GetMg().TransformVector(p));
  ExpectPoints(turned, world);
}

TEST_F(ChainPathTest, OutputIsToldItChanged) {
  BuildOne();
  SplineObject* result = Evaluate();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(hostctl::MessagesReceived(*result, MSG_UPDATE), 1);
}

struct RangeCase {
  std::string name;
  Real start;
  Real end;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ChainPathRangeTest : public ChainPathTest, public ::testing::WithParamInterface<RangeCase> {};

// Point k lies at the fraction start + (end - start) k / 7 of the 8-point
// path, the end read as at most 1; fractions outside 0..1 reach the point
// query, which holds them to the path's ends.
TEST_P(ChainPathRangeTest, PointsCoverTheRangeOfThePath) {
  BuildOne();
  SplineObject* result = Evaluate(GetParam().start, GetParam().end, FALSE, FALSE);
  ASSERT_NE(result, nullptr);
  const Real end = std::min(GetParam().end, 1.0);
  std::vector<LVector> want;
  for (int k = 0; k < 8; ++k) {
    const Real t = GetParam().start + (end - GetParam().start) * k / 7.0;
    want.push_back(LVector(69.93 * std::clamp(t, 0.0, 1.0), 0, 0));
  }
  ExpectPoints(spline_test::PointsOf(result), want);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ChainPathRangeTest,
                         ::testing::Values(RangeCase{"MiddleHalf", 0.25, 0.75}, RangeCase{"Backwards", 0.8, 0.2},
                                           RangeCase{"StartBeforeThePath", -0.2, 1.0},
                                           RangeCase{"EndAboveOneActsAsOne", 0.0, 1.3},
                                           RangeCase{"BothBeforeThePath", -0.7, -0.2}),
                         ParamName());

// The path lies in the generator's space and begins at its origin; placed by
// the generator it runs as the input runs in the world. The input is turned
// against the generator, so the two placements cannot stand in for each other.
TEST_F(ChainPathTest, PathKeepsTheWorldDirectionOfItsInput) {
  BuildOne();
  op()->SetMl(LMatrix(LVector(5, 6, 7), LVector(0, 1, 0), LVector(-1, 0, 0), LVector(0, 0, 1)));
  (*this)["A"]->SetMl(LMatrix(LVector(1, 2, 3), LVector(0, 0, 1), LVector(0, 1, 0), LVector(-1, 0, 0)));
  SplineObject* result = Evaluate();
  ASSERT_NE(result, nullptr);
  const std::vector<LVector> points = spline_test::PointsOf(result);
  const LVector input_direction = (*this)["A"]->GetMg().TransformVector(LVector(69.93, 0, 0));
  ExpectPoints({points[0], op()->GetMg().TransformVector(points[7] - points[0])}, {LVector(0, 0, 0), input_direction});
}

TEST_F(ChainPathTest, TrimTakesParametersOutsideTheRangeAsTheEnds) {
  const std::vector<LVector> line = Line8(LVector(0, 0, 0), LVector(70, 0, 0));
  LVector out[8];
  ASSERT_TRUE(trim_by_resampling(line.data(), -0.2, 1.7, out));
  EXPECT_TRUE(Near(out[0], LVector(0, 0, 0)));
  EXPECT_TRUE(Near(out[7], LVector(70, 0, 0)));
}

// Eight points along x, spaced by the given weights, bent up by `rise`.
std::vector<LVector> Uneven(const std::vector<Real>& gaps, Real rise) {
  std::vector<LVector> points = {LVector(0, 0, 0)};
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    points.push_back(points.back() + LVector(gaps[k], rise * static_cast<Real>(k % 2), 0));
  }
  return points;
}

// One path refilled for trim after trim answers, bit for bit, what a path made
// for each trim answers, and the host makes one spline for all of them.
TEST_F(ChainPathTest, ARefilledTrimPathAnswersAsAFreshOne) {
  const std::vector<std::vector<LVector>> inputs = {Uneven({1, 1, 1, 7, 10, 20, 30}, 0),
                                                    Uneven({30, 20, 10, 7, 1, 1, 1}, 5),
                                                    Uneven({2, 9, 2, 9, 2, 9, 2}, -3)};
  std::vector<std::vector<LVector>> fresh;
  for (const std::vector<LVector>& points : inputs) {
    std::vector<LVector> out(8);
    ASSERT_TRUE(trim_by_resampling(points.data(), 0.15, 0.8, out.data()));
    fresh.push_back(out);
  }
  const std::int64_t splines_before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
  Ttrim_path path;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::vector<LVector> out(8);
    ASSERT_TRUE(path.resample(inputs[i].data(), 0.15, 0.8, out.data()));
    for (std::size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k].x, fresh[i][k].x) << i << "/" << k;
      EXPECT_EQ(out[k].y, fresh[i][k].y) << i << "/" << k;
      EXPECT_EQ(out[k].z, fresh[i][k].z) << i << "/" << k;
    }
  }
  EXPECT_EQ(hostctl::NodesMade(HOST_OBJECT_SPLINE) - splines_before, 1);
}

// --- Segments ---

// What a segment of the output should be: inputs A, B, ... are straight
// lines of length 10 placed end to start, A along X from the origin, B along
// Y from A's end; a segment covers one of them from u0 to u1.
struct Piece {
  char input;
  Real u0;
  Real u1;
};

std::vector<LVector> PiecePoints(const Piece& p) {
  const LVector a = p.input == 'A' ? LVector(10 * p.u0, 0, 0) : LVector(10, 10 * p.u0, 0);
  const LVector b = p.input == 'A' ? LVector(10 * p.u1, 0, 0) : LVector(10, 10 * p.u1, 0);
  return Line8(a, b);
}

struct SegmentCase {
  std::string name;
  int inputs;
  Real start;
  Real end;
  Bool trim_each;
  std::vector<Piece> want;
};
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class ChainSegmentTest : public ChainFixture, public ::testing::WithParamInterface<SegmentCase> {
 protected:
  void BuildInputs(int count) {
    if (count == 1) {
      Build({Spline("A")});
    } else {
      Build({Spline("A"), Spline("B")});
      SetPoints((*this)["B"], {LVector(300, 40, 0), LVector(300, 50, 0)});
    }
    SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  }
};

TEST_P(ChainSegmentTest, SegmentsOfEightPointsCoverTheSelectedPieces) {
  const SegmentCase& tc = GetParam();
  BuildInputs(tc.inputs);
  SplineObject* result = Evaluate(tc.start, tc.end, TRUE, tc.trim_each);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetInterpolationType(), SPLINETYPE_LINEAR);
  ASSERT_EQ(result->GetSegmentCount(), static_cast<LONG>(tc.want.size()));
  EXPECT_EQ(result->GetPointCount(), static_cast<LONG>(8 * tc.want.size()));
  for (std::size_t s = 0; s < tc.want.size(); ++s) {
    SCOPED_TRACE("segment " + std::to_string(s));
    EXPECT_EQ(result->GetSegmentR()[s].cnt, 8);
    EXPECT_FALSE(result->GetSegmentR()[s].closed);
    ExpectPoints(SegmentPoints(result, static_cast<LONG>(s)), PiecePoints(tc.want[s]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ChainSegmentTest,
    ::testing::Values(
        SegmentCase{"WholeChain", 2, 0.0, 1.0, FALSE, {{'A', 0, 1}, {'B', 0, 1}}},
        SegmentCase{"MiddleHalf", 2, 0.25, 0.75, FALSE, {{'A', 0.5, 1}, {'B', 0, 0.5}}},
        SegmentCase{"ReversedRangeReversesEachSegment", 2, 0.75, 0.25, FALSE, {{'A', 1, 0.5}, {'B', 0.5, 0}}},
        SegmentCase{"InsideTheSecondInput", 2, 0.6, 0.9, FALSE, {{'B', 0.2, 0.8}}},
        // At the joint the range start takes the earlier input: its end point, eight times.
        SegmentCase{"StartOnTheJoint", 2, 0.5, 1.0, FALSE, {{'A', 1, 1}, {'B', 0, 1}}},
        SegmentCase{"StartBeforeTheChain", 1, -0.5, 0.25, FALSE, {{'A', 0, 0.25}}},
        SegmentCase{"EndAboveOneActsAsOne", 2, 0.0, 1.3, FALSE, {{'A', 0, 1}, {'B', 0, 1}}},
        SegmentCase{"RangeBeforeTheChainSelectsNothing", 2, -0.5, -0.25, FALSE, {}},
        SegmentCase{"TrimmedEach", 2, 0.25, 0.75, TRUE, {{'A', 0.25, 0.75}, {'B', 0.25, 0.75}}},
        SegmentCase{"TrimmedEachBackwards", 2, 0.8, 0.2, TRUE, {{'A', 0.8, 0.2}, {'B', 0.8, 0.2}}}),
    ParamName());

TEST_F(ChainFixture, SegmentsTrimmedEachLeaveOutInputsWithoutLength) {
  Build({Spline("A"), Spline("Z"), Spline("C")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["Z"], {LVector(3, 3, 3), LVector(3, 3, 3)});
  SetPoints((*this)["C"], {LVector(50, 50, 50), LVector(50, 55, 50)});
  SplineObject* result = Evaluate(0.0, 1.0, TRUE, TRUE);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetSegmentCount(), 2);
  ExpectPoints(SegmentPoints(result, 0), Line8(LVector(0, 0, 0), LVector(10, 0, 0)));
  ExpectPoints(SegmentPoints(result, 1), Line8(LVector(10, 0, 0), LVector(10, 5, 0)));
}

TEST_F(ChainFixture, InputsWithoutLengthGiveNoOutput) {
  Build({Spline("Z")});
  SetPoints((*this)["Z"], {LVector(3, 3, 3), LVector(3, 3, 3)});
  for (Bool segments : {FALSE, TRUE}) {
    for (Bool trim_each : {FALSE, TRUE}) EXPECT_EQ(Evaluate(0.0, 1.0, segments, trim_each), nullptr);
  }
}

// The unused variant: one segment per run of points from the same input.
TEST_F(ChainFixture, PathByInputSplitsWhereTheInputChanges) {
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["B"], {LVector(100, 50, 0), LVector(110, 50, 0)});
  result_ = chain().Simpadd_EXPeriment_GetContour_1(op(), nullptr, 0.0, nullptr);
  ASSERT_NE(result_, nullptr);
  ASSERT_EQ(result_->GetPointCount(), 8);
  ASSERT_EQ(result_->GetSegmentCount(), 2);
  // Points 0..3 lie in the intervals of samples 0..3 (the first input), the others later.
  EXPECT_EQ(result_->GetSegmentR()[0].cnt, 4);
  EXPECT_EQ(result_->GetSegmentR()[1].cnt, 4);
  ExpectPoints(spline_test::PointsOf(result_), Line8(LVector(0, 0, 0), LVector(19.98, 0, 0)));
}

// Sample 0 counts for the first sampled input, not for an input no sample hit.
TEST_F(ChainFixture, PathByInputStartsWithTheFirstSampledInput) {
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(0, 0, 1)});
  SetPoints((*this)["B"], {LVector(100, 50, 0), LVector(120, 50, 0)});
  result_ = chain().Simpadd_EXPeriment_GetContour_1(op(), nullptr, 0.0, nullptr);
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(spline_test::SegmentsOf(result_), (std::vector<Segment>{{8, FALSE}}));
}

// --- Failures ---

struct FailureCase {
  std::string name;
  failure_test::Failing kind;
  Bool segments;
  Bool trim_each;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ChainFailureTest : public ChainFixture, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void TearDown() override {
    failure_test::Disarm();
    ChainFixture::TearDown();
  }
};

// Whatever allocation fails, the answer is either no spline or the whole
// right one: never points at the origin without their segments, never a
// spline already given back to the pool.
TEST_P(ChainFailureTest, EveryFailureGivesNoSplineOrTheRightOne) {
  const FailureCase& tc = GetParam();
  Build({Spline("A"), Spline("B")});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(10, 0, 0)});
  SetPoints((*this)["B"], {LVector(300, 40, 0), LVector(300, 50, 0)});
  SplineObject* expected = Evaluate(0.25, 0.75, tc.segments, tc.trim_each);
  ASSERT_NE(expected, nullptr);
  const std::vector<LVector> want_points = spline_test::PointsOf(expected);
  const std::vector<Segment> want_segments = spline_test::SegmentsOf(expected);
  const std::int64_t calls = failure_test::CallsOf(tc.kind, [&] {
    SplineObject* result = chain().GetContour(op(), op()->GetDocument(), 0.0, nullptr);
    SplineObject::Free(result);
  });
  ASSERT_GT(calls, 0);
  int failed = 0;
  for (std::int64_t n = 1; n <= calls; ++n) {
    failure_test::Arm(tc.kind, n);
    SplineObject* result = Evaluate();
    failure_test::Disarm();
    if (!result) {
      ++failed;
      continue;
    }
    SCOPED_TRACE("failing call " + std::to_string(n));
    EXPECT_EQ(spline_test::SegmentsOf(result), want_segments);
    ExpectPoints(spline_test::PointsOf(result), want_points);
  }
  EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChainFailureTest,
    ::testing::Values(FailureCase{"PathSplineAlloc", failure_test::Failing::kSplineAlloc, FALSE, FALSE},
                      FailureCase{"PathMemory", failure_test::Failing::kTable, FALSE, FALSE},
                      FailureCase{"TrimmedEachSplineAlloc", failure_test::Failing::kSplineAlloc, TRUE, TRUE},
                      FailureCase{"TrimmedEachSegmentTable", failure_test::Failing::kScene, TRUE, TRUE},
                      FailureCase{"TrimmedEachMemory", failure_test::Failing::kTable, TRUE, TRUE},
                      FailureCase{"InRangeSplineAlloc", failure_test::Failing::kSplineAlloc, TRUE, FALSE},
                      FailureCase{"InRangeSegmentTable", failure_test::Failing::kScene, TRUE, FALSE},
                      FailureCase{"InRangeMemory", failure_test::Failing::kTable, TRUE, FALSE}),
    ParamName());

}  // namespace
