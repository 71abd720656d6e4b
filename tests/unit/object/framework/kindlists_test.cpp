/*
 * Checks the fixed kind lists of generator types. Two lists must end in -1 and match the expected
 * vectors slot by slot, and the membership checks must agree with them for chosen types, including
 * slot value 0 and the terminator itself. The mapping schreckfunc gives for each type is compared
 * against a table. FenwrightSplineobject and check_obj_is_fenwri_specialspline are asked about
 * real objects. ObjectKindTest registers any plug-in type it lacks before allocating, keeps each
 * object it made and frees them all in TearDown, and holds a module-state guard and a scene guard
 * for the test's lifetime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "object/framework/gravitation.h"
#include "object/framework/susi0_kindlists.h"
#include "hostctl/scene.h"
#include "unit/object/module/module_state_guard.h"
#include "support/param_name.h"
#include "object/module/gravitation_register.h"

namespace {

// Copies entries up to the first -1, which is left out. The list passed in must contain a -1,
// since nothing else stops the walk.
std::vector<LONG> ListUpToTerminator(const LONG* list) {
  std::vector<LONG> out;
  for (; *list != -1; ++list) out.push_back(*list);
  return out;
}

TEST(KindListTest, ListsSlotBySlot) {
  // The zeros are empty slots, kept in place so the comparison stays slot by slot. The two lists
  // differ only in slots 1 and 8, where the plain generator list holds 1018163 and 1018162.
  const std::vector<LONG> spline_generators = {1018442, 0,       1018444, 1029141, 1029143, 1028534, 1018443,
                                               1028681, 0,       0,       1029025, 1297623, 1029027, 1029028};
  const std::vector<LONG> generators = {1018442, 1018163, 1018444, 1029141, 1029143, 1028534, 1018443,
                                        1028681, 1018162, 0,       1029025, 1297623, 1029027, 1029028};
  EXPECT_EQ(ListUpToTerminator(get_is_tessavine_spline_plug_list(0, 0)), spline_generators);
  // This compares pointers, not contents. The withsubsplin variant, given 7 and 8, must hand back
  // the very same array as the plain spline list given 0 and 0.
  EXPECT_EQ(get_is_tessavine_spline_plug_list_withsubsplin(7, 8), get_is_tessavine_spline_plug_list(0, 0));
  EXPECT_EQ(ListUpToTerminator(get_is_tessavine_plug_list_withsubsplin(0, 0)), generators);
}

struct KindCase {
  const char* name;
  LONG type;
  Bool spline_generator;
  Bool generator;
};

class KindTestTest : public ::testing::TestWithParam<KindCase> {};

// The check with splines as sub gets 99 as its second argument, and it must still answer exactly
// as the plain spline check does.
TEST_P(KindTestTest, TypeInLists) {
  const auto& c = GetParam();
  EXPECT_EQ(check_is_tessavine_spline_plug(c.type, 0), c.spline_generator);
  EXPECT_EQ(check_is_tessavine_spline_plug_with_splines_as_sub(c.type, 99), c.spline_generator);
  EXPECT_EQ(check_is_tessavine_plug(c.type, 0), c.generator);
}

// 0 is expected in both lists because the lists store zeros for empty slots, while -1 is the
// terminator and belongs to neither. 1297623 is expected in both, so membership here goes by the
// list contents, not by registration.
INSTANTIATE_TEST_SUITE_P(
    Types, KindTestTest,
    ::testing::Values(KindCase{"GridGenerator", 1018163, FALSE, TRUE}, KindCase{"TweenGenerator", 1018162, FALSE, TRUE},
                      KindCase{"Helix", 1028681, TRUE, TRUE}, KindCase{"SecondGrowthMorph", 1029143, TRUE, TRUE},
                      KindCase{"BranchLastSlot", 1029028, TRUE, TRUE},
                      KindCase{"NeverRegisteredTestObject", 1297623, TRUE, TRUE},
                      KindCase{"Sweep", 1018445, FALSE, FALSE}, KindCase{"Glue", 1029851, FALSE, FALSE},
                      KindCase{"TweenHelper", 1024320, FALSE, FALSE}, KindCase{"Spline", 5101, FALSE, FALSE},
                      KindCase{"EmptySlotsTakePart", 0, TRUE, TRUE}, KindCase{"Terminator", -1, FALSE, FALSE}),
    ParamName());

struct SchreckCase {
  const char* name;
  LONG type;
  LONG answer;
};

class SchreckfuncTest : public ::testing::TestWithParam<SchreckCase> {};

TEST_P(SchreckfuncTest, InitialInputState) { EXPECT_EQ(schreckfunc(GetParam().type), GetParam().answer); }

INSTANTIATE_TEST_SUITE_P(Types, SchreckfuncTest,
                         ::testing::Values(SchreckCase{"Spline", 5101, 1}, SchreckCase{"Null", 5140, 1},
                                           SchreckCase{"Two", 2, 0x74696873}, SchreckCase{"Hundred24", 124, 0x74696873},
                                           SchreckCase{"FiftyEight", 58, 0x74696873},
                                           SchreckCase{"Zero", 0, 0x7473696D}, SchreckCase{"Three", 3, 0x7473696D},
                                           SchreckCase{"Polygon", 5100, 0x7473696D}),
                         ParamName());

// Objects of any type, made from plug-ins the test registers with the
// framework's node data (which answers the private query only for 1018440).
class ObjectKindTest : public ::testing::Test {
 protected:
  // Spline and null objects are built in. Any other type the host cannot find is registered with
  // generator and spline flags before it is allocated. A failed allocation is reported but still
  // stored in made_ and returned.
  BaseObject* Make(LONG type) {
    if (type != HOST_OBJECT_SPLINE && type != HOST_OBJECT_NULL && !hostctl::FindPlugin(type)) {
      EXPECT_TRUE(my_RegisterObjectPlugin(type, "test", OBJECT_GENERATOR | OBJECT_ISSPLINE,
                                          &Gravitation_::Alloc_fuer_SuperLoft, String(), nullptr, nullptr, 0,
                                          nullptr));
    }
    BaseObject* op = BaseObject::Alloc(type);
    EXPECT_NE(op, nullptr) << type;
    made_.push_back(op);
    return op;
  }
  void TearDown() override {
    // Frees every object made during the test, including those handed to the checks, so no test
    // frees its own objects.
    for (BaseObject*& op : made_) BaseObject::Free(op);
  }

  ModuleStateGuard state_;
  hostctl::SceneGuard scene_;
  std::vector<BaseObject*> made_;
};

// The accepted set is not the spline-generator list. 1018162 and 1018440 pass although they are
// not in that list, and 1029141, 1029143, 1029025, 1029027 and 1029028 fail although they are in
// it.
TEST_F(ObjectKindTest, FenwrightSetIsNotTheSplineGeneratorList) {
  for (LONG type : {1018162, 1018440, 1018442, 1018443, 1018444, 1028681}) {
    EXPECT_TRUE(FenwrightSplineobject(Make(type))) << type;
  }
  for (LONG type : {1018441, 1018445, 1029141, 1029143, 1029025, 1029027, 1029028, 5101, 5140}) {
    EXPECT_FALSE(FenwrightSplineobject(Make(type))) << type;
  }
  EXPECT_FALSE(FenwrightSplineobject(nullptr));
}

// The other types must answer false, including 1018443 and 1028681, which FenwrightSplineobject
// accepts.
TEST_F(ObjectKindTest, OnlyTheSpecialSplineAnswersThePrivateQuery) {
  EXPECT_TRUE(check_obj_is_fenwri_specialspline(Make(1018440)));
  for (LONG type : {5101, 5140, 1018163, 1018443, 1028681, 1029141}) {
    EXPECT_FALSE(check_obj_is_fenwri_specialspline(Make(type))) << type;
  }
  EXPECT_FALSE(check_obj_is_fenwri_specialspline(nullptr));
}

}  // namespace
