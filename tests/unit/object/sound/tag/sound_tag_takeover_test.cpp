// Taking a generator's values over into its sound variation tag: each
// take-over button copies its group of the generator's own values, also
// while a sound blends them, into the tag's targets, and nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/custom_data.h"
#include "hostctl/description.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hs_splinedata.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace takeover_test {

using namespace plugin_ids;

// Kind picks how Store writes a parameter, how Held reads it back and which pair of values
// Expected compares against: SetLong, SetReal, SetBool or a two-knot spline curve.
enum class Kind { whole, real, flag, curve };

// One parameter the tag varies. Its id is the same in the generator's container and the tag's, and
// its group says which take-over button must copy it.
struct Varied {
  LONG id;
  LONG group;
  Kind kind;
  // Expected uses handed only when the group is taken over. For example, 300130 in Sweep1 must
  // read 9 after the press, not own_whole's 3.
  LONG handed = -1;  // a whole number the generator hands whatever it holds; -1 for its own value
};

// The generator's own values and the tag's targets before the take-over.
constexpr LONG own_whole = 3, target_whole = 5;
// Own and target values differ for every kind, so Held tells a copied id from a left one. A real
// reading 0.3 after the press was taken over, and one reading 0.7 was not.
constexpr Real own_real = 0.3, target_real = 0.7;
// Held and Expected compare flags as Real, so TRUE and FALSE meet there as 1 and 0.
constexpr Bool own_flag = TRUE, target_flag = FALSE;
constexpr Real own_curve_start = 0.1, target_curve_start = 0.8;

// Groups 1 to 3 here match the buttons 340300, 340310 and 340320 of the Sweep cases below, and
// every case presses one of them over all 28 ids.
const std::vector<Varied> sweep_varied = {
    {306100, 1, Kind::whole},     {306200, 1, Kind::whole},    {306250, 1, Kind::whole},
    {306150, 1, Kind::whole},     {306300, 1, Kind::whole},    {306350, 1, Kind::whole},
    {300130, 1, Kind::whole, 9},  {305200, 2, Kind::curve},    {305400, 2, Kind::curve},
    {321000, 2, Kind::real},      {321010, 2, Kind::real},     {322000, 2, Kind::real},
    {322010, 2, Kind::real},      {305450, 2, Kind::real},     {311220, 3, Kind::curve},
    {311320, 3, Kind::curve},     {310200, 3, Kind::real},     {310210, 3, Kind::real},
    {323100, 3, Kind::real},      {323010, 3, Kind::real},     {310300, 3, Kind::real},
    {310310, 3, Kind::real},      {324000, 3, Kind::real},     {324010, 3, Kind::real},
    {310400, 3, Kind::real},      {310410, 3, Kind::real},     {310500, 3, Kind::real},
    {310700, 3, Kind::real},
};
// Shared by the growth and morph cases, which press the same button ids. Only groups 1 and 3 are
// pressed on a morph object.
const std::vector<Varied> gromo_varied = {
    {600110, 1, Kind::real}, {600120, 1, Kind::real}, {600130, 1, Kind::whole, 7},
    {50110, 2, Kind::curve}, {50210, 2, Kind::flag},  {505220, 3, Kind::curve},
    {505100, 3, Kind::flag},
};
// All three ids are in group 1, so Mix1 expects every one of them taken over.
const std::vector<Varied> mix_varied = {
    {50030, 1, Kind::real}, {50110, 1, Kind::curve}, {50040, 1, Kind::whole, 7},
};
// Four groups, one per Helix button. 701010 must read 49 after Helix1, and the other ids in group
// 1 read their own values.
const std::vector<Varied> helix_varied = {
    {701010, 1, Kind::whole, 49}, {701030, 1, Kind::real}, {701040, 1, Kind::real},  {701050, 1, Kind::real},
    {701060, 1, Kind::real},      {701080, 1, Kind::real}, {702011, 2, Kind::curve}, {703010, 3, Kind::real},
    {703020, 3, Kind::real},      {704011, 3, Kind::curve}, {702511, 4, Kind::curve},
};
// Both ids are in group 1. 10100 must read 20 after Tween1.
const std::vector<Varied> tween_varied = {
    {10200, 1, Kind::curve}, {10100, 1, Kind::whole, 20},
};

// One button press: the generator type to build, the tag type put on it, the button id, the group
// that button must copy, and the parameter list both containers are filled from. varied points at
// the namespace-level lists above, which outlive every test.
struct TakeOverCase {
  const char* name;
  LONG generator;
  LONG tag;
  LONG button;
  LONG group;
  const std::vector<Varied>* varied;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

// A straight curve from (0, start) to (1, start + 0.1).
void StoreCurve(BaseContainer& bc, LONG id, Real start) {
  SplineData* curve = SplineData::Alloc();
  // A fatal gtest assertion in a void helper returns from this helper only. The caller goes on,
  // and CurveStart then reads -1 for this id.
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, start);
  curve->InsertKnot(1, start + 0.1);
  bc.SetData(id, GeData(*curve));
  SplineData::Free(curve);
}

// The y of the curve's first knot under id; -1 without a curve.
Real CurveStart(const BaseContainer& bc, LONG id) {
  // Each step falls back to null, so a missing id, data that is no spline or a curve without knots
  // all read -1. No Expected value equals -1, so such a case always fails.
  const GeData* data = bc.GetDataPointer(id);
  const auto* curve = data ? static_cast<const SplineData*>(data->GetCustomData(CUSTOMDATATYPE_SPLINE)) : nullptr;
  const CustomSplineKnot* knot = curve ? curve->GetKnot(0) : nullptr;
  return knot ? knot->vPos.y : -1.0;
}

// own selects the generator's value, otherwise the tag's target. The same ids are written into
// both containers.
void Store(BaseContainer& bc, const Varied& v, bool own) {
  switch (v.kind) {
    case Kind::whole: bc.SetLong(v.id, own ? own_whole : target_whole); break;
    case Kind::real: bc.SetReal(v.id, own ? own_real : target_real); break;
    case Kind::flag: bc.SetBool(v.id, own ? own_flag : target_flag); break;
    case Kind::curve: StoreCurve(bc, v.id, own ? own_curve_start : target_curve_start); break;
  }
}

// What the tag holds under v.id, as a number: the first knot's y for a curve.
Real Held(const BaseContainer& bc, const Varied& v) {
  // Every kind comes back as a Real so that one EXPECT_DOUBLE_EQ covers all of them. An id the
  // container lacks reads -1.
  switch (v.kind) {
    case Kind::whole: return bc.GetLong(v.id, -1);
    case Kind::real: return bc.GetReal(v.id, -1.0);
    case Kind::flag: return bc.GetBool(v.id, -1);
    case Kind::curve: return CurveStart(bc, v.id);
  }
  return -1.0;
}

Real Expected(const Varied& v, bool own) {
  // handed counts only for a group that was taken over. An untaken parameter keeps its target
  // value whatever it is.
  if (own && v.handed != -1) return v.handed;
  switch (v.kind) {
    case Kind::whole: return own ? own_whole : target_whole;
    case Kind::real: return own ? own_real : target_real;
    case Kind::flag: return own ? own_flag : target_flag;
    case Kind::curve: return own ? own_curve_start : target_curve_start;
  }
  return -1.0;
}

class SoundTagTakeOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module's six sound tags must be in place before the test doubles are registered over
    // them.
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(sound_test::RegisterAllSoundTagDoubles());
  }
  // Drops the scene's objects and tags here, while module_ is still alive.
  void TearDown() override { scene_.reset(); }

  // The generator "G" (over a path, which the helix needs to evaluate) and
  // a null object "Other".
  BaseObject* MakeGenerator(LONG generator) {
    // Each call replaces any earlier scene. "Path" is a child of G, so the generator has a path
    // under it.
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        hostctl::Obj("G", generator).Children({hostctl::Obj("Path", HOST_OBJECT_SPLINE)}), hostctl::Obj("Other")});
    // Null when the scene failed to build, which the callers assert on.
    return scene_->ok() ? (*scene_)["G"] : nullptr;
  }
  // Gives the tests the tag's sound-part variant, to read handled_parameter and to call
  // variant_take_over directly.
  static SoundVarTag_EvalSoundPart& Variant(BaseTag* tag) {
    return *dynamic_cast<SoundVarTag_EvalSoundPart*>(tag->GetNodeData());
  }

  RegisteredModule module_{sound_tag_sweep, sound_tag_growth, sound_tag_morph,
                           sound_tag_mixing, sound_tag_helix, sound_tag_tween};
  std::unique_ptr<hostctl::SceneFixture> scene_;
};

class TakeOverButton : public SoundTagTakeOverTest, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(TakeOverButton, CopiesOnlyItsGroupOfTheGeneratorsOwnValues) {
  const TakeOverCase& c = GetParam();
  BaseObject* op = MakeGenerator(c.generator);
  ASSERT_NE(op, nullptr);
  BaseTag* tag = op->MakeTag(c.tag);
  ASSERT_NE(tag, nullptr);
  // These are references into the live containers, so the reads after PressButton see what it
  // wrote.
  BaseContainer& own = *op->GetDataInstance();
  BaseContainer& targets = *tag->GetDataInstance();
  // Ids of every group get distinct own and target values, so a copy outside the pressed group
  // shows up as a mismatch.
  for (const Varied& v : *c.varied) {
    Store(own, v, true);
    Store(targets, v, false);
  }
  // The sound drives the generator fully to the targets.
  sound_test::SoundProgram& program = *sound_test::ProgramOfAny(tag);
  // With the sound blending the generator fully to its targets, a take-over that copied evaluated
  // values would give target values. The test expects the generator's own values instead.
  program.lambda = 1.0;
  hostctl::EvaluateGenerator(op);
  // A program that was asked for a time proves that the evaluation consulted the tag.
  ASSERT_FALSE(program.times_asked.empty()) << "the generator did not blend with its tag";

  // Counts are taken after the evaluation, so the three checks below measure the press alone: no
  // block left alive, and no custom data or node gained or lost.
  const std::int64_t blocks = hostctl::GetAllocStats().total_allocs;
  const std::int64_t curves = hostctl::LiveCustomData();
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  EXPECT_TRUE(hostctl::PressButton(tag, c.button));
  EXPECT_EQ(Variant(tag).handled_parameter, 0);  // none of the core's parameters
  EXPECT_TRUE(hostctl::LiveBlocksSince(blocks).empty());
  EXPECT_EQ(hostctl::LiveCustomData(), curves);
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
  for (const Varied& v : *c.varied) {
    // own is true only for ids in the pressed group. Those must hold the generator's value, or
    // handed. Every other id must still hold its target.
    EXPECT_DOUBLE_EQ(Held(targets, v), Expected(v, v.group == c.group)) << "parameter " << v.id;
  }
}

// The lambda names each instance after its case, such as Sweep1. Growth and Morph share button ids
// and one parameter list.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TakeOverButton,
    ::testing::Values(
        TakeOverCase{"Sweep1", sweep_generator, sound_tag_sweep, 340300, 1, &sweep_varied},
        TakeOverCase{"Sweep2", sweep_generator, sound_tag_sweep, 340310, 2, &sweep_varied},
        TakeOverCase{"Sweep3", sweep_generator, sound_tag_sweep, 340320, 3, &sweep_varied},
        TakeOverCase{"Growth1", growth_object, sound_tag_growth, 502800, 1, &gromo_varied},
        TakeOverCase{"Growth2", growth_object, sound_tag_growth, 502900, 2, &gromo_varied},
        TakeOverCase{"Growth3", growth_object, sound_tag_growth, 503000, 3, &gromo_varied},
        TakeOverCase{"Morph1", morph_object, sound_tag_morph, 502800, 1, &gromo_varied},
        TakeOverCase{"Morph3", morph_object, sound_tag_morph, 503000, 3, &gromo_varied},
        TakeOverCase{"Mix1", mixing_generator, sound_tag_mixing, 530310, 1, &mix_varied},
        TakeOverCase{"Helix1", helix_generator, sound_tag_helix, 21200, 1, &helix_varied},
        TakeOverCase{"Helix2", helix_generator, sound_tag_helix, 21300, 2, &helix_varied},
        TakeOverCase{"Helix3", helix_generator, sound_tag_helix, 21400, 3, &helix_varied},
        TakeOverCase{"Helix4", helix_generator, sound_tag_helix, 21500, 4, &helix_varied},
        TakeOverCase{"Tween1", tween_generator, sound_tag_tween, 21200, 1, &tween_varied}),
    [](const ::testing::TestParamInfo<TakeOverCase>& param_info) { return std::string(param_info.param.name); });

class TakeOverElsewhere : public SoundTagTakeOverTest,
                          public ::testing::WithParamInterface<sound_test::VariantCase> {};

// A tag moved onto another kind of object takes nothing over, and one on no
// object at all answers FALSE.
TEST_P(TakeOverElsewhere, OnAnotherKindOfObjectWritesNothing) {
  // The generator is built only so that the scene, and with it "Other", exists. The tag goes on
  // the null object instead.
  ASSERT_NE(MakeGenerator(GetParam().generator), nullptr);
  BaseTag* tag = (*scene_)["Other"]->MakeTag(GetParam().tag);
  ASSERT_NE(tag, nullptr);
  // A copy of the tag's whole container, compared after the call with ==, so any write at all
  // fails the test.
  const BaseContainer before = *tag->GetDataInstance();
  const std::int64_t curves = hostctl::LiveCustomData();
  // On the wrong kind of object, taking group 1 over still answers TRUE.
  EXPECT_TRUE(Variant(tag).variant_take_over(tag, 1));
  EXPECT_TRUE(*tag->GetDataInstance() == before);
  EXPECT_EQ(hostctl::LiveCustomData(), curves);

  // A tag on no object at all, freed by hand after the check.
  BaseTag* loose = BaseTag::Alloc(GetParam().tag);
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(Variant(loose).variant_take_over(loose, 1));
  BaseTag::Free(loose);
}

INSTANTIATE_TEST_SUITE_P(Variants, TakeOverElsewhere, ::testing::ValuesIn(sound_test::Variants()),
                         sound_test::VariantName);

// The growth tag on a morph object is on another kind of object too.
TEST_F(SoundTagTakeOverTest, TheGrowthTagTakesNothingFromAMorphObject) {
  // 600110 is in group 1 of the growth list and 502800 is the growth tag's group-1 button. On a
  // morph object the tag must still keep 0.7.
  BaseObject* op = MakeGenerator(morph_object);
  ASSERT_NE(op, nullptr);
  BaseTag* tag = op->MakeTag(sound_tag_growth);
  ASSERT_NE(tag, nullptr);
  op->GetDataInstance()->SetReal(600110, own_real);
  tag->GetDataInstance()->SetReal(600110, target_real);
  EXPECT_TRUE(hostctl::PressButton(tag, 502800));
  EXPECT_EQ(tag->GetDataInstance()->GetReal(600110), target_real);
}

}  // namespace takeover_test
