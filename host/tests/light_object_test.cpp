// The host's light: a stored value for each of its parameters, and nothing else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostctl/scene.h"
#include "hostsdk/hs_object.h"

namespace {

// One parameter id of the light with the type its value must have; DA_NIL marks an id the light
// must not answer.
struct LightParameterCase {
  const char* name;
  LONG id;
  LONG type;  // DA_NIL: the light has no such parameter
};

// Lets gtest print a case by its name.
void PrintTo(const LightParameterCase& c, std::ostream* os) { *os << c.name; }

class LightParameterTest : public ::testing::TestWithParam<LightParameterCase> {
 protected:
  void SetUp() override {
    light_ = BaseObject::Alloc(HOST_OBJECT_LIGHT);
    ASSERT_NE(light_, nullptr);
  }
  void TearDown() override { BaseObject::Free(light_); }

  hostctl::SceneGuard guard_;
  BaseObject* light_ = nullptr;
};

TEST_P(LightParameterTest, AnswersItsOwnParametersWithTheirTypeAndNoOthers) {
  const LightParameterCase& c = GetParam();
  GeData value;
  const Bool found = light_->GetParameter(DescID(DescLevel(c.id)), value, DESCFLAGS_0);
  if (c.type == DA_NIL) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(value.GetType(), c.type);
  // A value set through the parameter interface is the one answered next.
  const GeData changed = c.type == DA_LONG   ? GeData(LONG{7})
                         : c.type == DA_REAL ? GeData(0.25)
                                             : GeData(LVector(1, 2, 3));
  ASSERT_TRUE(light_->SetParameter(DescID(DescLevel(c.id)), changed, DESCFLAGS_0));
  ASSERT_TRUE(light_->GetParameter(DescID(DescLevel(c.id)), value, DESCFLAGS_0));
  EXPECT_EQ(value, changed);
}

// The cases sit at the edges of the id ranges: the first and last ids of groups must answer, and
// ids in gaps or just past the end must not, so an off-by-one range fails here.
INSTANTIATE_TEST_SUITE_P(
    LightObject, LightParameterTest,
    ::testing::Values(
        LightParameterCase{"Colour", 90000, DA_VECTOR}, LightParameterCase{"Brightness", 90001, DA_REAL},
        LightParameterCase{"FirstSwitch", 90002, DA_LONG}, LightParameterCase{"LastGeneral", 90033, DA_REAL},
        LightParameterCase{"ShadowColour", 70000, DA_VECTOR}, LightParameterCase{"ShadowMapSize", 70019, DA_LONG},
        LightParameterCase{"LastShadow", 70028, DA_REAL}, LightParameterCase{"LensKind", 50000, DA_LONG},
        LightParameterCase{"LastNoise", 91008, DA_REAL}, LightParameterCase{"AreaShape", 60009, DA_REAL},
        LightParameterCase{"LastPhotometric", 80015, DA_REAL}, LightParameterCase{"ExcludeMode", 10003, DA_LONG},
        LightParameterCase{"LastVector", 100028, DA_VECTOR}, LightParameterCase{"GapInGeneral", 90034, DA_NIL},
        LightParameterCase{"GapInShadow", 70010, DA_NIL}, LightParameterCase{"GapInShadowSizes", 70024, DA_NIL},
        LightParameterCase{"GapAtTheEnd", 100008, DA_NIL}, LightParameterCase{"Unknown", 5, DA_NIL}),
    [](const ::testing::TestParamInfo<LightParameterCase>& param) { return std::string(param.param.name); });

TEST(LightObjectTest, HoldsExactlyItsOwnParameters) {
  hostctl::SceneGuard guard;
  BaseObject* light = BaseObject::Alloc(HOST_OBJECT_LIGHT);
  ASSERT_NE(light, nullptr);
  // The container must hold exactly 129 entries, so an added or dropped stored value fails here
  // even for ids the cases above do not name.
  EXPECT_EQ(light->GetDataInstance()->GetCount(), 129);
  BaseObject::Free(light);
}

}  // namespace
