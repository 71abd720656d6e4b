// The concatenation generator's defaults, the reading of its container, its
// messages, its place in the host's passes and its sound tag's blend.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hostctl/spline.h"
#include "hostsdk/hs_message.h"
#include "my_standards/core/susi0_limits.h"
#include "support/param_name.h"
#include "unit/object/generators/concat/concat_fixture.h"

using namespace concat_test;

namespace {

using ConcatSettings = ConcatFixture;

// Every default a new node gets, with the output mode at 1.
void ExpectTheDefaults(const BaseContainer& bc) {
  // The sorted entry IDs must be exactly these thirteen, so an entry the init adds or drops fails
  // here before any value is compared.
  std::vector<LONG> ids;
  for (LONG i = 0; i < bc.GetCount(); ++i) ids.push_back(bc.GetIndexId(i));
  std::sort(ids.begin(), ids.end());
  const std::vector<LONG> expected{600110, 600120, 600130, 600135, 600140, 600150, 600210,
                                   600220, 600310, 601100, 601400, 601450, 602099};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(bc.GetLong(concat_point_count), 66);
  EXPECT_EQ(bc.GetLong(concat_output_mode), 1);
  EXPECT_EQ(bc.GetLong(concat_rail_step_type), 1);
  EXPECT_EQ(bc.GetLong(concat_orientation), concat_orient_tangent_frame);
  EXPECT_EQ(bc.GetVector(concat_fallback_direction), LVector(0, 1, 0));
}

TEST_F(ConcatSettings, InitWritesTheDefaultsWithOutputModeOne) { ExpectTheDefaults(settings()); }

// The container is emptied and 5 is stored first, so the init is seen to write every entry over
// what is there, not only to fill gaps.
TEST_F(ConcatSettings, ConcatSplineInitWritesTheDefaultsOverWhatWasStored) {
  settings().FlushAll();
  settings().SetLong(concat_point_count, 5);
  EXPECT_TRUE(generator().AddSpli_EXPerimentConcatSpline_Init(op_));
  ExpectTheDefaults(settings());
}

// A container without entries reads the readers' fallbacks, which differ
// from the defaults a new node gets.
TEST_F(ConcatSettings, AbsentEntriesReadTheFallbacks) {
  // With every entry flushed, the reader answers 3 points, a joint and an extent of 10000 (1.0 in
  // ten-thousandths), step type 0, and the absent orientation, join and goal values. None of these
  // is the default a new node gets, such as 66 points.
  settings().FlushAll();
  generator().ConcatSpline_process_user_settings(op_);
  EXPECT_EQ(generator().point_count.value, 3);
  EXPECT_EQ(generator().joint_position.value, 10000);
  EXPECT_EQ(generator().extent.value, 10000.0);
  EXPECT_EQ(generator().rail_step_type, 0);
  EXPECT_EQ(generator().orientation, concat_orient_tangent_frame_absent);
  EXPECT_EQ(generator().join_mode, concat_join_by_origin);
  EXPECT_EQ(generator().goal_mode, concat_goal_none);
}

// The same fallback reaches the geometry: two line children give two open pieces of three points
// each.
TEST_F(ConcatSettings, MissingPointCountBuildsPiecesOfThreePoints) {
  AddLine(LVector(0, 0, 0), LVector(100, 0, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  settings().FlushAll();
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(spline_test::SegmentsOf(out), (std::vector<Segment>{{3, false}, {3, false}}));
}

// All three values differ from the defaults, so a member the shared-named reader fails to refresh
// shows up here.
TEST_F(ConcatSettings, SharedSettingsNameRefreshesTheMembers) {
  settings().SetLong(concat_point_count, 12);
  settings().SetReal(concat_twist_offset, 0.5);
  settings().SetBool(concat_reverse, TRUE);
  generator().AddSpli_EXPeriment_process_user_settings_(op_);
  EXPECT_EQ(generator().point_count.value, 12);
  EXPECT_EQ(generator().twist_offset.value, 0.5);
  EXPECT_TRUE(generator().reverse);
}

// 0.33335 is 3333.5 ten-thousandths. The joint keeps only the whole part, 3333, and its parameter
// 0.3333 is that over 10000. The extent keeps the fraction.
TEST_F(ConcatSettings, JointIsTruncatedAndExtentKeptInTenThousandths) {
  settings().SetReal(concat_joint_position, 0.33335);
  settings().SetReal(concat_extent, 0.33335);
  generator().ConcatSpline_process_user_settings(op_);
  EXPECT_EQ(generator().joint_position.value, 3333);
  EXPECT_DOUBLE_EQ(generator().extent.value, 3333.5);
  EXPECT_DOUBLE_EQ(generator().joint_parameter(), 0.3333);
}

// Stored counts are outside input: the pieces never get more points than
// the project allows.
TEST_F(ConcatSettings, PointCountIsClampedToTheProjectMaximum) {
  // 2000000000 is cut to the project maximum, and -5 is raised to 0. A stored 0 stays 0, so no
  // minimum above zero is enforced.
  const std::pair<LONG, LONG> cases[] = {{2000000000, project_count_maximum}, {-5, 0}, {0, 0}};
  for (const auto& [stored, used] : cases) {
    settings().SetLong(concat_point_count, stored);
    generator().ConcatSpline_process_user_settings(op_);
    EXPECT_EQ(generator().piece_point_count(), used) << stored;
  }
}

// A stored 0 is written back to 1, and the message still answers true.
TEST_F(ConcatSettings, CheckUpdateSetsTheOutputModeBackToOne) {
  settings().SetLong(concat_output_mode, 0);
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_CHECKUPDATE, nullptr));
  EXPECT_EQ(settings().GetLong(concat_output_mode), 1);
}

// Message hands every message to the generator's own handler, which does
// the work when called directly too.
TEST_F(ConcatSettings, OwnMessageHandlerDoesTheWork) {
  // Calling the handler directly gives the same check-update result. The sound-tag command given
  // the same way makes a tag and opens its edit once.
  settings().SetLong(concat_output_mode, 0);
  EXPECT_TRUE(generator().AddSpli_EXPeriment_Message(op_, MSG_DESCRIPTION_CHECKUPDATE, nullptr));
  EXPECT_EQ(settings().GetLong(concat_output_mode), 1);
  DescriptionCommand command{DescID(DescLevel(concat_make_sound_tag))};
  EXPECT_TRUE(generator().AddSpli_EXPeriment_Message(op_, MSG_DESCRIPTION_COMMAND, &command));
  BaseTag* tag = op_->GetTag(kSoundTag);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*tag), 1);
}

// Two presses give tags at index 0 and 1, because an existing tag is never reused. Each tag is
// opened once, and each starts from the generator's defaults.
TEST_F(ConcatSettings, ButtonMakesANewTagEveryTimeAndOpensIt) {
  DescriptionCommand command{DescID(DescLevel(concat_make_sound_tag))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &command));
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &command));
  BaseTag* first = op_->GetTag(kSoundTag, 0);
  BaseTag* second = op_->GetTag(kSoundTag, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*first), 1);
  EXPECT_EQ(hostctl::EditsOpened(*second), 1);
  // The tag starts with the generator's defaults under the same IDs.
  EXPECT_EQ(first->GetDataInstance()->GetLong(concat_point_count), 66);
}

// A command for another ID, an unrelated message and a command with null data all answer true, and
// none of them attaches a tag.
TEST_F(ConcatSettings, OtherCommandsMakeNothingAndEveryMessageAnswersTrue) {
  DescriptionCommand other{DescID(DescLevel(concat_reverse))};
  EXPECT_TRUE(generator().Message(op_, MSG_DESCRIPTION_COMMAND, &other));
  EXPECT_TRUE(generator().Message(op_, MSG_UPDATE, nullptr));
  EXPECT_TRUE(generator().Message(op_, MSG_DESCRIPTION_COMMAND, nullptr));
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
}

// The generator joins exactly one pass, at priority 5000. Asked for its sound ID with zero
// arguments, it names kSoundTag.
TEST_F(ConcatSettings, JoinsOnePassAt5000AndNamesItsTag) {
  EXPECT_EQ(hostctl::JoinedPriorities(op_), std::vector<LONG>{5000});
  EXPECT_EQ(generator().grav_ask_get_soundidnum(0, 0), kSoundTag);
}

TEST_F(ConcatSettings, TagAsksForTheGeneratorsValuesByPart) {
  settings().SetLong(concat_point_count, 12);
  settings().SetReal(concat_joint_position, 0.25);
  settings().SetReal(concat_extent, 0.75);
  settings().SetReal(concat_twist_offset, 0.5);
  SoundVarTag_AddSpli_modify_values values;
  generator().call_fromtag_get_varidaten(op_, values, 1);
  EXPECT_EQ(values.point_count, 12);
  EXPECT_EQ(values.joint_position, 2500);
  EXPECT_EQ(values.extent, 7500.0);
  EXPECT_EQ(values.twist_offset, 0.0);
  generator().call_fromtag_get_varidaten(op_, values, 2);
  EXPECT_EQ(values.twist_offset, 0.5);
  SoundVarTag_AddSpli_modify_values untouched;
  generator().call_fromtag_get_varidaten(op_, untouched, 3);
  EXPECT_EQ(untouched.point_count, 0);
}

// The texture tag is carried onto the output, but the sound tag is not, even when it is switched
// off.
TEST_F(ConcatSettings, OutputCarriesTheGeneratorsTagsButNoSoundTag) {
  AddLine(LVector(0, 0, 0), LVector(100, 0, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  ASSERT_NE(AddSoundTag(FALSE), nullptr);
  ASSERT_NE(op_->MakeTag(HOST_TAG_TEXTURE), nullptr);
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out->GetTag(HOST_TAG_TEXTURE), nullptr);
  EXPECT_EQ(out->GetTag(kSoundTag), nullptr);
}

// --- The sound blend ---

struct BlendCase {
  // lambda is the blend factor the sound tag double answers, tag_count is the tag's point count,
  // and expected_count is the count the blend must give.
  std::string name;
  Real lambda;
  LONG tag_count;
  LONG expected_count;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class ConcatBlend : public ConcatFixture, public ::testing::WithParamInterface<BlendCase> {};

// The container holds 66 points, a twist of 1 and an extent and joint of 1.0 (10000). The tag
// holds tag_count, 3, 0.5 and 0.0. Counts truncate: half way from 66 to 9 is 37.5, giving 37, and
// to 10 it gives 38. Reals blend linearly: at 0.5 the twist is 2 and the extent 7500.
TEST_P(ConcatBlend, CountsTruncateTheBlendAndRealsBlendLinearly) {
  settings().SetLong(concat_point_count, 66);
  settings().SetReal(concat_twist_offset, 1.0);
  settings().SetReal(concat_extent, 1.0);
  settings().SetReal(concat_joint_position, 1.0);
  BaseTag* tag = AddSoundTag(TRUE, GetParam().tag_count);
  ASSERT_NE(tag, nullptr);
  tag->GetDataInstance()->SetReal(concat_twist_offset, 3.0);
  tag->GetDataInstance()->SetReal(concat_extent, 0.5);
  tag->GetDataInstance()->SetReal(concat_joint_position, 0.0);
  SoundTagDouble::lambda = GetParam().lambda;
  generator().ConcatSpline_process_user_settings(op_);
  generator().apply_sound_variation(op_);
  const Real l = GetParam().lambda;
  EXPECT_EQ(generator().point_count.value, GetParam().expected_count);
  EXPECT_DOUBLE_EQ(generator().twist_offset.value, (1 - l) * 1.0 + l * 3.0);
  EXPECT_DOUBLE_EQ(generator().extent.value, (1 - l) * 10000.0 + l * 5000.0);
  // The expectation adds 0.000001 before the cast, so a blended joint that lands a hair under a
  // whole number still truncates to that number.
  EXPECT_EQ(generator().joint_position.value, static_cast<LONG>((1 - l) * 10000.0 + 0.000001));
}

INSTANTIATE_TEST_SUITE_P(Sound, ConcatBlend,
                         ::testing::Values(BlendCase{"HalfWayTo9", 0.5, 9, 37}, BlendCase{"HalfWayTo10", 0.5, 10, 38},
                                           BlendCase{"WholeWay", 1.0, 9, 9}, BlendCase{"NoWay", 0.0, 9, 66}),
                         ParamName{});

// Situations in which the tag leaves every value at the container's.
struct NoBlendCase {
  // first_on switches the first tag on or off. can_compute and valid are what the tag double
  // answers when asked whether it can compute and whether the sound covers the time.
  std::string name;
  Bool first_on;
  bool second_tag;  // a second tag, switched on, after the first
  Bool can_compute;
  int valid;
};
void PrintTo(const NoBlendCase& c, std::ostream* os) { *os << c.name; }

class ConcatNoBlend : public ConcatFixture, public ::testing::WithParamInterface<NoBlendCase> {};

// In every case the count stays 66, the twist stays 1 and the count's mix stays 0. The tag is
// asked exactly once whether it can compute. In the last case the first tag is off and the second
// is on, yet only the first is asked.
TEST_P(ConcatNoBlend, LeavesTheContainersValues) {
  settings().SetLong(concat_point_count, 66);
  settings().SetReal(concat_twist_offset, 1.0);
  ASSERT_NE(AddSoundTag(GetParam().first_on, 9), nullptr);
  if (GetParam().second_tag) {
    ASSERT_NE(AddSoundTag(TRUE, 9), nullptr);
  }
  SoundTagDouble::can_compute = GetParam().can_compute;
  SoundTagDouble::valid = GetParam().valid;
  generator().ConcatSpline_process_user_settings(op_);
  generator().apply_sound_variation(op_);
  EXPECT_EQ(generator().point_count.value, 66);
  EXPECT_EQ(generator().twist_offset.value, 1.0);
  EXPECT_EQ(generator().point_count.mix, 0.0);
  // The tag is asked whether it can compute even when it is off.
  EXPECT_EQ(SoundTagDouble::compute_questions, 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, ConcatNoBlend,
                         ::testing::Values(NoBlendCase{"TagOff", FALSE, false, TRUE, TRUE},
                                           NoBlendCase{"CannotCompute", TRUE, false, FALSE, TRUE},
                                           NoBlendCase{"SoundDoesNotCoverTheTime", TRUE, false, TRUE, FALSE},
                                           NoBlendCase{"OnlyTheFirstTagCounts", FALSE, true, TRUE, TRUE}),
                         ParamName{});

// The blend reaches the geometry: the tag's count is the count of every piece.
TEST_F(ConcatSettings, BlendedCountSizesThePieces) {
  // Half way from 66 to 9 truncates to 37, and both pieces made from the two line children carry
  // that count.
  AddLine(LVector(0, 0, 0), LVector(100, 0, 0));
  AddLine(LVector(0, 0, 0), LVector(0, 50, 0));
  ASSERT_NE(AddSoundTag(TRUE, 9), nullptr);
  SoundTagDouble::lambda = 0.5;
  SplineObject* out = Evaluate();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(spline_test::SegmentsOf(out), (std::vector<Segment>{{37, false}, {37, false}}));
}

}  // namespace
