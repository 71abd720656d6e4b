// Sample positions of the grid generator: per-point positions read from line
// objects, even positions, the density mapping, the short counts, and what a
// sampler answers when it cannot read the spline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "object/framework/grid/gravitation_gridsampling.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::MakeSpline;

// Selects the fill function the parameterised test calls: per_point runs fill_argarr_0x10, even_u
// runs fill_argarr_0x20 and even_v runs fill_argarr_0x30.
enum class Sampler { per_point, even_u, even_v };
// Selects what TableOf writes. With none, every entry stays 0.5 and the sampler is handed a null
// table. With flat, knot k holds k/98. With squared, knot k holds (k/98)^2.
enum class Table { none, flat, squared };
// Selects the allocation refused during the call. line_object refuses the first scene allocation.
// counts_array refuses the first plain allocation, which the test then expects to see counted in
// refused_allocs.
enum class Failure { none, line_object, counts_array };

// What the output holds beyond the requested entries.
constexpr double kGuard = -7.0;
// Every output vector holds the requested entries plus these two, all prefilled with kGuard, so a
// write past the count shows up as a changed guard.
constexpr LONG kGuardEntries = 2;
// Knots 0 to 98 give x = k/98 running from 0 to exactly 1, so knot 98 holds 1 in both the flat and
// the squared table.
constexpr LONG kKnots = 99;

// Straight points along x, so line-object positions are exact.
std::vector<LVector> StraightPoints(LONG n) {
  std::vector<LVector> points;
  // Point k sits at x = 10k, so every segment has the same length; for n = 4 the points are 0, 10,
  // 20 and 30.
  for (LONG k = 0; k < n; ++k) points.push_back({10.0 * k, 0, 0});
  return points;
}

std::vector<double> TableOf(Table table) {
  std::vector<double> knots(kKnots, 0.5);  // a table nothing should read
  for (LONG k = 0; k < kKnots; ++k) {
    // Example: k = 49 gives x = 0.5, so the flat table stores 0.5 and the squared table stores
    // 0.25.
    const double x = k / 98.0;
    if (table == Table::flat) knots[k] = x;
    if (table == Table::squared) knots[k] = x * x;
  }
  return knots;
}

std::vector<double> Even(LONG count) {
  std::vector<double> positions;
  // Spreads count positions from 0 to 1 inclusive, so Even(4) is 0, 1/3, 2/3, 1; the cases here
  // call it only with counts of 3 or more.
  for (LONG i = 0; i < count; ++i) positions.push_back(static_cast<double>(i) / (count - 1));
  return positions;
}

// One row of the parameterised test: the spline to build, the request, the work parameters and the
// positions the leading entries must hold.
struct SamplingCase {
  std::string name;
  Sampler sampler;
  LONG points;  // of a straight spline; -1: no spline
  bool closed;
  // Number of positions requested; the short-count cases also pass zero and negative values.
  LONG count;
  LONG spacing;
  bool periodic;  // v_closed_copy
  Table table;    // the sampler's own density table
  Failure failure;
  // Only the first expected.size() entries are compared. Every later entry must still hold kGuard,
  // so an empty list asserts that nothing was written.
  std::vector<double> expected;
};

class GridSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  // As members, the three guards are constructed before SetUp and destroyed in reverse declaration
  // order after each test.
  ModuleStateGuard state_;
  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};

class SamplerCaseTest : public GridSamplingTest, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(SamplerCaseTest, WritesThePositionsAndNothingBeyond) {
  const SamplingCase& tc = GetParam();
  // A negative point count leaves the request without a spline, which the no-spline cases rely on.
  SplineObject* spline = tc.points < 0 ? nullptr : MakeSpline(StraightPoints(tc.points), SPLINETYPE_LINEAR, tc.closed);
  // Passes when no spline was asked for or when construction produced one.
  ASSERT_TRUE(tc.points < 0 || spline);
  const std::vector<double> own = TableOf(tc.table);
  // A decoy table filled with 0.5, handed to whichever axis the sampler under test is not meant to
  // read.
  const std::vector<double> other = TableOf(Table::none);
  Hrun_evaluateparms work;
  work.v_closed_copy = tc.periodic ? TRUE : FALSE;
  const double* own_ref = tc.table == Table::none ? nullptr : own.data();
  // even_v gets the decoy as its U table and even_u gets it as its V table. per_point gets its own
  // table on both axes, or null on both with Table::none.
  work.u_table_ref = tc.sampler == Sampler::even_v ? other.data() : own_ref;
  work.v_table_ref = tc.sampler == Sampler::even_u ? other.data() : own_ref;
  Hfill_argarr_parms request;
  request.spline = spline;
  request.count = tc.count;
  request.spacing = tc.spacing;
  // The count is clamped at zero before the guards are added: count -1 gives a two-entry vector,
  // and count 4 gives six entries.
  std::vector<double> out(static_cast<size_t>(std::max<LONG>(tc.count, 0) + kGuardEntries), kGuard);
  // Snapshot taken before the call, so both the refusal check and the leak check compare against
  // the counts at this point.
  const hostctl::AllocStats before = hostctl::GetAllocStats();

  // The failure is armed just before the call, so the first allocation of that kind inside the
  // sampler is the one refused.
  if (tc.failure == Failure::line_object) hostctl::FailSceneAllocationNumber(1);
  if (tc.failure == Failure::counts_array) hostctl::FailAllocationNumber(1);
  switch (tc.sampler) {
    case Sampler::per_point:
      fill_argarr_0x10(out.data(), request, work, 0);
      break;
    case Sampler::even_u:
      fill_argarr_0x20(out.data(), request, work, 0);
      break;
    case Sampler::even_v:
      fill_argarr_0x30(out.data(), request, work, 0);
      break;
  }
  // A refusal must be counted exactly in the counts_array cases.
  const bool refused = hostctl::GetAllocStats().refused_allocs > before.refused_allocs;
  EXPECT_EQ(refused, tc.failure == Failure::counts_array);
  // Clears both kinds of failure, so a refusal the call never reached stays armed neither for the
  // checks below nor for the next case.
  hostctl::ClearSceneFailures();
  hostctl::ClearAllocationFailures();

  const size_t written = tc.expected.size();
  for (size_t i = 0; i < written; ++i) EXPECT_NEAR(out[i], tc.expected[i], 1e-12) << "entry " << i;
  for (size_t i = written; i < out.size(); ++i) EXPECT_EQ(out[i], kGuard) << "entry " << i << " is beyond the count";
  // No line object may outlive the call, including runs where an allocation was refused.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_LINE), 0);
  // The number of live blocks must match the snapshot, so the sampler keeps no allocation on any
  // path.
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  SplineObject::Free(spline);
}

// The three spacing modes passed in request.spacing.
constexpr LONG kPerPoint = grid_spacing_per_point;
constexpr LONG kEven = grid_spacing_even;
constexpr LONG kDensity = grid_spacing_density;

// The short counts are the same for every sampler, flag and spacing.
std::vector<SamplingCase> ShortCountCases() {
  struct Variant {
    const char* name;
    Sampler sampler;
    LONG spacing;
    bool periodic;
  };
  // Covers each sampler with both periodic settings and, for the even samplers, both the even and
  // the density spacing.
  const Variant variants[] = {{"per_point", Sampler::per_point, kPerPoint, false},
                              {"per_point_periodic", Sampler::per_point, kPerPoint, true},
                              {"even_u", Sampler::even_u, kEven, false},
                              {"even_u_periodic_density", Sampler::even_u, kDensity, true},
                              {"even_v", Sampler::even_v, kEven, false},
                              {"even_v_periodic_density", Sampler::even_v, kDensity, true}};
  // Indexed by count + 1: counts -1 and 0 write nothing, count 1 writes only 0, and count 2 writes
  // 0 and 1.
  const std::vector<double> answers[] = {{}, {}, {0.0}, {0.0, 1.0}};
  std::vector<SamplingCase> cases;
  for (const Variant& v : variants) {
    for (LONG count = -1; count <= 2; ++count) {
      // The name ends in the count or in "negative", for example even_u_count_negative or
      // per_point_count_2.
      const std::string name = std::string(v.name) + "_count_" + (count < 0 ? "negative" : std::to_string(count));
      // Every short-count case uses a closed four-point spline and the squared table, so the
      // answers must hold whatever the spline and the table would otherwise give.
      cases.push_back({name, v.sampler, 4, true, count, v.spacing, v.periodic, Table::squared,
                       Failure::none, answers[count + 1]});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ShortCounts, SamplerCaseTest, ::testing::ValuesIn(ShortCountCases()),
                         [](const auto& tc) { return tc.param.name; });

// With periodic set and a closed spline, count 4 steps by 1/4 and stops at 0.75. With an open
// spline, no spline, or periodic unset, the positions end at 1. The squared table under density
// spacing maps the middle of three positions to 0.25 (knot 49). A null table or even spacing gives
// even positions.
INSTANTIATE_TEST_SUITE_P(
    Even, SamplerCaseTest,
    ::testing::Values(
        SamplingCase{"u_count_4", Sampler::even_u, -1, false, 4, kEven, false, Table::none, Failure::none,
                     {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"v_count_4_periodic", Sampler::even_v, 4, true, 4, kEven, true, Table::none, Failure::none,
                     {0, 0.25, 0.5, 0.75}},
        SamplingCase{"u_count_4_periodic", Sampler::even_u, 4, true, 4, kEven, true, Table::none, Failure::none,
                     {0, 0.25, 0.5, 0.75}},
        SamplingCase{"v_closed_open_spline_ends_at_one", Sampler::even_v, 4, false, 4, kEven, true, Table::none,
                     Failure::none, {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"v_closed_shared_row_ends_at_one", Sampler::even_u, -1, false, 4, kEven, true, Table::none,
                     Failure::none, {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"closed_spline_without_v_closed_ends_at_one", Sampler::even_u, 4, true, 4, kEven, false,
                     Table::none, Failure::none, {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"u_even_spacing_ignores_the_table", Sampler::even_u, -1, false, 3, kEven, false,
                     Table::squared, Failure::none, {0, 0.5, 1}},
        SamplingCase{"u_flat_table", Sampler::even_u, -1, false, 4, kDensity, false, Table::flat, Failure::none,
                     {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"v_flat_table_periodic", Sampler::even_v, 4, true, 4, kDensity, true, Table::flat,
                     Failure::none, {0, 0.25, 0.5, 0.75}},
        SamplingCase{"u_squared_table", Sampler::even_u, -1, false, 3, kDensity, false, Table::squared,
                     Failure::none, {0, 0.25, 1}},
        SamplingCase{"v_squared_table", Sampler::even_v, -1, false, 3, kDensity, false, Table::squared,
                     Failure::none, {0, 0.25, 1}},
        SamplingCase{"u_density_without_table", Sampler::even_u, -1, false, 4, kDensity, false, Table::none,
                     Failure::none, {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"v_density_without_table_periodic", Sampler::even_v, 4, true, 4, kDensity, true,
                     Table::none, Failure::none, {0, 0.25, 0.5, 0.75}}),
    [](const auto& tc) { return tc.param.name; });

// Open four points with count 8 expect steps of 1/9 up to 1/3, then steps of 1/6 up to 1. Closed
// four points with count 9 expect eighths. Closed ten points with count 5 expect 0, 0.1, 0.2, 0.3,
// 1. Fewer than two points, no spline, or any refused allocation expect Even(count).
INSTANTIATE_TEST_SUITE_P(
    PerPoint, SamplerCaseTest,
    ::testing::Values(
        SamplingCase{"open_4_count_4", Sampler::per_point, 4, false, 4, kPerPoint, false, Table::none, Failure::none,
                     {0, 1.0 / 3, 2.0 / 3, 1}},
        SamplingCase{"open_4_count_8", Sampler::per_point, 4, false, 8, kPerPoint, false, Table::none, Failure::none,
                     {0, 1.0 / 9, 2.0 / 9, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 1}},
        SamplingCase{"open_2_count_3", Sampler::per_point, 2, false, 3, kPerPoint, false, Table::none, Failure::none,
                     {0, 0.5, 1}},
        SamplingCase{"closed_4_count_9", Sampler::per_point, 4, true, 9, kPerPoint, false, Table::none,
                     Failure::none, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1}},
        SamplingCase{"closed_4_count_7", Sampler::per_point, 4, true, 7, kPerPoint, true, Table::none, Failure::none,
                     {0, 1.0 / 8, 0.25, 3.0 / 8, 0.5, 0.75, 1}},
        SamplingCase{"closed_10_count_5", Sampler::per_point, 10, true, 5, kPerPoint, false, Table::none,
                     Failure::none, {0, 0.1, 0.2, 0.3, 1}},
        SamplingCase{"open_1_count_5", Sampler::per_point, 1, false, 5, kPerPoint, false, Table::none, Failure::none,
                     Even(5)},
        SamplingCase{"open_0_count_3", Sampler::per_point, 0, false, 3, kPerPoint, false, Table::none, Failure::none,
                     Even(3)},
        SamplingCase{"closed_0_count_4", Sampler::per_point, 0, true, 4, kPerPoint, false, Table::none, Failure::none,
                     Even(4)},
        SamplingCase{"closed_1_count_5", Sampler::per_point, 1, true, 5, kPerPoint, false, Table::none, Failure::none,
                     Even(5)},
        SamplingCase{"no_spline_count_4", Sampler::per_point, -1, false, 4, kPerPoint, false, Table::none,
                     Failure::none, Even(4)},
        SamplingCase{"line_object_fails", Sampler::per_point, 4, false, 8, kPerPoint, false, Table::none,
                     Failure::line_object, Even(8)},
        SamplingCase{"line_object_fails_closed", Sampler::per_point, 4, true, 9, kPerPoint, false, Table::none,
                     Failure::line_object, Even(9)},
        SamplingCase{"line_object_fails_fewer_positions", Sampler::per_point, 10, true, 5, kPerPoint, false,
                     Table::none, Failure::line_object, Even(5)},
        SamplingCase{"counts_array_fails", Sampler::per_point, 4, false, 8, kPerPoint, false, Table::none,
                     Failure::counts_array, Even(8)}),
    [](const auto& tc) { return tc.param.name; });

// Wherever the host stops making line objects (the first or the second of a
// call), the list is whole: the per-point positions or even ones.
TEST_F(GridSamplingTest, AFailedLineObjectNeverLeavesAPartialList) {
  SplineObject* spline = MakeSpline(StraightPoints(4));
  ASSERT_NE(spline, nullptr);
  Hrun_evaluateparms work;
  Hfill_argarr_parms request;
  request.spline = spline;
  request.count = 8;
  request.spacing = kPerPoint;
  // The same per-point list the open_4_count_8 case expects.
  const std::vector<double> whole = {0, 1.0 / 9, 2.0 / 9, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 1};
  // std::equal with both ranges requires equal lengths as well as each pair within 1e-12.
  auto matches = [](const std::vector<double>& a, const std::vector<double>& b) {
    auto near = [](double x, double y) { return std::abs(x - y) < 1e-12; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), near);
  };
  int even_answers = 0;
  // Starts true so the loop runs; it stays true only while the armed scene allocation is actually
  // reached.
  bool met_failure = true;
  // Run n refuses the nth scene allocation. The loop stops at the first run whose call makes fewer
  // than n scene allocations, or after 99 runs.
  for (std::int64_t n = 1; met_failure && n < 100; ++n) {
    std::vector<double> out(8, kGuard);
    const std::int64_t refused = hostctl::SceneAllocationsRefused();
    hostctl::FailSceneAllocationNumber(n);
    fill_argarr_0x10(out.data(), request, work, 0);
    hostctl::ClearSceneFailures();
    met_failure = hostctl::SceneAllocationsRefused() != refused;
    const bool even = matches(out, Even(8));
    if (met_failure) {
      // When a refusal happened, the output must be either the whole per-point list or all even
      // positions, never a mix.
      EXPECT_TRUE(even || matches(out, whole)) << "failure at scene allocation " << n;
    } else {
      EXPECT_TRUE(matches(out, whole)) << "the run that met no failure";
    }
    even_answers += even ? 1 : 0;
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_LINE), 0);
  }
  // The loop must end by a run that met no failure, not by the cap.
  EXPECT_FALSE(met_failure) << "no run met no failure";
  // Both line objects are made from several allocations each.
  EXPECT_GT(even_answers, 2);
  SplineObject::Free(spline);
}

// Segment counts that do not describe the list (counts further apart than
// one, or none at all) give even positions rather than a partial list.
TEST_F(GridSamplingTest, HelpersAnswerEvenPositionsForCountsThatDoNotFit) {
  SplineObject* open = MakeSpline(StraightPoints(4));
  SplineObject* closed = MakeSpline(StraightPoints(4), SPLINETYPE_LINEAR, true);
  ASSERT_TRUE(open && closed);
  // Adjacent counts 3 and 1 differ by more than one, which the existing comment names as a list
  // these counts do not describe.
  const LONG apart[] = {3, 1, 0};
  std::vector<double> out(9, kGuard);
  // Eight entries must come out even, and the ninth entry must keep its guard.
  help_fill_argarr_fillb(open, apart, out.data(), 8, 1, 3, 0);
  for (LONG i = 0; i < 8; ++i) EXPECT_NEAR(out[i], Even(8)[i], 1e-12) << i;
  EXPECT_EQ(out[8], kGuard);

  out.assign(8, kGuard);
  // A closed spline with a null counts array must also give eight even positions.
  help_fill_argarr_filla(closed, nullptr, out.data(), 8, 1, 1, 0);
  for (LONG i = 0; i < 8; ++i) EXPECT_NEAR(out[i], Even(8)[i], 1e-12) << i;

  const LONG fits[] = {1, 1, 1, 0};
  out.assign(8, kGuard);
  // Counts of one per segment on the closed four-point spline give eighths up to 0.75 followed by
  // 1.
  help_fill_argarr_filla(closed, fits, out.data(), 8, 0, 1, 0);
  const std::vector<double> expected = {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 1};
  for (LONG i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expected[i], 1e-12) << i;
  SplineObject::Free(open);
  SplineObject::Free(closed);
}

// An open spline read as closed has one segment more than its line object:
// with one point between control points, the positions the last segment
// asks for end one record past the line object's last. The list is then
// even, and nothing past the records is read.
TEST_F(GridSamplingTest, ALineObjectOneRecordShortGivesEvenPositions) {
  SplineObject* open = MakeSpline(StraightPoints(4));
  ASSERT_NE(open, nullptr);
  // One count for each of four segments, one more than the open four-point spline has.
  const LONG one_each[] = {1, 1, 1, 1};
  std::vector<double> out(10, kGuard);
  // Nine positions are requested; the tenth entry must keep its guard, as checked below.
  help_fill_argarr_filla(open, one_each, out.data(), 9, 1, 1, 0);
  for (LONG i = 0; i < 9; ++i) EXPECT_NEAR(out[i], Even(9)[i], 1e-12) << i;
  EXPECT_EQ(out[9], kGuard);
  SplineObject::Free(open);
}

}  // namespace
