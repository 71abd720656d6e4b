// The helix's real settings, on the generator and on its sound tag, holding
// values a scene file may carry that are no finite number or overflow.
#include <vector>

#include "unit/object/generators/helix/helix_fixture.h"
#include "unit/object/generators/odd_real_settings.h"

using namespace helix_test;
using namespace odd_reals;

namespace {

const std::vector<RealSetting> kHelixReals = {
    {"Phase", helix_phase},
    {"StartAngle", helix_start_angle},
    {"EndAngle", helix_end_angle},
    {"StartPosition", helix_start_position},
    {"EndPosition", helix_end_position},
    {"StartRadius", helix_start_radius},
    {"EndRadius", helix_end_radius},
};

// On a straight path; with `tagged` a sound tag at full strength whose
// targets are the generator's new-object settings.
class HelixOddSettings : public HelixFixture, public ::testing::WithParamInterface<OddCase> {
 protected:
  Shape Output(const OddReal* value, bool tagged) {
    BaseObject::Free(op_);
    op_ = BaseObject::Alloc(Hel_X_EXPeriment::plugin_id);
    if (!op_ || !AddStraightPath()) return {};
    BaseContainer* owner = &settings();
    if (tagged) {
      BaseTag* tag = AddSoundTag(helix_base_point_count);
      if (!tag) return {};
      owner = tag->GetDataInstance();
      for (const RealSetting& s : kHelixReals) owner->SetReal(s.id, settings().GetReal(s.id));
    }
    Store(*owner, std::get<0>(GetParam()).id, value);
    return ShapeOf(Evaluate());
  }
};

TEST_P(HelixOddSettings, GeneratorSettingGivesFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, false), Output(&value, false), value);
}

TEST_P(HelixOddSettings, SoundTagTargetGivesFinitePointsAsIfAbsent) {
  const OddReal& value = std::get<1>(GetParam());
  ExpectAsAbsent(Output(nullptr, true), Output(&value, true), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, HelixOddSettings, EveryOddValueOf(kHelixReals), OddCaseName());

}  // namespace
