// The growth and morph objects' parameters: the defaults a new object holds,
// the presets older containers read with, the fixed-point growth values, the
// density table, the enabling, the timing translation and the messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostctl/scene.h"
#include "hostsdk/hs_message.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"

namespace {

using param_print::PrintTo;
using growmorph_test::GrowMorphFixture;
using namespace gromo_ids;

class GrowMorphSettingsTest : public GrowMorphFixture {};

// --- Defaults of a new object ---

struct DefaultCase {
  const char* name;
  LONG id;
  GeData value;
};

class DefaultsTest : public GrowMorphFixture, public ::testing::WithParamInterface<DefaultCase> {};

// Compares whole GeData values, so the stored type must match too: a point count stored as a real
// would not equal GeData(LONG{7}).
TEST_P(DefaultsTest, ANewObjectHoldsTheParameterTable) {
  const DefaultCase& tc = GetParam();
  const GeData* stored = bc().GetDataPointer(tc.id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, tc.value);
}

// The timing defaults of a new object (mode 30, start 1.0, stop 2.0) differ from the presets an
// empty container is read with in PresetTest.
INSTANTIATE_TEST_SUITE_P(
    Parameters, DefaultsTest,
    ::testing::Values(DefaultCase{"GrowthEnd", growth_end, GeData(1.0)},
                      DefaultCase{"GrowthStart", growth_start, GeData(0.0)},
                      DefaultCase{"PointCount", point_count, GeData(LONG{7})},
                      DefaultCase{"Closure", closure, GeData(LONG{closure_open})},
                      DefaultCase{"DensityOff", density_on, GeData(LONG{FALSE})},
                      DefaultCase{"SequenceOn", sequence_on, GeData(LONG{TRUE})},
                      DefaultCase{"ReverseOff", reverse_on, GeData(LONG{FALSE})},
                      DefaultCase{"ChildrenHidden", show_children, GeData(LONG{FALSE})},
                      DefaultCase{"RecorderWord", recorder_word, GeData(LONG{0})},
                      DefaultCase{"TimingOff", timing_mode, GeData(LONG{30})},
                      DefaultCase{"TimingStart", timing_start, GeData(1.0)},
                      DefaultCase{"TimingStop", timing_stop, GeData(2.0)},
                      DefaultCase{"TimingBefore", timing_before, GeData(LONG{20})},
                      DefaultCase{"TimingAfter", timing_after, GeData(LONG{20})}),
    ParamName());

struct CurveCase {
  const char* name;
  LONG id;
  Real y_at_0;
  Real y_at_1;
};

class DefaultCurveTest : public GrowMorphFixture, public ::testing::WithParamInterface<CurveCase> {};

// Both default curves are checked at x = 0, 0.5 and 1: the density curve is flat at 0.5, the
// sequence curve rises from 0 to 1, and both pass through 0.5 at the middle.
TEST_P(DefaultCurveTest, HasTwoLinearKnotsOverTheResourceRange) {
  const CurveCase& tc = GetParam();
  GeData* data = bc().GetDataPointerWritable(tc.id);
  ASSERT_NE(data, nullptr);
  auto* curve = static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetKnotCount(), 2);
  for (LONG k = 0; k < 2; ++k) EXPECT_EQ(curve->GetKnot(k)->interpolation, CUSTOMSPLINE_KNOT_LINEAR) << k;
  // The -1 starting values only matter for xmax and ymax, the two outputs of GetRange that the
  // test checks.
  Real xmin = -1, xmax = -1, xstep = -1, ymin = -1, ymax = -1, ystep = -1;
  ASSERT_TRUE(curve->GetRange(&xmin, &xmax, &xstep, &ymin, &ymax, &ystep));
  EXPECT_EQ(xmax, 100.0);
  EXPECT_EQ(ymax, 100.0);
  EXPECT_NEAR(curve->GetPoint(0.0).y, tc.y_at_0, 1e-9);
  EXPECT_NEAR(curve->GetPoint(0.5).y, 0.5, 1e-9);
  EXPECT_NEAR(curve->GetPoint(1.0).y, tc.y_at_1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Curves, DefaultCurveTest,
                         ::testing::Values(CurveCase{"DensityIsFlat", density_curve, 0.5, 0.5},
                                           CurveCase{"SequenceRises", sequence_curve, 0.0, 1.0}),
                         ParamName());

// The tag's container gets the growth values (growth end 1.0) but no timing entry at all, so every
// timing id reads as absent, not as a default.
TEST_F(GrowMorphSettingsTest, TheTagsDefaultsHaveNoTiming) {
  BaseContainer tag_container;
  GroMo_EXPerimentSplit_InitContainer_help(&tag_container, 0, nullptr);
  EXPECT_EQ(tag_container.GetReal(growth_end, -1), 1.0);
  for (LONG id : {timing_mode, timing_start, timing_stop, timing_before, timing_after}) {
    EXPECT_EQ(tag_container.GetDataPointer(id), nullptr) << id;
  }
}

// --- Reading: presets of older containers ---

struct PresetCase {
  const char* name;
  Real GroMo_EXPerimentSplit::*real_member;
  LONG GroMo_EXPerimentSplit::*long_member;
  Real expected;
};

class PresetTest : public GrowMorphFixture, public ::testing::WithParamInterface<PresetCase> {};

// SetData with an empty container removes every parameter, so reading has to fall back to its
// presets for each member.
TEST_P(PresetTest, AnEmptyContainerReadsAsOlderFilesDid) {
  const PresetCase& tc = GetParam();
  op_->SetData(BaseContainer(), FALSE);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  // Each case sets exactly one of the two member pointers; a long member is widened to Real so
  // that both kinds compare against expected.
  const Real got = tc.real_member ? gen().*tc.real_member : static_cast<Real>(gen().*tc.long_member);
  EXPECT_EQ(got, tc.expected);
}

// growth_end_fixed reads 5000, half of the 10000 that stands for 1.0 (see FixedPointTest), and
// timing_before reads 10 where a new object holds 20.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTest,
    ::testing::Values(PresetCase{"TimingMode", nullptr, &GroMo_EXPerimentSplit::timing_mode, 30},
                      PresetCase{"TimingStart", &GroMo_EXPerimentSplit::timing_start, nullptr, 0.0},
                      PresetCase{"TimingStop", &GroMo_EXPerimentSplit::timing_stop, nullptr, 0.0},
                      PresetCase{"TimingBefore", nullptr, &GroMo_EXPerimentSplit::timing_before, 10},
                      PresetCase{"TimingAfter", nullptr, &GroMo_EXPerimentSplit::timing_after, 20},
                      PresetCase{"GrowthEndFixed", nullptr, &GroMo_EXPerimentSplit::growth_end_fixed, 5000},
                      PresetCase{"GrowthStartFixed", nullptr, &GroMo_EXPerimentSplit::growth_start_fixed, 0},
                      PresetCase{"ClosedMode", nullptr, &GroMo_EXPerimentSplit::closed_mode, 3},
                      PresetCase{"DensityOn", nullptr, &GroMo_EXPerimentSplit::density_on, FALSE},
                      PresetCase{"SequenceOn", nullptr, &GroMo_EXPerimentSplit::sequence_on, FALSE},
                      PresetCase{"ReverseOn", nullptr, &GroMo_EXPerimentSplit::reverse_on, FALSE},
                      PresetCase{"ShowChildren", nullptr, &GroMo_EXPerimentSplit::show_children, FALSE}),
    ParamName());

// The stored 99 is ignored: base, target and value of the point count are all 7.
TEST_F(GrowMorphSettingsTest, ThePointCountIsSevenWhateverTheContainerHolds) {
  bc().SetLong(point_count, 99);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  EXPECT_EQ(gen().point_count.base, 7);
  EXPECT_EQ(gen().point_count.target, 7);
  EXPECT_EQ(gen().point_count.value, 7);
}

// After reading, base, target and value of a blended setting equal the container value with mix 0,
// and the sequence curve's two pointers are one and the same curve.
TEST_F(GrowMorphSettingsTest, ReadingLeavesEveryBlendAtTheContainerValue) {
  bc().SetReal(growth_end, 0.75);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  EXPECT_EQ(gen().growth_end.base, 0.75);
  EXPECT_EQ(gen().growth_end.target, 0.75);
  EXPECT_EQ(gen().growth_end.value, 0.75);
  EXPECT_EQ(gen().growth_end.mix, 0.0);
  EXPECT_NE(gen().sequence_curve.first, nullptr);
  EXPECT_EQ(gen().sequence_curve.first, gen().sequence_curve.second);
}

// --- Fixed-point growth values ---

struct FixedCase {
  const char* name;
  Real stored;
  LONG fixed;
};

class FixedPointTest : public GrowMorphFixture, public ::testing::WithParamInterface<FixedCase> {};

// The fixed value is checked only after both reading steps, process_user_settings_ and then
// process_user_settings_after_T_two.
TEST_P(FixedPointTest, GrowthEndBecomesTenThousandths) {
  const FixedCase& tc = GetParam();
  bc().SetReal(growth_end, tc.stored);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  gen().GroMo_EXPerimentSplit_process_user_settings_after_T_two(op_);
  EXPECT_EQ(gen().growth_end_fixed, tc.fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedPointTest,
    ::testing::Values(FixedCase{"Truncated", 0.99999, 9999}, FixedCase{"Half", 0.5, 5000},
                      FixedCase{"NegativeTowardsZero", -0.00015, -1},
                      FixedCase{"NotANumberReadsThePreset", std::numeric_limits<Real>::quiet_NaN(), 5000},
                      FixedCase{"InfinityReadsThePreset", std::numeric_limits<Real>::infinity(), 5000},
                      FixedCase{"HugeIsLimited", 1e300, 10000000}, FixedCase{"HugeNegativeIsLimited", -1e300, -10000000}),
    ParamName());

// --- Density table ---

TEST_F(GrowMorphSettingsTest, TheFlatDensityCurveTabulatesAnEvenShare) {
  bc().SetBool(density_on, TRUE);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  gen().GroMo_EXPerimentSplit_process_user_settings_after_T_two(op_);
  ASSERT_TRUE(gen().density_on);
  // The flat curve gives each step the same share, so the 99 entries rise evenly: entry k is k /
  // 98, from 0 at k = 0 to 1 at k = 98.
  for (int k = 0; k <= 98; ++k) EXPECT_NEAR(gen().density_table[k], k / 98.0, 1e-9) << k;
}

// Without a density curve the generator's density_on becomes false, while the container keeps
// TRUE, so the user's setting survives.
TEST_F(GrowMorphSettingsTest, AMissingDensityCurveSwitchesTheDensityOffInTheRecordOnly) {
  bc().SetBool(density_on, TRUE);
  bc().RemoveData(density_curve);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  gen().GroMo_EXPerimentSplit_process_user_settings_after_T_two(op_);
  EXPECT_FALSE(gen().density_on);
  EXPECT_TRUE(bc().GetBool(density_on));
}

struct AreaCase {
  const char* name;
  Real y;
};

class DensityWithoutAreaTest : public GrowMorphFixture, public ::testing::WithParamInterface<AreaCase> {};

// The density is 1 - y lifted by a tenth: a curve at 1.1 everywhere has none,
// one above it less than none.
TEST_P(DensityWithoutAreaTest, SwitchesTheDensityOffInTheRecordOnly) {
  // Two knots at the same height y make a flat curve at y; the assertion after reading confirms
  // the generator holds that curve before the table step runs.
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, GetParam().y);
  curve->InsertKnot(1, GetParam().y);
  curve->MakeLinearSpline_tinkered0(-1);
  bc().SetData(density_curve, GeData(*curve));
  SplineData::Free(curve);
  bc().SetBool(density_on, TRUE);
  gen().GroMo_EXPerimentSplit_process_user_settings_(op_);
  ASSERT_NEAR(gen().density_curve.first->GetPoint(0.5).y, GetParam().y, 1e-9);
  gen().GroMo_EXPerimentSplit_process_user_settings_after_T_two(op_);
  EXPECT_FALSE(gen().density_on);
  EXPECT_TRUE(bc().GetBool(density_on));
}

INSTANTIATE_TEST_SUITE_P(Curves, DensityWithoutAreaTest,
                         ::testing::Values(AreaCase{"AtTheLift", 1.1}, AreaCase{"AboveTheLift", 1.5}),
                         ParamName());

// --- Enabling, execution, timing translation ---

struct EnablingCase {
  const char* name;
  LONG id;
  Bool enabled;
};

class EnablingTest : public GrowMorphFixture, public ::testing::WithParamInterface<EnablingCase> {};

// Calls GetDEnabling with an empty GeData and no flags; the point count, the recorder word and
// both tag buttons are disabled, the other parameters enabled.
TEST_P(EnablingTest, OnlyTheRecordersAndTagButtonsAreGreyed) {
  const EnablingCase& tc = GetParam();
  EXPECT_EQ(gen().GetDEnabling(op_, DescID(DescLevel(tc.id)), GeData(), 0, nullptr), tc.enabled);
}

INSTANTIATE_TEST_SUITE_P(Parameters, EnablingTest,
                         ::testing::Values(EnablingCase{"PointCount", point_count, FALSE},
                                           EnablingCase{"RecorderWord", recorder_word, FALSE},
                                           EnablingCase{"TagButton", make_tag_a, FALSE},
                                           EnablingCase{"OtherTagButton", make_tag_b, FALSE},
                                           EnablingCase{"GrowthEnd", growth_end, TRUE},
                                           EnablingCase{"TimingMode", timing_mode, TRUE}),
                         ParamName());

TEST_F(GrowMorphSettingsTest, JoinsTheExecutionOnceAtPriority5000) {
  // The object must be listed exactly once, at priority 5000.
  EXPECT_EQ(hostctl::JoinedPriorities(op_), std::vector<LONG>{5000});
}

// Internal ids 0 to 80 in steps of 16 map to 30, 10, 20, 40, 50, 60, and 4112 to 4208 map to ids
// from 56305 to 56360; each pair must map back as well, and an id in neither table (17 or 31)
// gives -1.
TEST_F(GrowMorphSettingsTest, TranslatesEveryTimingIdBothWays) {
  const LONG internal[] = {0, 16, 32, 48, 64, 80, 4112, 4128, 4144, 4160, 4176, 4192, 4208};
  const LONG description[] = {30, 10, 20, 40, 50, 60, 56305, 56310, 56320, 56350, 56360, 56330, 56340};
  for (size_t k = 0; k < std::size(internal); ++k) {
    EXPECT_EQ(gen().translate_dia_id_intern_to_resfile(internal[k]), description[k]) << internal[k];
    EXPECT_EQ(gen().translate_dia_id_resfile_to_intern(description[k]), internal[k]) << description[k];
  }
  EXPECT_EQ(gen().translate_dia_id_intern_to_resfile(17), -1);
  EXPECT_EQ(gen().translate_dia_id_resfile_to_intern(31), -1);
  EXPECT_TRUE(gen().ask_curve_on_off_feature(0));
}

// --- Messages ---

TEST_F(GrowMorphSettingsTest, TheTimeButtonsStoreTheDocumentTime) {
  // Frame 45 stores 1.5 s and frame 60 stores 2.0 s (30 frames per second); pressing the stop
  // button leaves the start time as it was.
  SetFrame(45);
  DescriptionCommand start{DescID(DescLevel(timing_set_start))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &start));
  EXPECT_EQ(bc().GetReal(timing_start), 1.5);
  SetFrame(60);
  DescriptionCommand stop{DescID(DescLevel(timing_set_stop))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &stop));
  EXPECT_EQ(bc().GetReal(timing_stop), 2.0);
  EXPECT_EQ(bc().GetReal(timing_start), 1.5);
}

struct TagButtonCase {
  const char* name;
  LONG object_type;
  LONG button;
  LONG tag_type;
};

class TagButtonTest : public GrowMorphFixture, public ::testing::WithParamInterface<TagButtonCase> {
 protected:
  // Replaces the fixture's own SetUp and builds the scene with the case's object type, growth or
  // morph.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeScene(GetParam().object_type)); }
};

// A single press must add exactly one tag, of the variant's type, and open its editor exactly
// once.
TEST_P(TagButtonTest, MakesTheVariantsSoundTagAndOpensIt) {
  const TagButtonCase& tc = GetParam();
  DescriptionCommand press{DescID(DescLevel(tc.button))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &press));
  BaseTag* tag = op_->GetFirstTag();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetType(), tc.tag_type);
  EXPECT_EQ(tag->GetNext(), nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*tag), 1);
}

// Both buttons of the growth object make tag type 1029142; the morph object makes 1029144.
INSTANTIATE_TEST_SUITE_P(
    Variants, TagButtonTest,
    ::testing::Values(TagButtonCase{"Growth", GroMo_EXPerimentSplit::plugin_id_gro, make_tag_a, 1029142},
                      TagButtonCase{"GrowthOtherButton", GroMo_EXPerimentSplit::plugin_id_gro, make_tag_b, 1029142},
                      TagButtonCase{"Morph", GroMo_EXPerimentSplit::plugin_id_moo, make_tag_a, 1029144}),
    ParamName());

TEST_F(GrowMorphSettingsTest, AnUnknownMarkerSelectsTheMorphTag) {
  // A marker that names neither variant falls back to the morph tag's id.
  gen().variant_marker = 0x12345678;
  EXPECT_EQ(gen().get_correct_tagid(), 1029144);
}

// The first scene allocation fails, so no tag is made and no editor is opened, yet the message
// still answers true.
TEST_F(GrowMorphSettingsTest, AFailedTagOpensNothing) {
  hostctl::FailSceneAllocationNumber(1);
  DescriptionCommand press{DescID(DescLevel(make_tag_a))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &press));
  hostctl::ClearSceneFailures();
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
}

// --- What the sound tag takes over ---

TEST_F(GrowMorphSettingsTest, TheTagTakesOverTheContainerValuesNotBlendedOnes) {
  // blend(0.9, 1.0) moves the generator's growth value away from the container; the tag must still
  // receive the container's 0.6 and 0.1. With mode 1 it gets the values and the point count 7, but
  // no curves.
  bc().SetReal(growth_end, 0.6);
  bc().SetReal(growth_start, 0.1);
  gen().growth_end.blend(0.9, 1.0);  // a blend of an earlier evaluation
  SoundVarTag_GroMoSplit_modify_values values;
  EXPECT_EQ(gen().call_fromtag_get_varidaten(op_, values, 1), 0);
  EXPECT_EQ(values.growth_end, 0.6);
  EXPECT_EQ(values.growth_start, 0.1);
  EXPECT_EQ(values.point_count, 7);
  EXPECT_EQ(values.density_curve, nullptr);
  EXPECT_EQ(values.sequence_curve, nullptr);
}

// Modes 2 and 3 hand over the curves as separate copies: the sequence copy is not the generator's
// own curve, and the test frees both copies itself. The copies give 0.25 from the rising curve and
// 0.5 from the flat one.
TEST_F(GrowMorphSettingsTest, TheTagGetsCopiesOfTheCurvesItOwns) {
  SoundVarTag_GroMoSplit_modify_values values;
  gen().call_fromtag_get_varidaten(op_, values, 2);
  gen().call_fromtag_get_varidaten(op_, values, 3);
  ASSERT_NE(values.density_curve, nullptr);
  ASSERT_NE(values.sequence_curve, nullptr);
  EXPECT_EQ(values.sequence_on, TRUE);
  EXPECT_NE(values.sequence_curve, gen().sequence_curve.first);
  EXPECT_NEAR(values.sequence_curve->GetPoint(0.25).y, 0.25, 1e-9);
  EXPECT_NEAR(values.density_curve->GetPoint(0.25).y, 0.5, 1e-9);
  SplineData::Free(values.density_curve);
  SplineData::Free(values.sequence_curve);
}

}  // namespace
