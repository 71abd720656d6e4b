/*
 * Tests the tween generator one object at a time, and each test gets a fresh object from the
 * registered module, which TearDown frees again. The tests check the defaults in the object's
 * container and in its node data, and how a value handed over through the pending_blend_* fields
 * is stored or kept on MSG_UPDATE, depending on the mode. They also cover greying out, drop
 * checks, the tag button, cloning, and the tables that translate timing ids in both directions.
 * HandOver and Cancel write the node data directly, so they must come before the message that
 * reads them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/objtween_ids.h"
#include "unit/object/module/registered_module.h"

namespace {

using namespace tween_ids;

// One tween with its defaults, made through the registered module.
class TweenObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed registration aborts SetUp before Alloc is asked for this plugin id.
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(ObjectTween_EXPeriment::plugin_id);
    // A null object stops the test here, before tween() or bc() could dereference it.
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

  // Casts the node data to the tween class, so it holds only because SetUp allocated op_ with the
  // tween's plugin id.
  ObjectTween_EXPeriment& tween() { return *static_cast<ObjectTween_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }

  // What a sweep writes into a placed copy before it sends message 5.
  void HandOver(Real value) {
    // The value and the discard flag are written before pending_blend_on, which is the flag that
    // marks them as waiting.
    tween().pending_blend_discard = 0;
    tween().pending_blend_value = value;
    tween().pending_blend_on = 1;
  }
  void Cancel() {
    // Discard 1 with value -1.0 marks a cancel: the next message clears the flag but leaves
    // blend_value at 0.5.
    tween().pending_blend_discard = 1;
    tween().pending_blend_value = -1.0;
    tween().pending_blend_on = 1;
  }

  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

TEST_F(TweenObjectTest, NewTweenHoldsTheDefaults) {
  EXPECT_EQ(bc().GetType(blend_curve), CUSTOMDATATYPE_SPLINE);
  EXPECT_EQ(bc().GetReal(blend_value), 0.5);
  EXPECT_EQ(bc().GetLong(mode), 20);
  EXPECT_EQ(bc().GetLong(mode_field), 10510);
  EXPECT_EQ(bc().GetLong(timing_mode), 30);
  EXPECT_EQ(bc().GetReal(timing_start), 1.0);
  EXPECT_EQ(bc().GetReal(timing_end), 2.0);
  EXPECT_EQ(bc().GetLong(timing_before), 10);
  EXPECT_EQ(bc().GetLong(timing_after), 20);
  EXPECT_EQ(tween().blend_value, 0.5);
  EXPECT_EQ(tween().pending_blend_on, 0);
  // The stored pending value is 1.0 even though nothing is pending, since pending_blend_on is 0.
  EXPECT_EQ(tween().pending_blend_value, 1.0);
}

// The sound variation tag receives the curve and the blend entries only.
TEST_F(TweenObjectTest, DefaultsForTheSoundTagLeaveTheTimingOut) {
  BaseContainer tag_bc;
  // Fills an empty container with null for the last argument, and the walk below records the ids
  // in the container's index order.
  ObjectTween_EXPeriment_InitContainer_help(&tag_bc, 0, nullptr);
  std::vector<LONG> written;
  for (LONG i = 0; i < tag_bc.GetCount(); ++i) written.push_back(tag_bc.GetIndexId(i));
  EXPECT_EQ(written, (std::vector<LONG>{blend_curve, mode_field, mode, blend_value}));
}

TEST_F(TweenObjectTest, BlendCurveIsTheStraightLine) {
  // own_curve is checked only after this call, which also makes it the active curve.
  tween().ObjectTween_process_user_settings_(op_);
  ASSERT_NE(tween().own_curve, nullptr);
  EXPECT_EQ(tween().active_curve, tween().own_curve);
  // On the straight line y equals x, so x 0.3 must give y 0.3.
  EXPECT_NEAR(tween().own_curve->GetPoint(0.3).y, 0.3, 1e-9);
}

TEST_F(TweenObjectTest, HandedOverValueIsStoredByMessage5) {
  HandOver(0.8);
  EXPECT_TRUE(op_->Message(MSG_UPDATE));
  EXPECT_EQ(tween().pending_blend_on, 0);
  EXPECT_EQ(tween().blend_value, 0.8);
  EXPECT_EQ(bc().GetReal(blend_value), 0.8);
}

TEST_F(TweenObjectTest, OtherModeKeepsTheValuePending) {
  // With mode 21 instead of the default 20, the hand-over stays pending and the container keeps
  // 0.5.
  bc().SetLong(mode, 21);
  HandOver(0.8);
  op_->Message(MSG_UPDATE);
  EXPECT_EQ(tween().pending_blend_on, 1);
  EXPECT_EQ(bc().GetReal(blend_value), 0.5);
}

TEST_F(TweenObjectTest, CancelThenMessage5LeavesTheBlendValue) {
  Cancel();
  op_->Message(MSG_UPDATE);
  EXPECT_EQ(tween().pending_blend_on, 0);
  EXPECT_EQ(bc().GetReal(blend_value), 0.5);
  EXPECT_EQ(tween().blend_value, 0.5);
}

TEST_F(TweenObjectTest, ModeAndTagButtonAreGreyedOut) {
  // Asks GetDEnabling with an empty GeData and flags 0, so only the id decides the answer.
  auto enabled = [&](LONG id) { return tween().GetDEnabling(op_, DescID(id), GeData(), 0, nullptr); };
  EXPECT_FALSE(enabled(mode));
  EXPECT_FALSE(enabled(make_tag));
  EXPECT_TRUE(enabled(blend_value));
  EXPECT_TRUE(enabled(timing_start));
}

TEST_F(TweenObjectTest, EveryDropIsAccepted) {
  DescriptionCheckDragAndDrop drop;
  drop.id = DescID(blend_curve);
  // The result starts FALSE, so a TRUE afterwards shows the message itself set it.
  drop.result = FALSE;
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, &drop));
  EXPECT_TRUE(drop.result);
}

TEST_F(TweenObjectTest, TagButtonMakesTheSoundTag) {
  DescriptionCommand command;
  command.id = DescID(make_tag);
  op_->Message(MSG_DESCRIPTION_COMMAND, &command);
  ASSERT_NE(op_->GetFirstTag(), nullptr);
  EXPECT_EQ(op_->GetFirstTag()->GetType(), ObjectTween_EXPeriment::sound_tag_id);
}

TEST_F(TweenObjectTest, CopyCarriesThePendingValueAndSettings) {
  HandOver(0.25);
  bc().SetReal(blend_value, 0.7);
  tween().ObjectTween_process_user_settings_(op_);
  // The clone must carry both the pending hand-over and the processed blend_value of 0.7.
  auto* copy = static_cast<BaseObject*>(op_->GetClone(COPYFLAGS_0, nullptr));
  ASSERT_NE(copy, nullptr);
  auto& copied = *static_cast<ObjectTween_EXPeriment*>(copy->GetNodeData());
  EXPECT_EQ(copied.pending_blend_on, 1);
  EXPECT_EQ(copied.pending_blend_value, 0.25);
  EXPECT_EQ(copied.blend_value, 0.7);
  copied.ObjectTween_process_user_settings_(copy);
  ASSERT_NE(copied.own_curve, nullptr);
  // Each object builds its own curve, so the two pointers differ.
  EXPECT_NE(copied.own_curve, tween().own_curve);
  BaseObject::Free(copy);
}

struct Translation {
  std::string name;
  LONG internal_id;
  LONG description_id;
};

void PrintTo(const Translation& c, std::ostream* os) { *os << c.name; }

class TweenTimingTranslation : public TweenObjectTest, public testing::WithParamInterface<Translation> {};

TEST_P(TweenTimingTranslation, MapsBothWays) {
  // Each row is checked both ways, so on these ids each table is the inverse of the other.
  EXPECT_EQ(tween().translate_dia_id_intern_to_resfile(GetParam().internal_id), GetParam().description_id);
  EXPECT_EQ(tween().translate_dia_id_resfile_to_intern(GetParam().description_id), GetParam().internal_id);
}

// The internal ids step by 16 (0 to 80, then 4112 to 4208), and each maps to one description id,
// for example 16 to 10 and 4128 to 10310.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenTimingTranslation,
    testing::Values(Translation{"ModeOff", 0, 30}, Translation{"Hide", 16, 10}, Translation{"Follow", 32, 20},
                    Translation{"Clamp", 48, 40}, Translation{"Loop", 64, 50}, Translation{"PingPong", 80, 60},
                    Translation{"ModeId", 4112, 10305}, Translation{"Start", 4128, 10310},
                    Translation{"Stop", 4144, 10320}, Translation{"Before", 4160, 10350},
                    Translation{"After", 4176, 10360}, Translation{"SetStart", 4192, 10330},
                    Translation{"SetStop", 4208, 10340}),
    [](const testing::TestParamInfo<Translation>& param_info) { return param_info.param.name; });

TEST_F(TweenObjectTest, UnknownTimingIdsAnswerMinusOne) {
  // Neither 17 internally nor 31 as a description id appears in the table, so each lookup gives
  // -1.
  EXPECT_EQ(tween().translate_dia_id_intern_to_resfile(17), -1);
  EXPECT_EQ(tween().translate_dia_id_resfile_to_intern(31), -1);
  EXPECT_EQ(tween().grav_ask_get_soundidnum(0, 0), 1028517);
}

}  // namespace
