/*
 * Tests comp_val's pair-distance modes, a few stubs that hand back their arguments, and
 * my_FillNodePlugin against the host's filler. It also tests the vector spreader go_watch_func_00
 * and the integration self-test. The spreader reads and advances the global go_watch_seed and
 * needs t_HostOS bound, so the fixture binds the table and restores the seed. Its guards keep
 * module state and injected allocation failures local to each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "object/splines/pool/gravitation_splinehandler.h"
#include "hostctl/host.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// Pair distances 5, 12 and 13.
const LVector kPoints[] = {{0, 0, 0}, {3, 4, 0}, {0, 0, 12}};

// Pair distances 5, 12 and 13 sum to 30, with mean 10. Their squared deviations are 25, 4 and 9,
// negated for SPREAD. BOTH returns -99.9 and writes the sum into a and the negated spread, -38,
// into b.
TEST(PairDistanceTest, Modes) {
  Real a = 3.0, b = 77.0;
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SUM, a, b), 30.0);
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SPREAD, a, b), -(25.0 + 4.0 + 9.0));
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_SPREAD_GIVEN, a, b), -(16.0 + 121.0 + 144.0));
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 77.0);
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 3, PAIRDIST_BOTH, a, b), -99.9);
  EXPECT_DOUBLE_EQ(a, 30.0);
  EXPECT_DOUBLE_EQ(b, -38.0);
}

// Modes 4 and -1 give 0 and leave a and b alone. With one point there are no pairs, so modes 0 to
// 2 give 0 and BOTH zeroes a and b.
TEST(PairDistanceTest, TooFewPointsAndUnknownModes) {
  Real a = 1.0, b = 2.0;
  EXPECT_EQ(comp_val(kPoints, 3, 4, a, b), 0.0);
  EXPECT_EQ(comp_val(kPoints, 3, -1, a, b), 0.0);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 2.0);
  for (LONG mode : {0, 1, 2}) EXPECT_EQ(comp_val(kPoints, 1, mode, a, b), 0.0);
  EXPECT_DOUBLE_EQ(comp_val(kPoints, 1, PAIRDIST_BOTH, a, b), -99.9);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
}

TEST(SelfTestStubsTest, AnswerTheirArguments) {
  EXPECT_EQ(test_eval_funcA(LVector(1, 2, 3), 0.5, nullptr), LVector(1, 2, 3));
  EXPECT_EQ(debarg_gromo_Real(-2.5, 9), -2.5);
  EXPECT_FALSE(RegisterEdgeCutTool());
  orlesk_zeug();
}

TEST(NodePluginRecordTest, FilledLikeTheHostsButThreeCallbacksUnset) {
  NODEPLUGIN expected, filled;
  int user = 0;
  BaseBitmap icon;
  // The host's own filler produces the reference record.
  ASSERT_TRUE(FillNodePlugin(&expected, 0x84, &DocEmitterTagAlloc, &icon, 2, &user));
  // Set beforehand to show that the call clears it rather than leaving it.
  filled.TranslateDescID = &NodeData::TranslateDescID;  // left from an earlier use: cleared
  ASSERT_TRUE(my_FillNodePlugin(&filled, 0x84, &DocEmitterTagAlloc, &icon, 2, &user));
  EXPECT_EQ(filled.info, 0x84);
  EXPECT_EQ(filled.destructor, &BaseData::Destructor);
  EXPECT_EQ(filled.alloc, &DocEmitterTagAlloc);
  EXPECT_EQ(filled.icon, &icon);
  EXPECT_EQ(filled.level, 2);
  EXPECT_EQ(filled.user_data, &user);
  EXPECT_EQ(filled.Init, expected.Init);
  EXPECT_EQ(filled.Message, expected.Message);
  EXPECT_EQ(filled.GetDEnabling, expected.GetDEnabling);
  EXPECT_EQ(filled.GetBranchInfo, nullptr);
  EXPECT_EQ(filled.TranslateDescID, nullptr);
  EXPECT_EQ(filled.IsDocumentRelated, nullptr);
  // A null record makes the call fail.
  EXPECT_FALSE(my_FillNodePlugin(nullptr, 0, nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(DocEmitterTagAlloc(), nullptr);
}

class PointSpreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_HostOS = hostctl::OsTable();
    // The spreader changes the global seed, so TearDown puts the saved value back.
    saved_seed_ = go_watch_seed;
  }
  void TearDown() override { go_watch_seed = saved_seed_; }

  static std::vector<LVector> Spread(LONG n, LONG iterations, Real& best) {
    // Prefilled with (7,7,7), so a test can see whether the output was written.
    std::vector<LVector> out(static_cast<size_t>(n), LVector(7, 7, 7));
    go_watch_func_00(out.data(), n, iterations, best, 0);
    return out;
  }

  ModuleStateGuard state_;
  hostctl::AllocFailureGuard failures_;
  LONG saved_seed_ = 0;
};

TEST_F(PointSpreadTest, AnswersUnitVectorsWithTheirDistanceSum) {
  // Whatever the number of trials, the first vector is (1,0,0), every vector has unit length, and
  // best is their pair-distance sum.
  for (LONG iterations : {0, 1, 200}) {
    Real best = -1.0;
    const auto out = Spread(6, iterations, best);
    EXPECT_EQ(out[0], LVector(1, 0, 0));
    for (const LVector& v : out) EXPECT_NEAR(v.GetLength(), 1.0, 1e-12);
    Real a = 0.0, b = 0.0;
    EXPECT_DOUBLE_EQ(best, comp_val(out.data(), 6, PAIRDIST_SUM, a, b)) << iterations;
  }
}

TEST_F(PointSpreadTest, MoreTrialsNeverSpreadWorse) {
  Real few = 0.0, many = 0.0;
  go_watch_seed = 1236;
  Spread(8, 0, few);
  go_watch_seed = 1236;
  Spread(8, 500, many);
  EXPECT_GE(many, few);
  // Eight vectors form 28 pairs, so an average distance above 1 means a sum above 28.
  EXPECT_GT(many, 8 * 7 / 2 * 1.0) << "well spread unit vectors lie more than 1 apart on average";
}

TEST_F(PointSpreadTest, EachCallStartsFromAFreshSeed) {
  Real b1 = 0.0, b2 = 0.0, b3 = 0.0;
  go_watch_seed = 1236;
  const auto first = Spread(5, 20, b1);
  // One call advances the seed by 123876, so back-to-back calls differ, while resetting the seed
  // repeats the result.
  EXPECT_EQ(go_watch_seed, 1236 + 123876);
  const auto second = Spread(5, 20, b2);
  go_watch_seed = 1236;
  const auto again = Spread(5, 20, b3);
  EXPECT_EQ(first, again);
  EXPECT_EQ(b1, b3);
  EXPECT_NE(first, second);
}

TEST_F(PointSpreadTest, TooFewVectorsOrNoMemoryLeaveTheOutputAlone) {
  // Fewer than two vectors sets best to 0 and leaves the output untouched.
  for (LONG n : {1, 0, -3}) {
    Real best = 5.0;
    LVector out(7, 7, 7);
    go_watch_func_00(&out, n, 10, best, 0);
    EXPECT_EQ(best, 0.0);
    EXPECT_EQ(out, LVector(7, 7, 7));
  }
  // The same holds when the spreader's first allocation fails.
  hostctl::FailAllocationNumber(1);
  Real best = 5.0;
  const auto out = Spread(4, 10, best);
  EXPECT_EQ(best, 0.0);
  EXPECT_EQ(out[0], LVector(7, 7, 7));
}

// The integration self-test keeps none of its results: what it may change is
// the host's memory and the spline pool, and it must change neither, with the
// host table bound or not.
TEST_F(PointSpreadTest, IntegrationSelfTestTakesNoMemoryAndLeavesThePoolAlone) {
  // The self-test runs once with the host table bound and once with none; neither run may allocate
  // or replace the pool head.
  for (HostOSTable* table : {hostctl::OsTable(), static_cast<HostOSTable*>(nullptr)}) {
    SCOPED_TRACE(table ? "host table bound" : "no host table");
    t_HostOS = table;
    const auto before = hostctl::GetAllocStats();
    TSplineObjectHandlerList* const pool = firstTSplineObjectHandlerList;
    check_integral_simpson();
    EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs);
    EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
    EXPECT_EQ(firstTSplineObjectHandlerList, pool);
  }
}

// The numerics the self-test runs, checked through their own functions: the
// integrand x integrates to 1/2, its normalised running integral is (k/98)^2,
// and the host's knot curve reads that table back at the knots.
TEST_F(PointSpreadTest, IntegrationSelfTestNumericsHold) {
  // 98 steps give 99 table entries; entry k lies at x = k/98.
  constexpr LONG kSteps = 98;
  // Simpson's rule is exact for the linear integrand, so both step counts give 1/2 up to rounding.
  EXPECT_NEAR(integral_simpson(0.0, 1.0, 34, &fass_test1, nullptr), 0.5, 1e-12);
  EXPECT_NEAR(integral_simpson(0.0, 1.0, 66, &fass_test1, nullptr), 0.5, 1e-12);
  Real table[kSteps + 1] = {};
  ASSERT_TRUE(integral_RinR_tabellieren(0.0, 1.0, kSteps, &fass_test2, nullptr, table, RINR_NORMIEREN));
  for (LONG k = 0; k <= kSteps; ++k) {
    const Real x = static_cast<Real>(k) / kSteps;
    EXPECT_NEAR(table[k], x * x, 1e-12) << "k = " << k;
    // CalcSpline reads the 99-entry table back at each knot, with a looser tolerance than the
    // table itself.
    EXPECT_NEAR(CalcSpline(x, table, kSteps + 1), x * x, 1e-9) << "k = " << k;
  }
}


}  // namespace
