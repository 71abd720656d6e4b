/*
 * Tests the two helpers that copy light parameters between a light object and a BaseContainer:
 * handle_single_dat for one id, and additional_container_for_lightproblem for the light's whole
 * data list. The last argument picks the direction: 1 reads from the light into the container, and
 * 0 writes the container's entries onto a light. Each test gets a fresh light from SetUp under a
 * SceneGuard, and TearDown frees it. The cases cover round trips of real, vector and long values,
 * an id the light lacks, an entry of the wrong type, an empty container and null arguments.
 */
#include "object/generators/tween/tween_light.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostctl/scene.h"
#include "hostsdk/hs_object.h"

namespace {

constexpr LONG kBrightness = 90001;
constexpr LONG kColour = 90000;
constexpr LONG kShadowMapSize = 70019;

// GetParameter's result is ignored, so a failed read returns a default-constructed GeData, which
// will not equal any of the expected values.
GeData ParameterOf(BaseObject* light, LONG id) {
  GeData value;
  light->GetParameter(DescID(DescLevel(id)), value, DESCFLAGS_0);
  return value;
}

class TweenLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    light_ = BaseObject::Alloc(HOST_OBJECT_LIGHT);
    ASSERT_NE(light_, nullptr);
  }
  void TearDown() override { BaseObject::Free(light_); }

  // TearDown frees light_ before the fixture's members are destroyed, so the light never outlives
  // guard_.
  hostctl::SceneGuard guard_;
  BaseObject* light_ = nullptr;
};

struct SingleValueCase {
  const char* name;
  LONG id;
  GeData value;
};

// Lets gtest print a case by its name rather than dumping the bytes of its GeData.
void PrintTo(const SingleValueCase& c, std::ostream* os) { *os << c.name; }

class TweenLightValueTest : public TweenLightTest, public ::testing::WithParamInterface<SingleValueCase> {};

// A value goes from the light into the container with its type, and back.
TEST_P(TweenLightValueTest, TravelsBothWaysWithItsType) {
  const SingleValueCase& c = GetParam();
  ASSERT_TRUE(light_->SetParameter(DescID(DescLevel(c.id)), c.value, DESCFLAGS_0));
  BaseContainer bc;
  // The same id is passed as both the first and second argument, and direction 1 reads the light's
  // parameter into bc under that id.
  ASSERT_TRUE(handle_single_dat(c.id, c.id, light_, &bc, 1));
  const GeData* stored = bc.GetDataPointer(c.id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, c.value);

  // A second light shows that the write-back is driven by the container's entry alone, with
  // nothing shared with light_.
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_LIGHT);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(handle_single_dat(c.id, c.id, other, &bc, 0));
  EXPECT_EQ(ParameterOf(other, c.id), c.value);
  BaseObject::Free(other);
}

// One case for each value type: Real, Vector and Long. The name lambda makes each case's name its
// test name suffix, e.g. LightValues/TweenLightValueTest.TravelsBothWaysWithItsType/Real.
INSTANTIATE_TEST_SUITE_P(LightValues, TweenLightValueTest,
                         ::testing::Values(SingleValueCase{"Real", kBrightness, GeData(0.75)},
                                           SingleValueCase{"Vector", kColour, GeData(LVector(0.1, 0.2, 0.3))},
                                           SingleValueCase{"Long", kShadowMapSize, GeData(LONG{512})}),
                         [](const ::testing::TestParamInfo<SingleValueCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(TweenLightTest, AParameterTheLightLacksIsNotCopied) {
  BaseContainer bc;
  // The test expects the light to have no parameter 90034, so the read answers false and adds no
  // entry.
  EXPECT_FALSE(handle_single_dat(90034, 90034, light_, &bc, 1));
  EXPECT_EQ(bc.GetCount(), 0);
}

TEST_F(TweenLightTest, AnEntryOfAnotherTypeLeavesTheLightUnchanged) {
  BaseContainer bc;
  // A string stored under the brightness id cannot be written onto the light, and brightness keeps
  // its default of 1.0.
  bc.SetString(kBrightness, String("bright"));
  EXPECT_FALSE(handle_single_dat(kBrightness, kBrightness, light_, &bc, 0));
  EXPECT_EQ(ParameterOf(light_, kBrightness), GeData(1.0));
  BaseContainer empty;
  // With no entry for the id, there is nothing to write, so this is also false.
  EXPECT_FALSE(handle_single_dat(kBrightness, kBrightness, light_, &empty, 0));
}

TEST_F(TweenLightTest, WholeListGoesThroughTheContainerAndBack) {
  BaseContainer bc;
  // This helper reports success as 0 in both directions, unlike handle_single_dat's boolean, and
  // reading copies every entry of the light's data instance.
  EXPECT_EQ(additional_container_for_lightproblem(light_, &bc, 1), 0);
  EXPECT_EQ(bc.GetCount(), light_->GetDataInstance()->GetCount());
  // Editing two entries after the read shows that the write-back takes the container's current
  // values, not the ones first read.
  bc.SetReal(kBrightness, 3.0);
  bc.SetVector(kColour, LVector(0, 0, 1));
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_LIGHT);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(additional_container_for_lightproblem(other, &bc, 0), 0);
  EXPECT_EQ(ParameterOf(other, kBrightness), GeData(3.0));
  EXPECT_EQ(ParameterOf(other, kColour), GeData(LVector(0, 0, 1)));
  BaseObject::Free(other);
}

TEST_F(TweenLightTest, NullObjectOrContainerCopiesNothing) {
  BaseContainer bc;
  // A null object or a null container makes the call answer false in the reading direction.
  EXPECT_FALSE(handle_single_dat(kBrightness, kBrightness, nullptr, &bc, 1));
  EXPECT_FALSE(handle_single_dat(kBrightness, kBrightness, light_, nullptr, 1));
}

}  // namespace
