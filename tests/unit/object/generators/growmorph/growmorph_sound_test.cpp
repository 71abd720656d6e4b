// The sound step of the growth and morph objects, driven by a double of their
// sound variation tag whose has-sound word and value over time the test sets.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "hostctl/registry.h"
#include "hostsdk/hs_plugin.h"
#include "object/sound/tag/grav_tween.h"
#include "object/generators/growmorph/grav_tween_gromo.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"

namespace {

using param_print::PrintTo;
using growmorph_test::GrowMorphFixture;
using growmorph_test::Straight;
using namespace gromo_ids;

// What every double answers, and the times it was asked for.
struct SoundScript {
  Bool has_sound = TRUE;
  int valid = TRUE;
  std::function<double(double)> lambda = [](double) { return 0.5; };
  std::vector<double> asked;
};
SoundScript g_script;

class SoundTagDouble : public SoundVarTag_GroMoSplit {
 public:
  Bool objcall_checkcancompute(BaseObject*, long, long) override { return g_script.has_sound; }
  double objcall_get_soundlambda(BaseObject*, double seconds, int& ok, long, long) override {
    g_script.asked.push_back(seconds);
    ok = g_script.valid;
    return g_script.lambda(seconds);
  }
};

NodeData* AllocSoundTagDouble() { return new SoundTagDouble; }

// The growth object over a straight child from x = 0 to 100, growth end 0.2;
// the two sound tags of the growth and morph objects are doubles.
class SoundStepTest : public GrowMorphFixture {
 protected:
  SoundStepTest() : GrowMorphFixture({1029142, 1029144}) {}

  void SetUp() override {
    g_script = SoundScript();
    GrowMorphFixture::SetUp();
    for (LONG id : {1029142, 1029144}) {
      ASSERT_TRUE(HostRegisterTagPlugin(Filename(), id, "sound", 0x2000000B, &AllocSoundTagDouble, "", nullptr, 0));
    }
    bc().SetBool(sequence_on, FALSE);
    bc().SetReal(growth_end, 0.2);
    AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0))});
  }

  // A tag of that type after the others, switched on or off, that drives
  // growth end towards `target`.
  BaseTag* AddTag(LONG type, Bool on, Real target) {
    BaseTag* last = op_->GetFirstTag();
    while (last && last->GetNext()) last = last->GetNext();
    BaseTag* tag = op_->MakeTag(type, last);
    if (!tag) return nullptr;
    tag->GetDataInstance()->SetBool(tag_on, on);
    tag->GetDataInstance()->SetReal(growth_end, target);
    return tag;
  }
  // Where the grown spline ends along x.
  Real GrownEnd() {
    auto out = Contour();
    return out && out->GetPointCount() > 0 ? out->GetPointR()[out->GetPointCount() - 1].x : -1;
  }
};

TEST_F(SoundStepTest, HalfTheSoundBlendsHalfway) {
  ASSERT_NE(AddTag(1029142, TRUE, 0.8), nullptr);
  EXPECT_NEAR(GrownEnd(), 50.0, 1e-6);
  EXPECT_NEAR(gen().growth_end.value, 0.5, 1e-12);
  EXPECT_EQ(gen().growth_end.base, 0.2);
  EXPECT_EQ(gen().growth_end.target, 0.8);
  EXPECT_EQ(gen().point_count.value, 7);
}

struct NoBlendCase {
  const char* name;
  Bool has_sound;
  int valid;
  Bool on;
  LONG tag_type;
};

class NoBlendTest : public SoundStepTest, public ::testing::WithParamInterface<NoBlendCase> {};

TEST_P(NoBlendTest, KeepsTheObjectsOwnGrowth) {
  const NoBlendCase& tc = GetParam();
  g_script.has_sound = tc.has_sound;
  g_script.valid = tc.valid;
  ASSERT_NE(AddTag(tc.tag_type, tc.on, 0.8), nullptr);
  EXPECT_NEAR(GrownEnd(), 20.0, 1e-6);
  EXPECT_EQ(gen().growth_end.mix, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBlendTest,
                         ::testing::Values(NoBlendCase{"NoSound", FALSE, TRUE, TRUE, 1029142},
                                           NoBlendCase{"NoValueAtThisTime", TRUE, FALSE, TRUE, 1029142},
                                           NoBlendCase{"SwitchedOff", TRUE, TRUE, FALSE, 1029142},
                                           NoBlendCase{"TheOtherVariantsTag", TRUE, TRUE, TRUE, 1029144}),
                         ParamName());

TEST_F(SoundStepTest, ASwitchedOffFirstTagBeatsAnActiveSecond) {
  AddTag(1029142, FALSE, 0.8);
  AddTag(1029142, TRUE, 0.8);
  EXPECT_NEAR(GrownEnd(), 20.0, 1e-6);
}

TEST_F(SoundStepTest, TheFullSoundGivesTheTagsTarget) {
  g_script.lambda = [](double) { return 1.0; };
  AddTag(1029142, TRUE, 0.8);
  EXPECT_NEAR(GrownEnd(), 80.0, 1e-6);
}

TEST_F(SoundStepTest, TheSoundIsReadAtWholeFrameTimes) {
  AddTag(1029142, TRUE, 0.8);
  doc_->SetTime(BaseTime(45.6, kFps));
  Contour();
  ASSERT_EQ(g_script.asked.size(), 1u);
  EXPECT_DOUBLE_EQ(g_script.asked[0], 1.5);
}

TEST_F(SoundStepTest, ASoundValueThatIsNoNumberBlendsNothing) {
  g_script.lambda = [](double) { return std::numeric_limits<double>::quiet_NaN(); };
  AddTag(1029142, TRUE, 0.8);
  EXPECT_NEAR(GrownEnd(), 20.0, 1e-6);
}

// The morph object: the tag's own sequence curve, flat at 1, mixes into the
// object's rising one.
class SoundSequenceTest : public SoundStepTest {
 protected:
  void SetUp() override {
    g_script = SoundScript();
    ASSERT_NO_FATAL_FAILURE(MakeScene(GroMo_EXPerimentSplit::plugin_id_moo));
    ASSERT_TRUE(
        HostRegisterTagPlugin(Filename(), 1029144, "sound", 0x2000000B, &AllocSoundTagDouble, "", nullptr, 0));
    AddChild({Straight(LVector(0, 0, 0), LVector(100, 0, 0))});
    AddChild({Straight(LVector(0, 100, 0), LVector(100, 100, 0))});
  }
};

TEST_F(SoundSequenceTest, TheTagsSequenceCurveMixesIn) {
  BaseTag* tag = AddTag(1029144, TRUE, 1.0);
  ASSERT_NE(tag, nullptr);
  SplineData* flat = SplineData::Alloc();
  ASSERT_NE(flat, nullptr);
  flat->InsertKnot(0, 1.0);
  flat->InsertKnot(1, 1.0);
  tag->GetDataInstance()->SetData(sequence_curve, GeData(*flat));
  SplineData::Free(flat);
  SetFrame(0);
  auto out = Contour();
  ASSERT_GT(out->GetPointCount(), 0);
  // u = 0: the object's curve gives 0, the tag's 1, mixed by one half.
  EXPECT_NEAR(out->GetPointR()[0].y, 0.99999999 * 0.5 * 100, 1e-6);
}

}  // namespace
