// The branch generator's and the Branchinfo tag's real settings holding
// values a scene file may carry that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/branch/branch_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace odd_reals;

namespace {

const std::vector<RealSetting> kBranchReals = {
    {"RangeStart", BRANCH_RANGE_START},
    {"RangeEnd", BRANCH_RANGE_END},
};

const std::vector<RealSetting> kBranchinfoReals = {
    {"Position", BRANCHINFO_POSITION},       {"RadiusA", BRANCHINFO_RADIUS_A},
    {"RadiusB", BRANCHINFO_RADIUS_B},        {"RadiusMix", BRANCHINFO_RADIUS_MIX},
    {"AngleStart", BRANCHINFO_ANGLE_START},  {"AngleEnd", BRANCHINFO_ANGLE_END},
    {"TurnWeight", BRANCHINFO_TURN_WEIGHT},  {"ShiftWeight", BRANCHINFO_SHIFT_WEIGHT},
};

// A new generator over a trunk along z and a tagged leaf of three copies
// placed a third along it, their radii mixed; the setting is stored on the
// generator or on the leaf's tag.
class BranchOddSettings : public branch_test::BranchFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value, bool on_tag) {
    BaseObject::Free(op_);
    op_ = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    if (!op_) return {};
    SplineObject* trunk = spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}});
    BaseObject* group = BaseObject::Alloc(HOST_OBJECT_NULL);
    SplineObject* leaf = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
    if (!trunk || !group || !leaf) {
      SplineObject::Free(trunk);
      BaseObject::Free(group);
      SplineObject::Free(leaf);
      return {};
    }
    trunk->InsertUnderLast(op_);
    group->InsertUnderLast(op_);
    leaf->InsertUnderLast(group);
    BaseTag* tag = AddBranchinfo(group);
    if (!tag) return {};
    BaseContainer& t = *tag->GetDataInstance();
    t.SetReal(BRANCHINFO_POSITION, 0.33);
    t.SetLong(BRANCHINFO_COPIES, 3);
    t.SetReal(BRANCHINFO_RADIUS_A, 10.0);
    t.SetReal(BRANCHINFO_RADIUS_B, 40.0);
    t.SetReal(BRANCHINFO_RADIUS_MIX, 0.5);
    t.SetReal(BRANCHINFO_TURN_WEIGHT, 0.5);
    Store(on_tag ? t : bc(), std::get<0>(GetParam()).id, value);
    SplineObject* s = branch().GetContour(op_, nullptr, 0.0, nullptr);
    Shape shape = ShapeOf(s);
    SplineObject::Free(s);
    return shape;
  }
};

using BranchGeneratorOddSettings = BranchOddSettings;
using BranchinfoTagOddSettings = BranchOddSettings;

TEST_P(BranchGeneratorOddSettings, GiveFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, false), Output(&value, false), value);
}

TEST_P(BranchinfoTagOddSettings, GiveFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, true), Output(&value, true), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, BranchGeneratorOddSettings, EveryOddValueOf(kBranchReals), OddCaseName());
INSTANTIATE_TEST_SUITE_P(Reals, BranchinfoTagOddSettings, EveryOddValueOf(kBranchinfoReals), OddCaseName());

}  // namespace
