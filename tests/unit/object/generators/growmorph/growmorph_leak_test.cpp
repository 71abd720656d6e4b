// What the growth and morph evaluations leave behind: nothing but their
// result, after many evaluations and with every host call failing in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "hostctl/scene.h"
#include "hostctl/spline.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"
#include "unit/object/splines/ops/failure_injection.h"

namespace {

using param_print::PrintTo;
using failure_test::Arm;
using failure_test::Disarm;
using failure_test::Failing;
using failure_test::FailingName;
using growmorph_test::GrowMorphFixture;
using growmorph_test::Straight;
using namespace gromo_ids;

// The switches one leak case sets: morph or grow, closure mode and density.
struct Config {
  const char* name;
  Bool sequence;
  LONG closure_mode;
  Bool density;
};

// Two children of 2 and 3 segments, the second one closed, at frame 45.
class EvaluationLeakTest : public GrowMorphFixture {
 protected:
  // Options are set before the children are added. The second child holds three runs and is added
  // closed.
  void Configure(const Config& config) {
    bc().SetBool(sequence_on, config.sequence);
    bc().SetLong(closure, config.closure_mode);
    bc().SetBool(density_on, config.density);
    AddRunsChild(2);
    AddChild({{LVector(0, 0, 50), LVector(100, 0, 50), LVector(100, 100, 50)},
              Straight(LVector(0, 0, 60), LVector(100, 0, 60)),
              {LVector(0, 0, 70), LVector(50, 0, 70), LVector(50, 50, 70)}},
             true);
    SetFrame(45);
  }
  // Frees the output as soon as it is described, so the result never counts among the nodes and
  // pool entries that are compared.
  std::string EvaluateAndDescribe() {
    SplineObject* out = gen().GetContour(op_, doc_, 0.0, nullptr);
    const std::string described = hostctl::DescribeOutput(out);
    SplineObject::Free(out);
    return described;
  }
};

class RepeatedEvaluationTest : public EvaluationLeakTest, public ::testing::WithParamInterface<Config> {};

TEST_P(RepeatedEvaluationTest, LeavesThePoolAndTheLiveSplinesAsTheyWere) {
  Configure(GetParam());
  EvaluateAndDescribe();  // the pool's first block stays for the process
  // The balance and the length-data count are taken after the first evaluation. That way only
  // growth from the hundred later evaluations shows.
  const spline_test::PoolBalance balance;
  const std::int64_t length_data = hostctl::LiveLengthData();
  for (int i = 0; i < 100; ++i) {
    SplineObject* out = gen().GetContour(op_, doc_, 0.0, nullptr);
    ASSERT_NE(out, nullptr);
    SplineObject::Free(out);
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(hostctl::LiveLengthData(), length_data);
}

const Config kConfigs[] = {
    {"Grow", FALSE, closure_open, FALSE},
    {"GrowClosedWithDensity", FALSE, closure_closed, TRUE},
    {"Morph", TRUE, closure_open, FALSE},
    {"MorphClosedWithDensity", TRUE, closure_closed, TRUE},
};

INSTANTIATE_TEST_SUITE_P(Modes, RepeatedEvaluationTest, ::testing::ValuesIn(kConfigs),
                         [](const ::testing::TestParamInfo<Config>& tc) { return std::string(tc.param.name); });

using WalkCase = std::tuple<Config, Failing>;

class GrowMorphFailureWalkTest : public EvaluationLeakTest, public ::testing::WithParamInterface<WalkCase> {};

// Fails the n-th call of one kind for n = 1 … calls + 1. At n = calls + 1 no call fails, so the
// output must match the clean description. After every n, the live nodes, pool entries and length
// data must be back at their starting counts. The ASSERTs stop at the first leaking n and report
// it.
TEST_P(GrowMorphFailureWalkTest, EveryFailureLeavesAResultOrNoneAndNothingBehind) {
  const Failing kind = std::get<1>(GetParam());
  Configure(std::get<0>(GetParam()));
  const std::string clean = EvaluateAndDescribe();
  const spline_test::PoolBalance balance;
  const std::int64_t live = hostctl::LiveNodesTotal();
  const std::int64_t length_data = hostctl::LiveLengthData();
  const std::int64_t calls = failure_test::CallsOf(kind, [this] { EvaluateAndDescribe(); });
  ASSERT_GE(calls, 0);
  for (std::int64_t n = 1; n <= calls + 1; ++n) {
    Arm(kind, n);
    const std::string described = EvaluateAndDescribe();
    Disarm();
    if (n > calls) {
      EXPECT_EQ(described, clean);
    }
    ASSERT_EQ(hostctl::LiveNodesTotal(), live) << n << ": " << described;
    ASSERT_EQ(balance.EntriesAdded(), 0) << n;
    ASSERT_EQ(hostctl::LiveLengthData(), length_data) << n;
  }
}

// Four configurations times six failure kinds give 24 cases. Each is named by configuration plus
// failure kind.
INSTANTIATE_TEST_SUITE_P(
    Modes, GrowMorphFailureWalkTest,
    ::testing::Combine(::testing::ValuesIn(kConfigs),
                       ::testing::Values(Failing::kTable, Failing::kScene, Failing::kSplineAlloc, Failing::kResize,
                                         Failing::kLengthAlloc, Failing::kLengthInit)),
    [](const ::testing::TestParamInfo<WalkCase>& tc) {
      return std::string(std::get<0>(tc.param).name) + FailingName(std::get<1>(tc.param));
    });

}  // namespace
