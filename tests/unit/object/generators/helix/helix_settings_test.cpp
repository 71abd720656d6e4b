// The helix generator's defaults, the reading of its container, its button,
// its place in the host's passes and what it hands its sound tag.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hostctl/custom_data.h"
#include "hostctl/spline.h"
#include "hostsdk/hs_execution.h"
#include "hostsdk/hs_message.h"
#include "support/param_name.h"
#include "unit/object/generators/helix/helix_fixture.h"

using namespace helix_test;

namespace {

using HelixSettings = HelixFixture;

TEST_F(HelixSettings, InitWritesExactlyTheSeventeenDefaults) {
  std::vector<LONG> ids;
  // The IDs are sorted so that only the set counts, not the order Init wrote them in.
  for (LONG i = 0; i < settings().GetCount(); ++i) ids.push_back(settings().GetIndexId(i));
  std::sort(ids.begin(), ids.end());
  const std::vector<LONG> expected{701010, 701020, 701030, 701040, 701050, 701060, 701070, 701080, 701090,
                                   702010, 702011, 702510, 702511, 703010, 703020, 704010, 704011};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(settings().GetReal(helix_end_angle), 11.0);
  EXPECT_EQ(settings().GetReal(helix_start_radius), 10.0);
  EXPECT_EQ(settings().GetReal(helix_end_radius), 50.0);
}

// The curves Init writes, read through the generator's pairs in unit
// coordinates: density flat at one half, radius flat at the top, percentage
// rising along the diagonal.
TEST_F(HelixSettings, InitCurvesReadAsDocumented) {
  // process_user_settings fills the three curve pairs, which must be non-null before
  // evaluate_SplineData reads them.
  helix().Hel_X_EXPeriment_process_user_settings(op_);
  ASSERT_NE(helix().density_curve.first, nullptr);
  ASSERT_NE(helix().radius_curve.first, nullptr);
  ASSERT_NE(helix().percentage_curve.first, nullptr);
  for (Real x : {0.0, 0.3, 1.0}) {
    EXPECT_NEAR(evaluate_SplineData(helix().density_curve, x, 0).y, 0.5, 1e-9) << x;
    EXPECT_NEAR(evaluate_SplineData(helix().radius_curve, x, 0).y, 1.0, 1e-9) << x;
    EXPECT_NEAR(evaluate_SplineData(helix().percentage_curve, x, 0).y, x, 1e-9) << x;
  }
}

// The expected values are what the generator's readers fall back to when only these entries exist.
struct AbsentCase {
  std::string name;
  std::vector<std::pair<LONG, GeData>> entries;  // the only entries of the container
  Real start_radius;
  Real end_radius;
  Real end_angle;
};
void PrintTo(const AbsentCase& c, std::ostream* os) { *os << c.name; }

class HelixAbsentValues : public HelixFixture, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(HelixAbsentValues, TakeTheReadersFallbacks) {
  // FlushAll removes every Init default, so only the case's entries remain. The fallbacks are
  // radius 200 and end angle 2. A lone start radius is also used for the end radius. The count
  // stays 49 even when 12 is stored, and without a stored curve the density pair stays null.
  settings().FlushAll();
  for (const auto& [id, value] : GetParam().entries) settings().SetData(id, value);
  helix().Hel_X_EXPeriment_process_user_settings(op_);
  EXPECT_EQ(helix().start_radius.current, GetParam().start_radius);
  EXPECT_EQ(helix().end_radius.current, GetParam().end_radius);
  EXPECT_EQ(helix().end_angle.current, GetParam().end_angle);
  // The container's count is never read.
  EXPECT_EQ(helix().point_count.current, 49);
  EXPECT_EQ(helix().density_curve.first, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HelixAbsentValues,
    ::testing::Values(AbsentCase{"EmptyContainer", {}, 200.0, 200.0, 2.0},
                      AbsentCase{"StartRadiusAloneGivesEqualRadii", {{703010, GeData(30.0)}}, 30.0, 30.0, 2.0},
                      AbsentCase{"BothRadii", {{703010, GeData(5.0)}, {703020, GeData(7.0)}}, 5.0, 7.0, 2.0},
                      AbsentCase{"EndAngleStored", {{701040, GeData(4.5)}}, 200.0, 200.0, 4.5},
                      AbsentCase{"CountIsIgnored", {{701010, GeData(LONG{12})}}, 200.0, 200.0, 2.0}),
    ParamName{});

TEST_F(HelixSettings, ButtonMakesOneSoundTagAndOpensIt) {
  DescriptionCommand command{DescID(DescLevel(helix_make_sound_tag))};
  // The command on the button's ID makes exactly one helix sound tag; no second one is found at
  // index 1, and it is opened for editing once.
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &command));
  BaseTag* tag = op_->GetTag(plugin_ids::sound_tag_helix);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(op_->GetTag(plugin_ids::sound_tag_helix, 1), nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*tag), 1);
  // The tag starts with the generator's defaults under the same IDs.
  EXPECT_EQ(tag->GetDataInstance()->GetReal(helix_end_angle), 11.0);
  EXPECT_EQ(tag->GetDataInstance()->GetLong(helix_point_count), 49);
}

TEST_F(HelixSettings, OtherCommandsAndMessagesMakeNothingAndAnswerTrue) {
  DescriptionCommand other{DescID(DescLevel(helix_reverse))};
  // A command on another ID, MSG_UPDATE and a command with null data all answer TRUE and add no
  // tag.
  EXPECT_TRUE(helix().Message(op_, MSG_DESCRIPTION_COMMAND, &other));
  EXPECT_TRUE(helix().Message(op_, MSG_UPDATE, nullptr));
  EXPECT_TRUE(helix().Message(op_, MSG_DESCRIPTION_COMMAND, nullptr));
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
}

TEST_F(HelixSettings, GreysTheCountTheSpareSettingAndTheButton) {
  // Disabling answers FALSE for each listed ID and TRUE for phase. 701010 and 701090 are among the
  // seventeen IDs Init writes; 700010 is not.
  for (LONG id : {701010, 701090, 700010}) {
    EXPECT_FALSE(helix().GetDEnabling(op_, DescID(DescLevel(id)), GeData(), DESCFLAGS_ENABLE(0), nullptr)) << id;
  }
  EXPECT_TRUE(helix().GetDEnabling(op_, DescID(DescLevel(helix_phase)), GeData(), DESCFLAGS_ENABLE(0), nullptr));
}

TEST_F(HelixSettings, JoinsOnePassAt5000AndNamesItsTag) {
  // The generator joins the host's passes once, at priority 5000.
  EXPECT_EQ(hostctl::JoinedPriorities(op_), std::vector<LONG>{5000});
  EXPECT_EQ(helix().grav_ask_get_soundidnum(0, 0), plugin_ids::sound_tag_helix);
}

TEST_F(HelixSettings, TagLoadsTheGeneratorsGroupsUnderTheSameIds) {
  settings().SetLong(helix_point_count, 7);
  settings().SetReal(helix_phase, 0.3);
  settings().SetReal(helix_start_radius, 12.0);
  BaseTag* tag = AddSoundTag(5);
  ASSERT_NE(tag, nullptr);
  auto* sound = static_cast<SoundVarTag_Hel_X*>(tag->GetNodeData());
  BaseContainer* bc = tag->GetDataInstance();
  bc->RemoveData(helix_radius_curve);
  // Each of kinds 1 to 4 must load successfully. The tag's count becomes 49 rather than the
  // generator's 7, while phase and start radius are copied. The radius curve removed from the tag
  // is stored again.
  for (LONG kind = 1; kind <= 4; ++kind) {
    SoundVarTag_Hel_X_modify_values values;
    ASSERT_TRUE(sound->tag_load_varidaten_from_parentobject(tag, values, kind)) << kind;
    // The tag keeps what it stored and gives the handed copies back.
    EXPECT_EQ(values.density_curve, nullptr);
    EXPECT_EQ(values.radius_curve, nullptr);
    EXPECT_EQ(values.percentage_curve, nullptr);
  }
  EXPECT_EQ(bc->GetLong(helix_point_count), 49);  // always the base count
  EXPECT_EQ(bc->GetReal(helix_phase), 0.3);
  EXPECT_EQ(bc->GetReal(helix_start_radius), 12.0);
  EXPECT_NE(container_curve(bc, helix_radius_curve), nullptr);
}

// Every load hands new curve copies; the tag frees each once it is stored.
TEST_F(HelixSettings, HundredTagLoadsLeakNoCurve) {
  BaseTag* tag = AddSoundTag(5);
  ASSERT_NE(tag, nullptr);
  auto* sound = static_cast<SoundVarTag_Hel_X*>(tag->GetNodeData());
  // The live custom-data count is taken once, so 400 loads of four kinds each must leave it
  // unchanged.
  const std::int64_t curves = hostctl::LiveCustomData();
  for (int round = 0; round < 100; ++round) {
    for (LONG kind = 1; kind <= 4; ++kind) {
      SoundVarTag_Hel_X_modify_values values;
      sound->tag_load_varidaten_from_parentobject(tag, values, kind);
    }
  }
  EXPECT_EQ(hostctl::LiveCustomData(), curves);
}

TEST_F(HelixSettings, TagOnAnotherObjectLoadsNothing) {
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(other, nullptr);
  BaseTag* tag = other->MakeTag(plugin_ids::sound_tag_helix);
  ASSERT_NE(tag, nullptr);
  SoundVarTag_Hel_X_modify_values values;
  // Another kind of object: answered, nothing taken.
  auto* sound = static_cast<SoundVarTag_Hel_X*>(tag->GetNodeData());
  // The tag is on a null object, not a helix. The load still answers TRUE but hands no density
  // curve.
  EXPECT_TRUE(sound->tag_load_varidaten_from_parentobject(tag, values, 2));
  EXPECT_EQ(values.density_curve, nullptr);
  BaseObject::Free(other);
}

}  // namespace
