// The mixing generator's and its sound tag's mix value holding values a
// scene file may carry that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/mix/mix_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace mix_test;
using namespace odd_reals;

namespace {

const std::vector<RealSetting> kMixReals = {{"Mix", mix_value}};

// The two lines mixed at 0.25; with `tagged` a sound tag at strength 0.5
// whose own mix value is 0.75 holds the setting instead.
class MixOddSettings : public MixFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value, bool tagged) {
    BaseObject::Free(op_);
    op_ = BaseObject::Alloc(MixSpline_EXPeriment::plugin_id);
    if (!op_ || !AddA() || !AddB()) return {};
    settings().SetReal(mix_value, 0.25);
    BaseContainer* owner = &settings();
    if (tagged) {
      BaseTag* tag = AddSoundTag(0.75);
      if (!tag) return {};
      ProgramOf(tag).lambda = 0.5;
      owner = tag->GetDataInstance();
    }
    Store(*owner, std::get<0>(GetParam()).id, value);
    return ShapeOf(Evaluate());
  }
};

TEST_P(MixOddSettings, GeneratorSettingGivesFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, false), Output(&value, false), value);
}

TEST_P(MixOddSettings, SoundTagTargetGivesFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, true), Output(&value, true), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, MixOddSettings, EveryOddValueOf(kMixReals), OddCaseName());

}  // namespace
