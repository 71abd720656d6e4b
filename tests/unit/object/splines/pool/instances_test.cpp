// Instance chains, loop tests and the spline tests that look through instances.
#include <gtest/gtest.h>

#include "object/splines/pool/gravitation_instances.h"
#include "unit/object/splines/ops/spline_sources_fixture.h"

namespace {

class InstancesTest : public SplineSourcesTest {};

// Resolving follows instance links until it reaches an object that is not an instance, and a
// non-instance resolves to itself; a loop or an empty link resolves to null, and the type query
// then gives 0.
TEST_F(InstancesTest, ChainsEndAtWhatTheyShow) {
  EXPECT_EQ(eval_instance_object(Named("J"), nullptr), Named("S"));
  EXPECT_EQ(instanceobject_get_real_object(Named("J")), Named("S"));
  EXPECT_EQ(instanceobject_get_real_object(Named("S")), Named("S"));
  EXPECT_EQ(instanceobject_get_real_object(Named("X")), nullptr) << "a loop";
  EXPECT_EQ(instanceobject_get_real_object(Named("E")), nullptr) << "an empty link";
  EXPECT_EQ(eval_instance_object(nullptr, nullptr), nullptr);
  EXPECT_EQ(instanceobject_get_real_object_type(Named("K")), kTestSplineGenerator);
  EXPECT_EQ(instanceobject_get_real_object_type(Named("Y")), 0);
  EXPECT_EQ(instanceobject_get_real_object_type(nullptr), 0);
  // An instance of itself.
  Link("E", "E");
  EXPECT_EQ(instanceobject_get_real_object(Named("E")), nullptr);
}

// Resolving looks in the instance's own document rather than the active one, because V resolves to
// T in the second scene while the first scene is active.
TEST_F(InstancesTest, LinksResolveInTheInstancesOwnDocument) {
  using hostctl::Obj;
  hostctl::SceneFixture other({Obj("T", HOST_OBJECT_POLYGON), Obj("V", HOST_OBJECT_INSTANCE)}, false);
  BaseObject* v = other["V"];
  v->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, other["T"]);
  ASSERT_EQ(GetActiveDocument(), scene_->doc());
  EXPECT_EQ(instanceobject_get_real_object(v), other["T"]);
  EXPECT_FALSE(check_instance_zyklisch(v, nullptr, nullptr));
  // A loose instance resolves in the active document.
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  loose->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, Named("S"));
  EXPECT_EQ(instanceobject_get_real_object(loose), Named("S"));
  BaseObject::Free(loose);
}

// The name becomes the test's suffix; asking is the object asking for the check, and null means
// there is none.
struct CycleCase {
  const char* name;
  const char* object;
  const char* asking;  // null: none
  Bool cycle;
};

class InstanceCycleTest : public InstancesTest, public ::testing::WithParamInterface<CycleCase> {};

// The check reports a cycle when the object is the asker, when its chain reaches the asker or an
// instance standing for it, or when the chain loops; an empty link is no cycle.
TEST_P(InstanceCycleTest, FindsLoopsAndTheAskingObject) {
  const CycleCase& tc = GetParam();
  EXPECT_EQ(check_instance_zyklisch(Named(tc.object), tc.asking ? Named(tc.asking) : nullptr, nullptr), tc.cycle);
}

INSTANTIATE_TEST_SUITE_P(Chains, InstanceCycleTest,
                         ::testing::Values(CycleCase{"ObjectIsTheAsker", "S", "S", TRUE},
                                           CycleCase{"NoInstance", "S", "G", FALSE},
                                           CycleCase{"ChainEndsAtASpline", "J", "G", FALSE},
                                           CycleCase{"ChainReachesTheAsker", "J", "S", TRUE},
                                           CycleCase{"ChainReachesTheAskerInstance", "J", "I", TRUE},
                                           CycleCase{"Loop", "X", nullptr, TRUE},
                                           CycleCase{"EmptyLink", "E", nullptr, FALSE}),
                         [](const ::testing::TestParamInfo<CycleCase>& tc) { return std::string(tc.param.name); });

// With the third argument FALSE, an instance is not accepted as a spline; with TRUE, the check
// looks through it. For a generator, found receives its real spline, and a failed check through a
// loop sets found to null.
TEST_F(InstancesTest, SplineTestsLookThroughInstancesWhenAllowed) {
  BaseObject* found = Named("P");
  EXPECT_TRUE(check_object_is_spline(Named("S"), &found, FALSE, 1));
  EXPECT_EQ(found, Named("S"));
  EXPECT_TRUE(check_object_is_spline(Named("G"), &found, FALSE, 1));
  EXPECT_EQ(found, Named("G")->GetRealSpline());
  EXPECT_FALSE(check_object_is_spline(Named("J"), &found, FALSE, 1));
  EXPECT_TRUE(check_object_is_spline(Named("J"), &found, TRUE, 1));
  EXPECT_EQ(found, Named("S"));
  EXPECT_TRUE(check_object_is_spline(Named("K"), nullptr, TRUE, 1));
  EXPECT_FALSE(check_object_is_spline(Named("X"), &found, TRUE, 1));
  EXPECT_EQ(found, nullptr);
  // Once E links to P, its chain ends at an object that is not a spline, so the check fails.
  Link("E", "P");
  EXPECT_FALSE(check_object_is_spline(Named("E"), &found, TRUE, 1));
  EXPECT_FALSE(check_object_is_spline(Named("P"), &found, TRUE, 1));
  EXPECT_FALSE(check_object_is_spline(nullptr, &found, TRUE, 1));

  // A spline generator without a contour still counts: callers test the spline.
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR | OBJECT_ISSPLINE;
  rec.alloc = &AllocTwoPointContour;
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kTestSplineGenerator + 1, "No contour", &rec, sizeof rec));
  BaseObject* silent = BaseObject::Alloc(kTestSplineGenerator + 1);
  found = Named("P");
  EXPECT_TRUE(check_object_is_spline(silent, &found, FALSE, 1));
  EXPECT_EQ(found, nullptr);
  BaseObject::Free(silent);

  BaseObject* spline = nullptr;
  EXPECT_TRUE(check_and_get_realspline(Named("G"), spline));
  EXPECT_EQ(spline, Named("G")->GetRealSpline());
  EXPECT_FALSE(check_and_get_realspline(Named("I"), spline));
  EXPECT_FALSE(check_and_get_realspline(nullptr, spline));
}

// A plain filter record around check_obj_is_child_of_or_spline.
class ChildOrSplineFilter : public Tcheckobjfuncrec {
 public:
  explicit ChildOrSplineFilter(BaseObject* parent) : Tcheckobjfuncrec(&check_obj_is_child_of_or_spline, parent) {}
  // The object is stored in candidate before predicate runs, because the predicate reads it from
  // the record.
  LONG call(BaseObject* c) override {
    candidate = c;
    return predicate(*this);
  }
};

// With N as parent, the filter accepts the child C and J, an instance of a spline, but rejects P
// and null.
TEST_F(InstancesTest, FilterTakesChildrenAndSplines) {
  ChildOrSplineFilter filter(Named("N"));
  EXPECT_TRUE(filter.call(Named("C")));
  EXPECT_TRUE(filter.call(Named("J"))) << "an instance of a spline";
  EXPECT_FALSE(filter.call(Named("P")));
  EXPECT_FALSE(filter.call(nullptr));
}

}  // namespace
