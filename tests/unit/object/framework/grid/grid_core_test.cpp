// The evaluation core of a grid pass: the U and V splines of the grid, the
// result by UV mode and split switch with its code and names, who owns the
// intermediate splines afterwards, and whole builds with every allocation
// failing in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "unit/object/framework/grid/grid_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"
#include "hostctl/scene.h"
#include "support/param_name.h"

namespace {

using grid_test::AsSpline;
using grid_test::ChildNames;
using grid_test::Children;
using grid_test::GridFixture;
using grid_test::Moved;
using grid_test::NameOf;
using grid_test::SegmentPoints;
using spline_test::BoundEntries;
using spline_test::SegmentsOf;
using failure_test::Arm;
using failure_test::Disarm;
using failure_test::Failing;
using failure_test::FailingName;

using Points = std::vector<LVector>;

// Three straight inputs from x = 0 to 300 at z = 0, 100, 200 under the grid.
class GridCoreTest : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    AddStraightInputs(op_);
  }
  // A record as a builder fills it, for the given UV mode and split switches.
  void Start(Hrun_evaluateparms& work, LONG uv_mode, Bool split, LONG output_matrix_mode = output_matrix_self) {
    StartWork(work);
    work.uv_mode = uv_mode;
    work.split_u = work.split_v = work.split_uv = split;
    work.output_matrix_mode = output_matrix_mode;
  }
};

TEST_F(GridCoreTest, USegmentJoinsSampleJOfEveryInput) {
  Hrun_evaluateparms work;
  Start(work, 1, FALSE);
  work.spliref[0].canerase = 1;  // as the spline-list builder marks it
  BaseObject* result = RunCore(work);
  SplineObject* u = AsSpline(result);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(NameOf(u), "DEB(LftObj)_SegSpline");
  EXPECT_EQ(work.result_code, grid_result_u_spline);
  EXPECT_EQ(work.grid.built_count, 1);
  ASSERT_EQ(SegmentsOf(u), (std::vector<Segment>{{3, FALSE}, {3, FALSE}, {3, FALSE}}));
  for (LONG j = 0; j < 3; ++j) {
    const double x = 150.0 * j;
    EXPECT_EQ(SegmentPoints(u, j), (Points{LVector(x, 0, 0), LVector(x, 0, 100), LVector(x, 0, 200)})) << j;
  }
  // The delivered spline is no longer erasable: the release leaves it alive.
  EXPECT_EQ(work.spliref[0].spline, u);
  EXPECT_EQ(work.spliref[0].key, spliref_key_u_spline);
  EXPECT_EQ(work.spliref[0].in_use, 1);
  EXPECT_EQ(work.spliref[0].canerase, 0);
  Release(work);
  EXPECT_EQ(u->GetPointCount(), 9);
  BaseObject::Free(result);
}

TEST_F(GridCoreTest, VSegmentJoinsPositionKOfEveryUSegment) {
  Hrun_evaluateparms work;
  Start(work, 2, FALSE);
  work.spliref[1].canerase = 1;
  BaseObject* result = RunCore(work);
  SplineObject* v = AsSpline(result);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(work.result_code, grid_result_v_spline);
  ASSERT_EQ(SegmentsOf(v), (std::vector<Segment>{{3, FALSE}, {3, FALSE}, {3, FALSE}}));
  for (LONG k = 0; k < 3; ++k) {
    const double z = 100.0 * k;
    EXPECT_EQ(SegmentPoints(v, k), (Points{LVector(0, 0, z), LVector(150, 0, z), LVector(300, 0, z)})) << k;
  }
  // work_b, place j x 3 + k: U segment j at its position k.
  ASSERT_NE(work.work_b, nullptr);
  EXPECT_EQ(work.work_b[1 * 3 + 2], LVector(150, 0, 200));
  // The U spline went with the core's own handle; the record keeps no
  // pointer to it.
  EXPECT_EQ(work.spliref[0].spline, nullptr);
  EXPECT_EQ(work.spliref[1].spline, v);
  EXPECT_EQ(work.spliref[1].key, spliref_key_v_spline);
  EXPECT_EQ(work.spliref[1].canerase, 0);
  Release(work);
  EXPECT_EQ(v->GetPointCount(), 9);
  BaseObject::Free(result);
}

struct DeliveryCase {
  const char* name;
  LONG uv_mode;
  Bool split;
  LONG samples;
  LONG result_code;
  const char* result_name;
  std::vector<std::string> children;  // empty: the result is a spline
  LONG segments;                      // of a spline result
};

class DeliveryTest : public GridCoreTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryTest, DeliversByUVModeAndSplitSwitch) {
  const DeliveryCase& tc = GetParam();
  Hrun_evaluateparms work;
  Start(work, tc.uv_mode, tc.split, tc.split ? output_matrix_children : output_matrix_self);
  work.samples = tc.samples;
  work.spliref[0].canerase = tc.uv_mode == 1 ? 1 : 0;
  work.spliref[1].canerase = 1;
  BaseObject* result = RunCore(work);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(work.result_code, tc.result_code);
  EXPECT_EQ(NameOf(result), tc.result_name);
  if (tc.children.empty()) {
    ASSERT_NE(AsSpline(result), nullptr);
    EXPECT_EQ(AsSpline(result)->GetSegmentCount(), tc.segments);
  } else {
    EXPECT_EQ(result->GetType(), HOST_OBJECT_NULL);
    EXPECT_EQ(ChildNames(result), tc.children);
    for (BaseObject* child : Children(result)) {
      ASSERT_NE(AsSpline(child), nullptr);
      EXPECT_EQ(AsSpline(child)->GetSegmentCount(), 0) << "a single spline";
    }
  }
  Release(work);
  BaseObject::Free(result);
}

std::vector<std::string> Numbered(const char* prefix, int count, int width) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string digits = std::to_string(i);
    names.push_back(prefix + std::string(width - digits.size(), '0') + digits);
  }
  return names;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DeliveryTest,
    ::testing::Values(
        DeliveryCase{"USpline", 1, FALSE, 3, grid_result_u_spline, "DEB(LftObj)_SegSpline", {}, 3},
        DeliveryCase{"USegments", 1, TRUE, 3, grid_result_u_spline, "ListB_neu", Numbered("U_", 3, 2), 0},
        DeliveryCase{"TwelveUSegments", 1, TRUE, 12, grid_result_u_spline, "ListB_neu", Numbered("U_", 12, 3), 0},
        DeliveryCase{"VSpline", 2, FALSE, 3, grid_result_v_spline, "", {}, 3},
        DeliveryCase{"VSegments", 2, TRUE, 3, grid_result_v_segments, "", Numbered("V_", 3, 2), 0},
        DeliveryCase{"TenUSegmentsMakeTenPointVSegments", 2, TRUE, 10, grid_result_v_segments, "",
                     Numbered("V_", 3, 2), 0},
        DeliveryCase{"Combined", 3, FALSE, 3, grid_result_combined, "", {}, 6},
        DeliveryCase{"UThenVSegments", 3, TRUE, 3, grid_result_uv_segments, "ListB_neu",
                     Joined(Numbered("U_", 3, 2), Numbered("V_", 3, 2)), 0},
        DeliveryCase{"TenUThenThreeVSegments", 3, TRUE, 10, grid_result_uv_segments, "ListB_neu",
                     Joined(Numbered("U_", 10, 3), Numbered("V_", 3, 2)), 0}),
    ParamName());

// A square ring of side 300 at height z, and its point at the share t of
// its length.
Points Ring(double z) { return {LVector(0, 0, z), LVector(300, 0, z), LVector(300, 300, z), LVector(0, 300, z)}; }
LVector RingAt(double t, double z) {
  const double along = 1200.0 * t;
  if (along <= 300) return LVector(along, 0, z);
  if (along <= 600) return LVector(300, along - 300, z);
  if (along <= 900) return LVector(900 - along, 300, z);
  return LVector(0, 1200 - along, z);
}

// The inputs of a V-closed case, at z = 0, 100 and 200.
enum class VClosedInputs { lines, rings, ring_line_ring };

struct VClosedCase {
  const char* name;
  VClosedInputs inputs;
  LONG u_distribution;  // 0 per point, 1 even
  LONG uv_mode;
  std::vector<Segment> records;
  std::vector<Points> segments;
};

class VClosedTest : public GridCoreTest, public ::testing::WithParamInterface<VClosedCase> {
 protected:
  // Replaces the straight inputs by rings where the case asks for them.
  void PutRings(VClosedInputs inputs) {
    if (inputs == VClosedInputs::lines) return;
    while (BaseObject* child = op_->GetDown()) BaseObject::Free(child);
    for (double z : {0.0, 100.0, 200.0}) {
      if (inputs == VClosedInputs::ring_line_ring && z == 100.0) {
        AddSpline(op_, {LVector(0, 0, z), LVector(300, 0, z)});
        continue;
      }
      SplineObject* ring = spline_test::MakeSpline(Ring(z), SPLINETYPE_LINEAR, true);
      ASSERT_NE(ring, nullptr);
      ring->InsertUnderLast(op_);
    }
  }
};

// With V closed every input is sampled four times and the last U segment
// goes. A ring's last sample repeats its start, so that row alone goes; an
// open input is covered end to end by the three rows left. Each input goes by
// its own closing, in every U distribution mode, and the V closing joins the
// ends.
TEST_P(VClosedTest, ClosedInputsGoRoundOnceAndOpenOnesEndToEnd) {
  const VClosedCase& tc = GetParam();
  PutRings(tc.inputs);
  Set(609070, tc.u_distribution);
  Set(800600, TRUE);
  Hrun_evaluateparms work;
  Start(work, tc.uv_mode, FALSE);
  BaseObject* result = RunCore(work);
  SplineObject* spline = AsSpline(result);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(SegmentsOf(spline), tc.records);
  for (size_t k = 0; k < tc.segments.size(); ++k) {
    const Points got = SegmentPoints(spline, static_cast<LONG>(k));
    ASSERT_EQ(got.size(), tc.segments[k].size()) << k;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR((got[i] - tc.segments[k][i]).GetLength(), 0.0, 1e-9) << "segment " << k << " point " << i;
    }
  }
  Release(work);
  BaseObject::Free(result);
}

// U segment j of a ring, a line from x = 0 to 300 and a ring, at their
// samples t_ring and x_line.
Points RingLineRing(double t_ring, double x_line) {
  return {RingAt(t_ring, 0), LVector(x_line, 0, 100), RingAt(t_ring, 200)};
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, VClosedTest,
    ::testing::Values(
        VClosedCase{"OpenInputsKeepTheirEnds", VClosedInputs::lines, 1, 1, {{3, FALSE}, {3, FALSE}, {3, FALSE}},
                    {{LVector(0, 0, 0), LVector(0, 0, 100), LVector(0, 0, 200)},
                     {LVector(150, 0, 0), LVector(150, 0, 100), LVector(150, 0, 200)},
                     {LVector(300, 0, 0), LVector(300, 0, 100), LVector(300, 0, 200)}}},
        VClosedCase{"OpenInputsClosedAlongTheirWholeLength", VClosedInputs::lines, 1, 2,
                    {{3, TRUE}, {3, TRUE}, {3, TRUE}},
                    {{LVector(0, 0, 0), LVector(150, 0, 0), LVector(300, 0, 0)},
                     {LVector(0, 0, 100), LVector(150, 0, 100), LVector(300, 0, 100)},
                     {LVector(0, 0, 200), LVector(150, 0, 200), LVector(300, 0, 200)}}},
        VClosedCase{"RingsDropOnlyTheRepeatedRow", VClosedInputs::rings, 1, 1, {{3, FALSE}, {3, FALSE}, {3, FALSE}},
                    {{RingAt(0, 0), RingAt(0, 100), RingAt(0, 200)},
                     {RingAt(1.0 / 3, 0), RingAt(1.0 / 3, 100), RingAt(1.0 / 3, 200)},
                     {RingAt(2.0 / 3, 0), RingAt(2.0 / 3, 100), RingAt(2.0 / 3, 200)}}},
        VClosedCase{"RingsGoRoundOnce", VClosedInputs::rings, 1, 2, {{3, TRUE}, {3, TRUE}, {3, TRUE}},
                    {{RingAt(0, 0), RingAt(1.0 / 3, 0), RingAt(2.0 / 3, 0)},
                     {RingAt(0, 100), RingAt(1.0 / 3, 100), RingAt(2.0 / 3, 100)},
                     {RingAt(0, 200), RingAt(1.0 / 3, 200), RingAt(2.0 / 3, 200)}}},
        // The rings show their start once, the line reaches its last
        // control point.
        VClosedCase{"RingLineRingEven", VClosedInputs::ring_line_ring, 1, 1, {{3, FALSE}, {3, FALSE}, {3, FALSE}},
                    {RingLineRing(0, 0), RingLineRing(1.0 / 3, 150), RingLineRing(2.0 / 3, 300)}},
        // Per point: a ring's first three corners (the fourth sample is its
        // start again), the line's two control points and its middle.
        VClosedCase{"RingLineRingPerPoint", VClosedInputs::ring_line_ring, 0, 1,
                    {{3, FALSE}, {3, FALSE}, {3, FALSE}},
                    {RingLineRing(0, 0), RingLineRing(0.25, 150), RingLineRing(0.5, 300)}},
        VClosedCase{"RingsPerPoint", VClosedInputs::rings, 0, 1, {{3, FALSE}, {3, FALSE}, {3, FALSE}},
                    {{RingAt(0, 0), RingAt(0, 100), RingAt(0, 200)},
                     {RingAt(0.25, 0), RingAt(0.25, 100), RingAt(0.25, 200)},
                     {RingAt(0.5, 0), RingAt(0.5, 100), RingAt(0.5, 200)}}}),
    ParamName());

struct MissingCurveCase {
  const char* name;
  LONG mode;   // the distribution mode parameter set to the density mode
  LONG curve;  // the density curve the scene does not store
  LONG uv_mode;
  Points first_segment_after_the_start;  // segment 1 of the delivered spline
};

class MissingCurveTest : public GridCoreTest, public ::testing::WithParamInterface<MissingCurveCase> {};

// A density mode over a scene without its curve spaces the samples as the
// default flat curve does: evenly, not all at the start.
TEST_P(MissingCurveTest, SpacesTheSamplesEvenly) {
  const MissingCurveCase& tc = GetParam();
  Set(tc.mode, 2);
  op_->GetDataInstance()->RemoveData(tc.curve);
  Hrun_evaluateparms work;
  Start(work, tc.uv_mode, FALSE);
  BaseObject* result = RunCore(work);
  ASSERT_NE(AsSpline(result), nullptr);
  EXPECT_EQ(SegmentPoints(AsSpline(result), 1), tc.first_segment_after_the_start);
  Release(work);
  BaseObject::Free(result);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MissingCurveTest,
    ::testing::Values(
        MissingCurveCase{"U", 609070, 609200, 1, {LVector(150, 0, 0), LVector(150, 0, 100), LVector(150, 0, 200)}},
        MissingCurveCase{"V", 809070, 809200, 2, {LVector(0, 0, 100), LVector(150, 0, 100), LVector(300, 0, 100)}}),
    ParamName());

// The segmented output of UV mode 3 over open inputs with V closed: the U
// segments stay open, the V segments keep their closing.
TEST_F(GridCoreTest, SegmentedOutputKeepsEachSegmentsClosing) {
  Set(600200, 3);
  Set(800300, 3);
  Set(800600, TRUE);
  BaseObject* out = Build();
  ASSERT_NE(AsSpline(out), nullptr);
  EXPECT_EQ(SegmentsOf(AsSpline(out)),
            (std::vector<Segment>{{3, FALSE}, {3, FALSE}, {3, FALSE}, {3, TRUE}, {3, TRUE}, {3, TRUE}}));
  BaseObject::Free(out);
}

TEST_F(GridCoreTest, ClosingSwitchesCloseTheirSplineAndDropTheLastVSegment) {
  Hrun_evaluateparms work;
  Start(work, 3, FALSE);
  work.spliref[1].canerase = 1;  // as the segmented-spline builder marks it; its own handle frees the U spline
  work.u_closed_a = TRUE;
  work.v_only_closed = TRUE;
  work.u_closed_poly = TRUE;
  BaseObject* result = RunCore(work);
  SplineObject* combined = AsSpline(result);
  ASSERT_NE(combined, nullptr);
  // Three closed U segments, then the V spline's first two, closed.
  EXPECT_EQ(SegmentsOf(combined), (std::vector<Segment>{{3, TRUE}, {3, TRUE}, {3, TRUE}, {3, TRUE}, {3, TRUE}}));
  Release(work);
  BaseObject::Free(result);
}

TEST_F(GridCoreTest, OutputMatrixMovesTheResultIntoTheGeneratorUnlessSwitchedOff) {
  op_->SetMl(Moved(LVector(100, 0, 0)));
  for (Bool apply : {TRUE, FALSE}) {
    Hrun_evaluateparms work;
    Start(work, 1, TRUE, output_matrix_children);
    work.spliref[0].canerase = work.spliref[1].canerase = 1;  // as the spline-list builder marks them
    work.apply_output_matrix = apply;
    BaseObject* result = RunCore(work);
    ASSERT_NE(result, nullptr);
    SplineObject* first = AsSpline(result->GetDown());
    ASSERT_NE(first, nullptr);
    // The inputs lie under the moved generator: in its space they are where
    // they were put, in the world 100 further along x.
    EXPECT_EQ(spline_test::PointsOf(first)[2], LVector(apply ? 0 : 100, 0, 200)) << apply;
    Release(work);
    BaseObject::Free(result);
  }
}

TEST_F(GridCoreTest, WithoutInputTheCoreAnswersAnEmptyNullAndNoResultCode) {
  while (BaseObject* child = op_->GetDown()) BaseObject::Free(child);
  Hrun_evaluateparms work;
  Start(work, 1, FALSE);
  work.spliref[0].canerase = 1;
  BaseObject* result = RunCore(work);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(result->GetDown(), nullptr);
  EXPECT_EQ(NameOf(result), "");
  EXPECT_EQ(work.result_code, grid_result_none);
  EXPECT_EQ(work.spliref[0].key, -1);
  EXPECT_EQ(work.grid.built_count, 0);
  EXPECT_EQ(work.erase_splines(), 0);
  work.erase_work_memory();
  BaseObject::Free(result);
}

// Every UV mode with either split switch and every choice of the builder's
// erasable marks: what the core hands back outlives the release of the
// record, and nothing is freed twice (the sanitizer preset checks both).
using OwnershipCase = std::tuple<LONG, Bool, LONG, LONG>;

class OwnershipTest : public GridCoreTest, public ::testing::WithParamInterface<OwnershipCase> {};

// Touches every point of the result and of its children.
LONG CountPoints(BaseObject* op) {
  LONG points = 0;
  if (SplineObject* spline = AsSpline(op)) {
    for (const LVector& p : spline_test::PointsOf(spline)) points += p.x >= -1e9 ? 1 : 0;
  }
  for (BaseObject* child : Children(op)) points += CountPoints(child);
  return points;
}

TEST_P(OwnershipTest, ResultOutlivesTheReleaseOfTheRecord) {
  const auto [uv_mode, split, erase_u, erase_v] = GetParam();
  {
    // The pool's first block stays for the process.
    Hrun_evaluateparms warm;
    StartWork(warm);
    BaseObject* result = RunCore(warm);
    Release(warm);
    BaseObject::Free(result);
  }
  const std::int64_t live = hostctl::LiveNodesTotal();
  const LONG entries = BoundEntries();
  Hrun_evaluateparms work;
  Start(work, uv_mode, split, split ? output_matrix_children : output_matrix_self);
  work.spliref[0].canerase = erase_u;
  work.spliref[1].canerase = erase_v;
  BaseObject* result = RunCore(work);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(work.result_code, grid_result_none);
  if (uv_mode == 2 || uv_mode == 3) {
    EXPECT_EQ(work.spliref[0].spline, nullptr);
  }
  Release(work);
  EXPECT_GT(CountPoints(result), 0);
  // What the builder kept (not erasable, not the result) stays with it.
  for (Hspliref& ref : work.spliref) {
    if (ref.spline && ref.spline != result) SplineObject::Free(ref.spline);
  }
  BaseObject::Free(result);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live);
  EXPECT_EQ(BoundEntries(), entries);
}

std::string OwnershipName(const ::testing::TestParamInfo<OwnershipCase>& tc) {
  const auto [uv_mode, split, erase_u, erase_v] = tc.param;
  return "UV" + std::to_string(uv_mode) + (split ? "Split" : "Whole") + "EraseU" + std::to_string(erase_u) +
         "EraseV" + std::to_string(erase_v);
}

INSTANTIATE_TEST_SUITE_P(Combinations, OwnershipTest,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(FALSE, TRUE),
                                            ::testing::Values(0, 1), ::testing::Values(0, 1)),
                         OwnershipName);

TEST_F(GridCoreTest, AnyOtherUVModeHandsBackTheUSplineAsItIs) {
  op_->SetMl(Moved(LVector(100, 0, 0)));
  Hrun_evaluateparms work;
  Start(work, 7, TRUE);
  work.spliref[0].canerase = 1;
  BaseObject* result = RunCore(work);
  ASSERT_NE(AsSpline(result), nullptr);
  EXPECT_EQ(work.result_code, grid_result_none);
  EXPECT_EQ(AsSpline(result)->GetSegmentCount(), 3);
  EXPECT_EQ(spline_test::PointsOf(AsSpline(result))[0], LVector(100, 0, 0)) << "left in world space";
  Release(work);
  EXPECT_EQ(AsSpline(result)->GetPointCount(), 9);
  BaseObject::Free(result);
}

struct BuildCase {
  const char* name;
  LONG output_type;
  LONG uv_mode;
  Bool v_closed;
  const char* output;
};

class WholeBuildTest : public GridCoreTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(WholeBuildTest, OutputOfEveryTypeAndMode) {
  const BuildCase& tc = GetParam();
  Set(600200, tc.output_type);
  Set(800300, tc.uv_mode);
  Set(800600, tc.v_closed);
  BaseObject* out = Build();
  EXPECT_EQ(hostctl::DescribeOutput(out), tc.output);
  BaseObject::Free(out);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WholeBuildTest,
    ::testing::Values(BuildCase{"ListU", 0, 1, FALSE, "null children=3"},
                      BuildCase{"ListV", 0, 2, FALSE, "null children=3"},
                      BuildCase{"ListUV", 0, 3, FALSE, "null children=6"},
                      BuildCase{"SegmentedU", 3, 1, FALSE, "spline points=9 segments=3"},
                      BuildCase{"SegmentedUVClosed", 3, 1, TRUE, "spline points=9 segments=3"},
                      BuildCase{"SegmentedV", 3, 2, FALSE, "spline points=9 segments=3"},
                      BuildCase{"SegmentedUV", 3, 3, FALSE, "spline points=18 segments=6"},
                      BuildCase{"SegmentedUnknownUVMode", 3, 9, FALSE, "spline points=9 segments=3"}),
    ParamName());

// --- Every allocation failing in turn ---

struct WalkConfig {
  const char* name;
  LONG output_type;
  LONG uv_mode;
  Bool u_closed;
  Bool v_closed;
  bool nested;
  LONG distribution = 1;  // of both directions; 0 samples at the control points
};

using WalkCase = std::tuple<WalkConfig, Failing>;

class FailureWalkTest : public GridCoreTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    const WalkConfig& config = std::get<0>(GetParam());
    Set(600200, config.output_type);
    Set(800300, config.uv_mode);
    Set(600600, config.u_closed);
    Set(800600, config.v_closed);
    Set(609070, config.distribution);
    Set(809070, config.distribution);
    if (config.nested) {
      // A nested grid over its own three inputs, and a child of two segments
      // for a second pass in which the nested grid is built again.
      BaseObject* nested = NewGrid();
      ASSERT_NE(nested, nullptr);
      Set(nested, 800300, 3);
      AddStraightInputs(nested);
      nested->InsertUnderLast(op_);
      AddSpline(op_, {LVector(0, 0, 300), LVector(300, 0, 300), LVector(0, 0, 400), LVector(300, 0, 400)},
                {{2, FALSE}, {2, FALSE}});
    }
  }
  void BuildAndFree() {
    BaseObject* out = Build();
    BaseObject::Free(out);
  }
  // How many calls of that kind a build makes without failures.
  std::int64_t CallsOfACleanBuild(Failing kind) {
    return failure_test::CallsOf(kind, [this] { BuildAndFree(); });
  }
};

TEST_P(FailureWalkTest, EveryFailureLeavesALiveResultOrNoneAndNothingBehind) {
  const Failing kind = std::get<1>(GetParam());
  BuildAndFree();  // the pool's first block stays for the process
  const std::string clean = [&] {
    BaseObject* out = Build();
    const std::string described = hostctl::DescribeOutput(out);
    BaseObject::Free(out);
    return described;
  }();
  const std::int64_t live = hostctl::LiveNodesTotal();
  const LONG entries = BoundEntries();
  const std::int64_t length_data = hostctl::LiveLengthData();
  const std::int64_t calls = CallsOfACleanBuild(kind);
  ASSERT_GE(calls, 0);
  for (std::int64_t n = 1; n <= calls + 1; ++n) {
    Arm(kind, n);
    BaseObject* out = Build();
    Disarm();
    const std::string described = hostctl::DescribeOutput(out);
    if (n > calls) {
      EXPECT_EQ(described, clean);
    }
    BaseObject::Free(out);
    ASSERT_EQ(hostctl::LiveNodesTotal(), live) << n << ": " << described;
    ASSERT_EQ(BoundEntries(), entries) << n;
    ASSERT_EQ(hostctl::LiveLengthData(), length_data) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, FailureWalkTest,
    ::testing::Combine(::testing::Values(WalkConfig{"ListU", 0, 1, FALSE, FALSE, false},
                                         WalkConfig{"ListUV", 0, 3, FALSE, FALSE, false},
                                         WalkConfig{"ListVNested", 0, 2, FALSE, FALSE, true},
                                         WalkConfig{"SegmentedV", 3, 2, FALSE, FALSE, false},
                                         WalkConfig{"SegmentedUVClosed", 3, 3, TRUE, TRUE, false},
                                         WalkConfig{"SegmentedUNested", 3, 1, TRUE, FALSE, true},
                                         WalkConfig{"ListUVAtControlPoints", 0, 3, FALSE, TRUE, false, 0}),
                       ::testing::Values(Failing::kTable, Failing::kScene, Failing::kSplineAlloc, Failing::kResize,
                                         Failing::kLengthAlloc, Failing::kLengthInit)),
    [](const ::testing::TestParamInfo<WalkCase>& tc) {
      return std::string(std::get<0>(tc.param).name) + FailingName(std::get<1>(tc.param));
    });

}  // namespace
