// What the tween generator asks of its sound variation tag: whether it is
// on, and its response curve, each read afresh from the tag's container.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/tween/objtween.h"
#include "object/module/gravitation_register.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"

namespace {

using hostctl::Obj;

class TweenSoundTagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // t_HostOS is set before any plugin is registered or any scene is built.
    t_HostOS = hostctl::OsTable();
    ASSERT_TRUE(my_RegisterObjectPlugin(ObjectTween_EXPeriment::plugin_id, "Tween", 0xc,
                                        &ObjectTween_EXPeriment::Alloc, String(), 0));
    ASSERT_TRUE(sound_test::RegisterSoundTagDoubles());
    // The scene holds "T", a tween, and "Other", a plain object that carries no sound tag.
    scene_ = std::make_unique<hostctl::SceneFixture>(
        std::vector<hostctl::ObjectSpec>{Obj("T", ObjectTween_EXPeriment::plugin_id), Obj("Other")});
    ASSERT_TRUE(scene_->ok());
    tween_ = (*scene_)["T"];
    tag_ = tween_->MakeTag(plugin_ids::sound_tag_tween);
    ASSERT_NE(tag_, nullptr);
  }
  // The scene is dropped here, before state_ and scene_guard_ are destroyed in reverse order.
  void TearDown() override { scene_.reset(); }

  // Reaches the tag's test double through its own type, so the tests call the tag's methods
  // directly.
  SoundVarTag_ObjectTween& sound() { return sound_test::DoubleOf<sound_test::TweenTagDouble>(tag_); }
  BaseContainer& bc() { return *tag_->GetDataInstance(); }

  ModuleStateGuard state_;
  hostctl::SceneGuard scene_guard_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  BaseObject* tween_ = nullptr;
  BaseTag* tag_ = nullptr;
};

TEST_F(TweenSoundTagTest, ActiveFollowsTheSwitchAsStoredNow) {
  EXPECT_TRUE(sound().objcall_checkactive(tween_, 0, 0));  // a new tag starts switched on
  // Id 22400 is read again on each call, so flipping it changes the very next answer.
  bc().SetBool(22400, FALSE);
  EXPECT_FALSE(sound().objcall_checkactive(tween_, 0, 0));
  bc().SetBool(22400, TRUE);
  // objcall_checkactive also reads id 20700 into eval_settings, as the next check shows with 0.25.
  bc().SetReal(20700, 0.25);
  EXPECT_TRUE(sound().objcall_checkactive(tween_, 0, 0));
  EXPECT_EQ(sound().eval_settings.level_0_value, 0.25);  // the second sound setting
  bc().SetBool(22400, FALSE);
  EXPECT_FALSE(sound().objcall_checkactive(tween_, 0, 0));
}

TEST_F(TweenSoundTagTest, SettingsHandTheTagsOwnResponseCurve) {
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, 0.3);
  bc().SetData(10200, GeData(*curve));
  // The container keeps its own curve once SetData returns, so the local one can be freed and the
  // test compares against container_curve.
  SplineData::Free(curve);
  SoundVarTag_ObjectTween_modify_values values;
  sound().objcall_get_tagsettings(tween_, 0.5, values, 0);
  EXPECT_EQ(values.response_curve, container_curve(&bc(), 10200));
  // With entry 10200 gone, the settings hand back a null curve.
  bc().RemoveData(10200);
  sound().objcall_get_tagsettings(tween_, 0.5, values, 0);
  EXPECT_EQ(values.response_curve, nullptr);
}

// Asked on behalf of an object it does not sit on, the tag has nothing to read.
TEST_F(TweenSoundTagTest, AnotherObjectGetsNoAnswer) {
  bc().SetBool(22400, TRUE);
  SoundVarTag_ObjectTween_modify_values values;
  // A non-null sentinel is set first, so a null afterwards proves get_tagsettings cleared it.
  values.response_curve = reinterpret_cast<SplineData*>(&values);
  EXPECT_FALSE(sound().objcall_checkactive((*scene_)["Other"], 0, 0));
  sound().objcall_get_tagsettings((*scene_)["Other"], 0.5, values, 0);
  EXPECT_EQ(values.response_curve, nullptr);
}

}  // namespace
