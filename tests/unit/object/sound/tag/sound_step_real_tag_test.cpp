// The generators' sound step on their real sound variation tags, with a
// sound in the tag's entry of the play list: a loud sound drives the varied
// value to the tag's target, silence leaves the generator's own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/tween/objtween.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace sound_step_test {

using namespace plugin_ids;

constexpr Real own_value = 0.3;
constexpr Real target_value = 0.7;
constexpr LONG samples_per_second = 44100;

struct SoundStepCase {
  const char* name;
  LONG generator;
  LONG tag;
  LONG varied;  // a Real the tag varies; 0 for the tween, whose sound weight is the observed value
  Real (*in_effect)(BaseObject* op);
};

template <class Generator>
Generator& Of(BaseObject* op) {
  return *static_cast<Generator*>(op->GetNodeData());
}

void PrintTo(const SoundStepCase& c, std::ostream* os) { *os << c.name; }

class SoundStepOnRealTag : public sound_test::SoundTagTest, public ::testing::WithParamInterface<SoundStepCase> {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    const SoundStepCase& c = GetParam();
    ASSERT_NE(MakeTagged(c.generator, c.tag), nullptr);
    op_ = (*scene_)["G"];
    // A path under every generator: the helix evaluates only along one.
    BaseObject* path = BaseObject::Alloc(HOST_OBJECT_SPLINE);
    ASSERT_NE(path, nullptr);
    path->InsertUnder(op_);
    // Half a second into the document, inside the sound.
    scene_->doc()->SetTime(BaseTime(0.5));
    if (c.varied != 0) {
      op_->GetDataInstance()->SetReal(c.varied, own_value);
      Bc().SetReal(c.varied, target_value);
    }
  }
  // One second of a square wave of `amplitude` in a play-list entry that
  // becomes the evaluated sound of `tag` (the fixture's tag by default).
  void GiveSound(WORD amplitude, BaseTag* tag = nullptr) {
    std::vector<WORD> samples(samples_per_second);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<WORD>((i / 50) % 2 ? amplitude : -amplitude);
    }
    SoundVarTag_EvalSoundPart& core = Core(tag);
    core.sound_data.evaluated_sound.list_marker = handle_refers_to_play_list;
    core.sound_data.evaluated_sound.list_index = AddRaw(PlayList(), samples);
    core.sound_data.has_sound = 1;
  }
  // The generator evaluated again, as after the tag's pass marks it changed.
  Real Evaluated() {
    op_->SetDirty(DIRTYFLAGS_DATA);
    hostctl::EvaluateGenerator(op_);
    return GetParam().in_effect(op_);
  }
  Real Own() const { return GetParam().varied != 0 ? own_value : 0.0; }
  Real Target() const { return GetParam().varied != 0 ? target_value : 1.0; }

  BaseObject* op_ = nullptr;
};

TEST_P(SoundStepOnRealTag, ALoudSoundGivesTheTargetAndSilenceTheOwnValue) {
  GiveSound(32000);
  EXPECT_NEAR(Evaluated(), Target(), 1e-9);
  GiveSound(0);
  EXPECT_NEAR(Evaluated(), Own(), 1e-9);
}

TEST_P(SoundStepOnRealTag, ATagSwitchedOffOrWithoutASoundLeavesTheOwnValue) {
  EXPECT_NEAR(Evaluated(), Own(), 1e-9);  // nothing loaded yet
  GiveSound(32000);
  Bc().SetBool(sound_tag_variant(GetParam().tag)->on_switch, FALSE);
  EXPECT_NEAR(Evaluated(), Own(), 1e-9);
}

// The search ends at the first tag of the generator's kind, even one that
// is off while a later one is on and loud.
TEST_P(SoundStepOnRealTag, OnlyTheFirstTagOfItsKindIsAsked) {
  BaseTag* second = op_->MakeTag(GetParam().tag, tag_);
  ASSERT_NE(second, nullptr);
  if (GetParam().varied != 0) Bc(second).SetReal(GetParam().varied, target_value);
  GiveSound(32000, second);
  Bc().SetBool(sound_tag_variant(GetParam().tag)->on_switch, FALSE);
  EXPECT_NEAR(Evaluated(), Own(), 1e-9);
  Bc().SetBool(sound_tag_variant(GetParam().tag)->on_switch, TRUE);
  GiveSound(32000);
  EXPECT_NEAR(Evaluated(), Target(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, SoundStepOnRealTag,
    ::testing::Values(
        SoundStepCase{"Sweep", sweep_generator, sound_tag_sweep, 310200,
                      [](BaseObject* op) { return Of<SuperSweep_EXPeriment>(op).parms.size_a.value; }},
        SoundStepCase{"Growth", growth_object, sound_tag_growth, 600110,
                      [](BaseObject* op) { return Of<GroMo_EXPerimentSplit>(op).growth_end.value; }},
        SoundStepCase{"Morph", morph_object, sound_tag_morph, 600110,
                      [](BaseObject* op) { return Of<GroMo_EXPerimentSplit>(op).growth_end.value; }},
        SoundStepCase{"Mix", mixing_generator, sound_tag_mixing, 50030,
                      [](BaseObject* op) { return Of<MixSpline_EXPeriment>(op).mix.value; }},
        SoundStepCase{"Helix", helix_generator, sound_tag_helix, 701030,
                      [](BaseObject* op) { return Of<Hel_X_EXPeriment>(op).start_angle.current; }},
        SoundStepCase{"Tween", tween_generator, sound_tag_tween, 0,
                      [](BaseObject* op) { return Of<ObjectTween_EXPeriment>(op).sound_weight; }}),
    [](const ::testing::TestParamInfo<SoundStepCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace sound_step_test
