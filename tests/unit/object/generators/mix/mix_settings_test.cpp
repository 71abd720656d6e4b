// The mixing generator's defaults on older and newer hosts, the reading of its
// container, its button, its place in the host's passes and what it hands its
// sound tag.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "hostctl/custom_data.h"
#include "hostctl/spline.h"
#include "hostsdk/hs_message.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/mix/mix_fixture.h"

using namespace mix_test;

namespace {

using param_print::PrintTo;
using MixSettings = MixFixture;

// The fixture's SetUp has only just allocated the generator, so its container holds exactly what
// initialisation wrote. Sorting the IDs makes the comparison independent of the order the
// container keeps them in. The curve switch is read with TRUE as its fallback, so the last check
// fails both when the switch was never written and when it was written on.
TEST_F(MixSettings, InitWritesTheParameterTableWithTheCurveOff) {
  std::vector<LONG> ids;
  for (LONG i = 0; i < settings().GetCount(); ++i) ids.push_back(settings().GetIndexId(i));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<LONG>{50030, 50040, 50110, 50210, 500500, 500600, 500700, 500800}));
  EXPECT_EQ(settings().GetReal(mix_value), 1.0);
  EXPECT_EQ(settings().GetLong(mix_unused_50040), 10);
  EXPECT_EQ(settings().GetLong(mix_closure), mix_closure_open);
  EXPECT_FALSE(settings().GetBool(mix_curve_on, TRUE));
}

// One host setup for checking the default curve: the API version the host reports, whether the
// spline-control library is installed, and whether the curve should keep the resource's range or
// stay in the unit square.
struct HostCase {
  const char* name;
  LONG api_version;
  bool curve_library;
  bool ranged;  // the curve keeps the resource's range
};

// Both host switches are set before MixFixture::SetUp allocates the generator, because the tests
// read the defaults straight after allocation. TearDown frees the objects first and then puts both
// switches back, so later tests see the default host.
class MixDefaultCurve : public MixFixture, public ::testing::WithParamInterface<HostCase> {
 protected:
  void SetUp() override {
    hostctl::SetApiVersion(GetParam().api_version);
    hostctl::SetSplineControlLibraryInstalled(GetParam().curve_library);
    MixFixture::SetUp();
  }
  void TearDown() override {
    MixFixture::TearDown();
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    hostctl::SetSplineControlLibraryInstalled(true);
  }
};

// Older hosts keep curves in the unit square and make them linear with the
// curve's own function; newer ones take the range from the string resource
// and go through the spline-control library. Without the library the object
// still gets every other default.
TEST_P(MixDefaultCurve, IsFlatAtOneHalfAndLinear) {
  const HostCase& c = GetParam();
  EXPECT_EQ(settings().GetReal(mix_value), 1.0);
  EXPECT_EQ(settings().GetLong(mix_closure), mix_closure_open);
  SplineData* curve = container_curve(&settings(), mix_curve);
  ASSERT_NE(curve, nullptr);
  // Without the library the container still holds a curve, but with no knots, so only the other
  // defaults are checked.
  if (!c.curve_library) {
    EXPECT_EQ(curve->GetKnotCount(), 0);
    return;
  }
  // Two knots, both linear, are what make the curve a straight line.
  ASSERT_EQ(curve->GetKnotCount(), 2);
  for (LONG k = 0; k < 2; ++k) EXPECT_EQ(curve->GetKnot(k)->interpolation, CUSTOMSPLINE_KNOT_LINEAR) << k;
  for (Real x : {0.0, 0.4, 1.0}) EXPECT_NEAR(curve->GetPoint(x).y, 0.5, 1e-9) << x;
  // With the range the knots lie in the resource's range up to 100, so the second knot sits at
  // (100, 50), half of its height; in the unit square it sits at (1, 0.5).
  if (c.ranged) {
    Real xmin = -1, xmax = -1, xstep = -1, ymin = -1, ymax = -1, ystep = -1;
    ASSERT_TRUE(curve->GetRange(&xmin, &xmax, &xstep, &ymin, &ymax, &ystep));
    EXPECT_EQ(xmax, 100.0);
    EXPECT_EQ(ymax, 100.0);
    // The x step comes from the string resource; without it the step is 0.
    EXPECT_DOUBLE_EQ(xstep, 0.01);
    EXPECT_DOUBLE_EQ(ystep, 0.01);
    EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(100, 50, 0));
  } else {
    EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(1, 0.5, 0));
  }
}

// 12999 is the older API version and 13000 the newer one, as the test's comment describes. The
// third case keeps the newer version but removes the library, which gives an empty curve and skips
// the range checks.
INSTANTIATE_TEST_SUITE_P(Hosts, MixDefaultCurve,
                         ::testing::Values(HostCase{"Api12999", 12999, true, false},
                                           HostCase{"Api13000", 13000, true, true},
                                           HostCase{"WithoutCurveLibrary", 13000, false, false}),
                         ParamName());

// removed is the container ID deleted before the read; mix, closure and curve are what the
// generator's fields must then hold.
struct AbsentCase {
  const char* name;
  LONG removed;
  Real mix;
  LONG closure;
  bool curve;
};

class MixAbsentValues : public MixFixture, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(MixAbsentValues, TakeTheReadersFallbacks) {
  const AbsentCase& c = GetParam();
  // Non-default values are stored first. A field that still holds them after the read was taken
  // from the container, and one that differs took the reader's fallback.
  settings().SetLong(mix_closure, mix_closure_closed);
  settings().SetReal(mix_value, 0.25);
  settings().RemoveData(c.removed);
  // Reads the container into the generator's fields directly, without evaluating any output.
  mixer().MixSpline_EXPeriment_process_user_settings_(op_);
  EXPECT_EQ(mixer().mix.value, c.mix);
  EXPECT_EQ(mixer().closure, c.closure);
  EXPECT_EQ(mixer().curve.first != nullptr, c.curve);
  // The curve's second member must equal the first in every case, including null when the curve is
  // absent.
  EXPECT_EQ(mixer().curve.second, mixer().curve.first);
  EXPECT_EQ(mixer().count.value, mix_sample_count);
}

// With the mix removed the reader gives 0.5, not the 1.0 that initialisation writes. With the
// closure removed it gives 500610, while the stored closed setting reads as 500620.
INSTANTIATE_TEST_SUITE_P(Settings, MixAbsentValues,
                         ::testing::Values(AbsentCase{"MixIsOneHalfNotTheInitDefault", mix_value, 0.5, 500620, true},
                                           AbsentCase{"ClosureIsOpen", mix_closure, 0.25, 500610, true},
                                           AbsentCase{"NoCurve", mix_curve, 0.25, 500620, false}),
                         ParamName());

TEST_F(MixSettings, ButtonMakesOneSoundTagWithTheGeneratorsDefaultsAndOpensIt) {
  DescriptionCommand command{DescID(DescLevel(mix_make_sound_tag))};
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_COMMAND, &command));
  BaseTag* tag = op_->GetTag(plugin_ids::sound_tag_mixing);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(op_->GetTag(plugin_ids::sound_tag_mixing, 1), nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*tag), 1);
  EXPECT_EQ(tag->GetDataInstance()->GetReal(mix_value), 1.0);
  EXPECT_NE(container_curve(tag->GetDataInstance(), mix_curve), nullptr);
}

// The reverse command, an update and a command message with null data all answer true, and none of
// them adds a tag.
TEST_F(MixSettings, OtherCommandsAndMessagesMakeNothingAndAnswerTrue) {
  DescriptionCommand other{DescID(DescLevel(mix_reverse))};
  EXPECT_TRUE(mixer().Message(op_, MSG_DESCRIPTION_COMMAND, &other));
  EXPECT_TRUE(mixer().Message(op_, MSG_UPDATE, nullptr));
  EXPECT_TRUE(mixer().Message(op_, MSG_DESCRIPTION_COMMAND, nullptr));
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
}

// The first three IDs answer false and are greyed; the six others answer true. 50050 is not among
// the IDs that initialisation writes.
TEST_F(MixSettings, GreysTheSpareCountTheSpareSettingAndTheButton) {
  for (LONG id : {50040, 500500, 50050}) {
    EXPECT_FALSE(mixer().GetDEnabling(op_, DescID(DescLevel(id)), GeData(), DESCFLAGS_ENABLE(0), nullptr)) << id;
  }
  for (LONG id : {50030, 50110, 50210, 500600, 500700, 500800}) {
    EXPECT_TRUE(mixer().GetDEnabling(op_, DescID(DescLevel(id)), GeData(), DESCFLAGS_ENABLE(0), nullptr)) << id;
  }
}

// The generator joins the host's passes once, at priority 5000. It names the mixing sound tag's ID
// as its own tag.
TEST_F(MixSettings, JoinsOnePassAt5000AndNamesItsTag) {
  EXPECT_EQ(hostctl::JoinedPriorities(op_), std::vector<LONG>{5000});
  EXPECT_EQ(mixer().grav_ask_get_soundidnum(0, 0), plugin_ids::sound_tag_mixing);
}

// The generator holds mix 0.3 and the tag holds 0.9, and the tag's curve is removed before the
// load. After the kind-1 load from its parent, the tag's container holds the generator's 0.3 in
// place of its own 0.9 and has a curve again.
TEST_F(MixSettings, TagTakesOverTheMixValueAndTheCurve) {
  settings().SetReal(mix_value, 0.3);
  BaseTag* tag = AddSoundTag(0.9);
  ASSERT_NE(tag, nullptr);
  BaseContainer* bc = tag->GetDataInstance();
  bc->RemoveData(mix_curve);
  auto* sound = static_cast<SoundVarTag_MixA*>(tag->GetNodeData());
  SoundVarTag_MixA_modify_values values;
  ASSERT_TRUE(sound->tag_load_varidaten_from_parentobject(tag, values, 1));
  EXPECT_EQ(values.curve, nullptr);  // stored and given back
  EXPECT_EQ(values.count, mix_sample_count);
  EXPECT_EQ(bc->GetReal(mix_value), 0.3);
  EXPECT_NE(container_curve(bc, mix_curve), nullptr);
}

// Every load hands a new curve copy; the tag frees it once it is stored.
TEST_F(MixSettings, HundredTagLoadsLeakNoCurve) {
  // The host's count of live custom data is compared before and after one hundred loads. A copy
  // left unfreed by each load would leave the count 100 higher.
  BaseTag* tag = AddSoundTag(0.0);
  ASSERT_NE(tag, nullptr);
  auto* sound = static_cast<SoundVarTag_MixA*>(tag->GetNodeData());
  const std::int64_t curves = hostctl::LiveCustomData();
  for (int round = 0; round < 100; ++round) {
    SoundVarTag_MixA_modify_values values;
    sound->tag_load_varidaten_from_parentobject(tag, values, 1);
  }
  EXPECT_EQ(hostctl::LiveCustomData(), curves);
}

// Kind 2 answers 0 and leaves the values at their defaults, a null curve and a mix of 0.0.
TEST_F(MixSettings, OnlyKindOneHandsValues) {
  settings().SetReal(mix_value, 0.3);
  SoundVarTag_MixA_modify_values values;
  EXPECT_EQ(mixer().call_fromtag_get_varidaten(op_, values, 2), 0);
  EXPECT_EQ(values.curve, nullptr);
  EXPECT_EQ(values.mix, 0.0);
  EXPECT_EQ(mixer().mix.value, 0.3);  // the settings were read all the same
}

TEST_F(MixSettings, TagOnAnotherObjectLoadsNothing) {
  // The tag sits on a plain null object rather than on the mixing generator. That object is in no
  // document and the fixture does not free it, so the test frees it itself.
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(other, nullptr);
  BaseTag* tag = other->MakeTag(plugin_ids::sound_tag_mixing);
  ASSERT_NE(tag, nullptr);
  SoundVarTag_MixA_modify_values values;
  // Another kind of object: answered, nothing taken.
  EXPECT_TRUE(static_cast<SoundVarTag_MixA*>(tag->GetNodeData())->tag_load_varidaten_from_parentobject(tag, values, 1));
  EXPECT_EQ(values.curve, nullptr);
  BaseObject::Free(other);
}

// With a count of 7, only the first and fourth mix-spline caller keys in mode 256 make a
// seven-point spline. The generic mix key in mode 256, and a valid key in mode 255, both give
// null.
TEST_F(MixSettings, OlderSplineMakerAnswersOnlyItsKeysInMode256) {
  for (LONG key : {caller_key_mix_spline_first, caller_key_mix_spline_fourth}) {
    SplineObject* made = MixSpline_EXPeriment::MixSpline_EXPeriment_create_spliobj(7, 0, key, 256);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPointCount(), 7);
    SplineObject::Free(made);
  }
  EXPECT_EQ(MixSpline_EXPeriment::MixSpline_EXPeriment_create_spliobj(7, 0, caller_key_mix, 256), nullptr);
  EXPECT_EQ(MixSpline_EXPeriment::MixSpline_EXPeriment_create_spliobj(7, 0, caller_key_mix_spline_first, 255),
            nullptr);
}

}  // namespace
