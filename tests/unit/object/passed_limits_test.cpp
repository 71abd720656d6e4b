// The shared steps a generator's build gives up in when a count passes what
// the host holds: each tells the host the limit it passed, so the evaluation
// is reported as failed naming the generator, and a step that has nothing to
// make tells it nothing. Each step runs inside the build of a generator of
// the test's own.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/core/susi0_growarray.h"
#include "object/framework/grid/gravitation_gridpieces.h"
#include "object/framework/grid/gravitation_gridstorage.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "support/case_print.h"
#include "support/test_generator.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using param_print::PrintTo;

constexpr LONG kProbeGenerator = 1000521;
constexpr char kPointCount[] = "its point count would pass 2147483647";
constexpr char kBlock[] = "a block of its memory would pass 2147483647 bytes";

// What the probe's build does; it builds an empty null object besides.
std::function<void()> g_step;

class Probe : public ObjectData {
 public:
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override {
    if (g_step) g_step();
    return BaseObject::Alloc(HOST_OBJECT_NULL);
  }
};

NodeData* AllocProbe() { return new (std::nothrow, __LINE__, __FILE__) Probe; }

struct StepCase {
  const char* name;
  std::function<bool()> step;  // true when the step gave up (answered its failure)
  const char* limit;           // what the host is told; empty for nothing
};

class PassedLimitTest : public ::testing::TestWithParam<StepCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterTestGenerator(kProbeGenerator, "Probe", &AllocProbe)); }
  void TearDown() override { g_step = nullptr; }

  ModuleStateGuard state_;  // the probe's registration goes with the test

  // The outcome of an evaluation of a document holding the probe, whose
  // build runs the case's step.
  hostctl::EvaluationOutcome EvaluateWithStep(bool& gave_up) {
    gave_up = false;
    g_step = [&gave_up] { gave_up = GetParam().step(); };
    hostctl::SceneFixture scene({hostctl::Obj("Probe", kProbeGenerator)});
    EXPECT_TRUE(scene.ok());
    scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    return hostctl::LastEvaluationOutcome();
  }
};

TEST_P(PassedLimitTest, GivingUpTellsTheHostTheLimitAndNothingElseTellsIt) {
  const StepCase& c = GetParam();
  bool gave_up = false;
  const hostctl::EvaluationOutcome outcome = EvaluateWithStep(gave_up);
  EXPECT_TRUE(gave_up);
  EXPECT_FALSE(outcome.memory_refused);
  if (std::string(c.limit).empty()) {
    EXPECT_TRUE(outcome.limits.empty());
    return;
  }
  ASSERT_EQ(outcome.limits.size(), 1U);
  EXPECT_EQ(outcome.limits[0].generator, "Probe");
  EXPECT_EQ(outcome.limits[0].limit, c.limit);
}

bool JoinedSpline(LLONG points, LONG segments) {
  TSplineObjectHandler joined;
  return bind_joined_spline(joined, SPLINETYPE_LINEAR, FALSE, LMatrix(), points, segments) == 0;
}

bool UniformJoinedSpline(LONG segments, LONG points_per_segment) {
  TSplineObjectHandler joined;
  return bind_uniform_joined_spline(joined, SPLINETYPE_LINEAR, FALSE, LMatrix(), segments, points_per_segment) == 0;
}

bool TransposedGrid(LONG rows, LONG per_row) {
  const LVector values[1];
  SplineObject* spline = grid_transposed_spline(values, rows, per_row, SPLINETYPE_LINEAR);
  const bool refused = spline == nullptr;
  SplineObject::Free(spline);
  return refused;
}

bool GridArray(LONG rows, LONG per_row) {
  LVector* values = new_grid_array<LVector>(rows, per_row, 0);
  const bool refused = values == nullptr;
  delete[] values;
  return refused;
}

bool ModuleArray(LONG count) {
  T_auto_bDelete_array<LVector> values;
  return !values.alloc(count);
}

bool HookBlock(LLONG bytes) {
  void* block = HostOS_punkt_Ge_pfeil_Alloc(bytes, __LINE__, __FILE__, ALLOC_KIND_DIRECT);
  HostOS_punkt_Ge_pfeil_Free(block);
  return block == nullptr;
}

bool GrowArray(std::size_t count) {
  NothrowGrowArray<LVector> values;
  return !values.Reserve(count);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PassedLimitTest,
    ::testing::Values(
        StepCase{"JoinedSplinePastThePointCount", [] { return JoinedSpline(LLONG{INT_MAX} + 1, 2); }, kPointCount},
        StepCase{"UniformJoinedSplinePastThePointCount", [] { return UniformJoinedSpline(3, INT_MAX / 2); },
                 kPointCount},
        StepCase{"JoinedSplineWithoutSegments", [] { return JoinedSpline(5, 0); }, ""},
        StepCase{"TransposedGridPastThePointCount", [] { return TransposedGrid(65536, 32768); }, kPointCount},
        StepCase{"TransposedGridWithoutRows", [] { return TransposedGrid(0, 32768); }, ""},
        StepCase{"GridArrayPastTheLargestBlock", [] { return GridArray(65536, 32768); }, kBlock},
        StepCase{"GridArrayOfNothing", [] { return GridArray(0, 32768); }, ""},
        StepCase{"ModuleArrayPastTheLargestBlock", [] { return ModuleArray(INT_MAX / 16); }, kBlock},
        StepCase{"ModuleArrayOfNothing", [] { return ModuleArray(0); }, ""},
        StepCase{"HookBlockPastTheLargestBlock", [] { return HookBlock(LLONG{INT_MAX} + 1); }, kBlock},
        StepCase{"HookBlockOfNegativeSize", [] { return HookBlock(-1); }, ""},
        StepCase{"GrowArrayPastTheLargestBlock", [] { return GrowArray(std::size_t{INT_MAX} / 16); }, kBlock}),
    [](const ::testing::TestParamInfo<StepCase>& tc) { return std::string(tc.param.name); });

}  // namespace
