// The bend object's and the bender tag's real settings holding values a scene
// file may carry that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/bend/bend_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace bend_test;
using namespace odd_reals;

namespace {

const std::vector<RealSetting> kBendReals = {
    {"RangeStart", BEND_RANGE_START},
    {"RangeEnd", BEND_RANGE_END},
    {"CutStart", BEND_CUT_START},
    {"CutEnd", BEND_CUT_END},
};

const std::vector<RealSetting> kBenderReals = {
    {"RelativePosition", BENDER_RELATIVE_POSITION},
    {"Twist", BENDER_TWIST},
    {"RadiusBefore", BENDER_RADIUS_BEFORE},
    {"AngleBefore", BENDER_ANGLE_BEFORE},
    {"RadiusAfter", BENDER_RADIUS_AFTER},
    {"AngleAfter", BENDER_ANGLE_AFTER},
};

// A new bend object with one bender that bends both ways and twists; the
// setting is stored on the object or on the tag.
class BendOddSettings : public BendFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value, bool on_tag) {
    BaseObject::Free(op_);
    op_ = BaseObject::Alloc(ObjectBend_EXPeriment::plugin_id);
    if (!op_) return {};
    BaseTag* tag = AddBender({.u = 0.3, .r1 = 40, .a1 = 0.3, .r2 = 60, .a2 = -0.5, .alpha = 0.4});
    if (!tag) return {};
    Store(on_tag ? *tag->GetDataInstance() : bc(), std::get<0>(GetParam()).id, value);
    SplineObject* s = Contour();
    Shape shape = ShapeOf(s);
    SplineObject::Free(s);
    return shape;
  }
};

using BendObjectOddSettings = BendOddSettings;
using BenderTagOddSettings = BendOddSettings;

TEST_P(BendObjectOddSettings, GiveFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, false), Output(&value, false), value);
}

TEST_P(BenderTagOddSettings, GiveFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, true), Output(&value, true), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, BendObjectOddSettings, EveryOddValueOf(kBendReals), OddCaseName());
INSTANTIATE_TEST_SUITE_P(Reals, BenderTagOddSettings, EveryOddValueOf(kBenderReals), OddCaseName());

}  // namespace
