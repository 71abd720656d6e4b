// Spline generators that read their children through the host: a child group
// that leads back to the generator being evaluated (an instance of it) gets no
// spline from the re-entered evaluation instead of an endless recursion, so
// the evaluation answers as if the group were empty.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "hostsdk/hs_object.h"
#include "object/framework/gravitation.h"
#include "object/framework/plugin_ids.h"
#include "support/param_name.h"
#include "unit/object/generators/concat/concat_fixture.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

struct ReentryCase {
  const char* name;
  LONG plugin_id;
  // What the test process does first to make a never-registered type work.
  bool (*registration)() = nullptr;
};

void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }

class ContourReentry : public ::testing::TestWithParam<ReentryCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    if (GetParam().registration) {
      ASSERT_TRUE(GetParam().registration());
    }
  }

  // The generator over a group and two splines; the group holds an instance
  // of the generator when `leads_back`. The contour's points, or nothing.
  std::vector<LVector> ContourOf(bool leads_back) {
    BaseObject* op = BaseObject::Alloc(GetParam().plugin_id);
    BaseObject* group = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (!op || !group) {
      ADD_FAILURE() << "no objects";
      BaseObject::Free(op);
      BaseObject::Free(group);
      return {};
    }
    group->InsertUnderLast(op);
    if (leads_back) {
      BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
      instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op);
      instance->InsertUnderLast(group);
    }
    spline_test::MakeSpline({LVector(0, 0, 0), LVector(0, 0, 300)})->InsertUnderLast(op);
    spline_test::MakeSpline({LVector(0, 0, 0), LVector(40, 10, 0)})->InsertUnderLast(op);
    auto& generator = *static_cast<Gravitation_*>(op->GetNodeData());
    SplineObject* contour = generator.GetContour(op, nullptr, 0.0, nullptr);
    EXPECT_FALSE(generator.evaluation_running);
    std::vector<LVector> points = contour ? spline_test::PointsOf(contour) : std::vector<LVector>{};
    SplineObject::Free(contour);
    BaseObject::Free(op);
    return points;
  }

  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
};

TEST_P(ContourReentry, InstanceOfTheGeneratorInsideAChildGroupCountsAsEmpty) {
  const std::vector<LVector> leading_back = ContourOf(true);
  const std::vector<LVector> empty_group = ContourOf(false);
  EXPECT_EQ(leading_back, empty_group);
}

INSTANTIATE_TEST_SUITE_P(SplineGenerators, ContourReentry,
                         ::testing::Values(ReentryCase{"Mixing", plugin_ids::mixing_generator},
                                           ReentryCase{"Branch", plugin_ids::branch_generator},
                                           ReentryCase{"Concatenation", plugin_ids::concatenation_generator, &concat_test::RegisterConcatenation},
                                           ReentryCase{"Helix", plugin_ids::helix_generator},
                                           ReentryCase{"Growth", plugin_ids::growth_object},
                                           ReentryCase{"Morph", plugin_ids::morph_object}),
                         ParamName());

}  // namespace
