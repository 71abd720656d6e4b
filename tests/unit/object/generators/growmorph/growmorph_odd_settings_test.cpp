// The growth object's real settings holding values a scene file may carry
// that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/growmorph/growmorph_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace growmorph_test;
using namespace odd_reals;

namespace {

const std::vector<RealSetting> kGrowthReals = {
    {"TimingStart", gromo_ids::timing_start},
    {"TimingStop", gromo_ids::timing_stop},
    {"GrowthEnd", gromo_ids::growth_end},
    {"GrowthStart", gromo_ids::growth_start},
};

// Three runs grown from 0.1 to 0.8 with the timing window on, at the middle
// frame.
class GrowthOddSettings : public GrowMorphFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value) {
    bc().SetReal(gromo_ids::growth_start, 0.1);
    bc().SetReal(gromo_ids::growth_end, 0.8);
    bc().SetLong(gromo_ids::timing_mode, 40);
    bc().SetReal(gromo_ids::timing_start, 0.5);
    bc().SetReal(gromo_ids::timing_stop, 2.5);
    Store(bc(), std::get<0>(GetParam()).id, value);
    SetFrame(45);
    return ShapeOf(Contour().get());
  }
};

TEST_P(GrowthOddSettings, GiveFinitePointsAsIfAbsent) {
  ASSERT_NE(AddRunsChild(3, 10), nullptr);
  const OddReal& value = std::get<1>(GetParam());
  const Shape absent = Output(nullptr);
  ExpectAsAbsent(absent, Output(&value), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, GrowthOddSettings, EveryOddValueOf(kGrowthReals), OddCaseName());

}  // namespace
