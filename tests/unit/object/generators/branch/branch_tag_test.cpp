// The Branchinfo tag: defaults, greyed parameters, bubble help, the position
// sync on a bend object and the reading of its settings with the profile table.
#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "hostctl/description.h"
#include "hostsdk/hs_splinedata.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/bend/bendtst.h"
#include "support/param_name.h"
#include "support/string_print.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// Fixture: a child under the generator carrying one Branchinfo tag. tbc() is the tag's container
// and data() is its node data cast to the tag plugin.
class BranchTagTest : public BranchFixture {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    leaf_ = AddChild(op_);
    tag_ = AddBranchinfo(leaf_);
    ASSERT_NE(tag_, nullptr);
  }
  BaseContainer& tbc() { return *tag_->GetDataInstance(); }
  Simpbranch_EXPerimentBranchinfoTag& data() {
    return *static_cast<Simpbranch_EXPerimentBranchinfoTag*>(tag_->GetNodeData());
  }
  // The help is seeded with "host text", so a test can tell whether GetBubbleHelp replaced it or
  // left it.
  String Help(BaseTag* tag) {
    String help("host text");
    tag->GetNodeData()->GetBubbleHelp(tag, help);
    return help;
  }

  BaseObject* leaf_ = nullptr;
  BaseTag* tag_ = nullptr;
};

TEST_F(BranchTagTest, NewTagHoldsTheDefaults) {
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_POSITION), 1.0 / 3.0);
  EXPECT_TRUE(tbc().GetBool(BRANCHINFO_ON, FALSE));
  EXPECT_EQ(tbc().GetLong(BRANCHINFO_COPIES), 1);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_RADIUS_A, -1), 0.0);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_RADIUS_B), 100.0);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_RADIUS_MIX, -1), 0.0);
  EXPECT_FALSE(tbc().GetBool(BRANCHINFO_USE_PROFILE, TRUE));
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_ANGLE_START, -1), 0.0);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_ANGLE_END), 2 * std::numbers::pi);
  // The turn weight has no entry at all (DA_NIL), while the shift weight is stored as 1.0.
  EXPECT_EQ(tbc().GetType(BRANCHINFO_TURN_WEIGHT), DA_NIL);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_SHIFT_WEIGHT), 1.0);
  EXPECT_EQ(tbc().GetLong(BRANCHINFO_UNUSED_83400, -1), 0);
  EXPECT_EQ(tbc().GetLong(BRANCHINFO_SHOWN_GREYED), 4);
  EXPECT_FALSE(tbc().GetBool(BRANCHINFO_UNUSED_83420, TRUE));
  EXPECT_FALSE(tbc().GetBool(BRANCHINFO_UNUSED_83440, TRUE));
  // The profile curve is flat at half height over its range.
  SplineData* curve = container_curve(&tbc(), BRANCHINFO_PROFILE);
  ASSERT_NE(curve, nullptr);
  // The curve is sampled at both ends and at 0.4.
  for (Real x : {0.0, 0.4, 1.0}) EXPECT_NEAR(curve->GetPoint(x).y, 0.5, 1e-9) << x;
}

TEST_F(BranchTagTest, EveryTagTakesTheNextSerial) {
  BaseTag* next = AddBranchinfo(leaf_);
  auto& second = *static_cast<Simpbranch_EXPerimentBranchinfoTag*>(next->GetNodeData());
  // Serials count up per tag, so a second tag gets the first tag's serial plus one.
  EXPECT_EQ(second.serial, data().serial + 1);
}

TEST_F(BranchTagTest, OnlyTheShownParameterIsGreyed) {
  const hostctl::ShownDescription shown = hostctl::ShowDescription(tag_);
  ASSERT_FALSE(shown.parameters.empty());
  for (const hostctl::ShownParameter& p : shown.parameters) {
    // Every shown parameter except BRANCHINFO_SHOWN_GREYED must be enabled.
    EXPECT_EQ(p.enabled, p.id != BRANCHINFO_SHOWN_GREYED) << p.id;
  }
}

TEST_F(BranchTagTest, ExecuteDoesNothing) {
  // Execute returns OK even with null document and thread arguments.
  EXPECT_EQ(data().Execute(tag_, nullptr, leaf_, nullptr, 0, 0), EXECUTIONRESULT_OK);
}

struct HelpCase {
  std::string name;
  // Values above zero set the switch on, zero sets it off, and -1 removes it from the container.
  int on;  // -1: the switch is missing
  Real position;
  const char* want;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class BranchHelpTest : public BranchTagTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(BranchHelpTest, HelpShowsStateAndPosition) {
  const HelpCase& c = GetParam();
  if (c.on < 0) {
    tbc().RemoveData(BRANCHINFO_ON);
  } else {
    tbc().SetBool(BRANCHINFO_ON, c.on ? TRUE : FALSE);
  }
  tbc().SetReal(BRANCHINFO_POSITION, c.position);
  // The position is shown as a percentage with two decimals in a field six wide: 1/3 gives "
  // 33.33", 1.0 gives "100.00" and 0 gives "  0.00".
  EXPECT_EQ(Help(tag_), String(c.want));
}

INSTANTIATE_TEST_SUITE_P(Tags, BranchHelpTest,
                         ::testing::Values(HelpCase{"On", 1, 1.0 / 3.0, "[On]/Pos[ 33.33 %]"},
                                           HelpCase{"OffAtTheEnd", 0, 1.0, "[Off]/Pos[100.00 %]"},
                                           // A tag without the switch is on, as the evaluation reads it.
                                           HelpCase{"SwitchMissing", -1, 1.0 / 3.0, "[On]/Pos[ 33.33 %]"},
                                           HelpCase{"AtTheStart", 1, 0.0, "[On]/Pos[  0.00 %]"}),
                         ParamName());

TEST_F(BranchTagTest, NewTagHelpReadsItsDefaults) { EXPECT_EQ(Help(tag_), String("[On]/Pos[ 33.33 %]")); }

TEST_F(BranchTagTest, DetachedTagKeepsTheHostsHelp) {
  BaseTag* loose = BaseTag::Alloc(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
  ASSERT_NE(loose, nullptr);
  // A tag not attached to any object leaves the seeded text unchanged.
  EXPECT_EQ(Help(loose), String("host text"));
  BaseTag::Free(loose);
}

// On a bend object the tag's two positions follow the bend's range 0..1000.
TEST_F(BranchTagTest, PositionFollowsTheBendItSitsOn) {
  BaseObject* bend = BaseObject::Alloc(ObjectBend_EXPeriment::plugin_id);
  ASSERT_NE(bend, nullptr);
  BaseTag* tag = AddBranchinfo(bend);
  BaseContainer& t = *tag->GetDataInstance();
  hostctl::UserSetParameter(tag, BRANCHINFO_POSITION, GeData(0.25));
  // The absolute position is the relative one times 1000: 0.25 gives 250, and going the other way
  // 600 gives 0.6.
  EXPECT_DOUBLE_EQ(t.GetReal(BRANCHINFO_ABSOLUTE_POSITION), 250.0);
  hostctl::UserSetParameter(tag, BRANCHINFO_ABSOLUTE_POSITION, GeData(600.0));
  EXPECT_DOUBLE_EQ(t.GetReal(BRANCHINFO_POSITION), 0.6);
  BaseObject::Free(bend);
}

TEST_F(BranchTagTest, PositionOnABranchChildStandsAlone) {
  hostctl::UserSetParameter(tag_, BRANCHINFO_POSITION, GeData(0.25));
  // When the tag sits under the generator, setting the position writes no absolute position at
  // all.
  EXPECT_EQ(tbc().GetType(BRANCHINFO_ABSOLUTE_POSITION), DA_NIL);
  EXPECT_EQ(tbc().GetReal(BRANCHINFO_POSITION), 0.25);
}

TEST_F(BranchTagTest, MissingValuesReadAsTheirFallbacks) {
  BaseContainer empty;
  tbc() = empty;
  Hbranchtag_parms p;
  // The position is preset to 9 so that the read is proven to overwrite it. An empty container
  // gives 0, not the new-tag default of 1/3.
  p.position = 9;
  EXPECT_TRUE(Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(tag_, p, 0));
  EXPECT_EQ(p.position, 0.0);
  EXPECT_TRUE(p.on);
  EXPECT_EQ(p.copies, 1);
  EXPECT_EQ(p.radius_b, 100.0);
  EXPECT_EQ(p.angle_end, 2 * std::numbers::pi);
  EXPECT_EQ(p.turn_weight, 0.0);
  EXPECT_EQ(p.shift_weight, 1.0);
  EXPECT_FALSE(p.use_profile);
}

TEST_F(BranchTagTest, DefaultProfileGivesAnEvenTable) {
  tbc().SetBool(BRANCHINFO_USE_PROFILE, TRUE);
  Hbranchtag_parms p;
  EXPECT_TRUE(data().get_Hbranchtag_parms(p, 0));
  // With the flat default curve, entry k is k / 98, so entry 98 reaches 1.
  for (LONG k = 0; k < branch_profile_entries; ++k) EXPECT_NEAR(p.profile_table[k], k / 98.0, 1e-9) << k;
}

// A falling profile puts more of the angular range at its start.
TEST_F(BranchTagTest, ProfileCurveShapesTheTable) {
  SplineData* curve = container_curve(&tbc(), BRANCHINFO_PROFILE);
  ASSERT_NE(curve, nullptr);
  ASSERT_TRUE(curve->MakeUserSpline("x", 2));
  ASSERT_TRUE(curve->MakeLinearSpline(-1));
  tbc().SetBool(BRANCHINFO_USE_PROFILE, TRUE);
  Hbranchtag_parms p;
  data().get_Hbranchtag_parms(p, 0);
  // The table runs from 0 at entry 0 to 1 at entry 98.
  EXPECT_EQ(p.profile_table[0], 0.0);
  EXPECT_NEAR(p.profile_table[98], 1.0, 1e-12);
  // The rising curve y = x lifted: the share of 1.1 - x up to one half.
  EXPECT_NEAR(p.profile_table[49], (0.55 - 0.125) / 0.6, 1e-6);
}

TEST_F(BranchTagTest, TableStaysEmptyWithoutTheProfile) {
  Hbranchtag_parms p;
  data().get_Hbranchtag_parms(p, 0);
  // Without use_profile the table is left at zero.
  EXPECT_EQ(p.profile_table[50], 0.0);
}

TEST_F(BranchTagTest, UnreachedChecksReadTheFirstTag) {
  // Each check reads the first tag on the object. Switching that tag off turns both active checks
  // false, and the generator itself has no tag.
  EXPECT_TRUE(data().Object_call_check_user_set_is_active());
  EXPECT_TRUE(Simpbranch_EXPerimentBranchinfoTag::check_obj_hasbranchtag(leaf_, 0));
  EXPECT_TRUE(Simpbranch_EXPerimentBranchinfoTag::check_obj_has_active_branchtag(leaf_, 0));
  tbc().SetBool(BRANCHINFO_ON, FALSE);
  EXPECT_FALSE(data().Object_call_check_user_set_is_active());
  EXPECT_FALSE(Simpbranch_EXPerimentBranchinfoTag::check_obj_has_active_branchtag(leaf_, 0));
  EXPECT_FALSE(Simpbranch_EXPerimentBranchinfoTag::check_obj_hasbranchtag(op_, 0));
  EXPECT_FALSE(Simpbranch_EXPerimentBranchinfoTag::check_obj_has_active_branchtag(op_, 0));
}

}  // namespace
