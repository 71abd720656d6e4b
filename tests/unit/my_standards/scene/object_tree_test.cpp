// Sibling and child searches, ancestry, the enable switch and editor visibility.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// P{A(off){A1(off)}, B{B1, B2(off)}, C, D(off)}, Q, and a chain for editor modes.
class TreeFixture : public ::testing::Test {
 public:
  // A null name maps to null, so a case can expect no object.
  BaseObject* at(const char* name) { return name ? scene_[name] : nullptr; }

 protected:
  hostctl::SceneGuard guard_;
  // A, B1 and C are polygon objects and D is a light. E1 is set off in the editor and F1 on. E0,
  // E2, E3 and F2 keep an undefined editor mode.
  SceneFixture scene_{{
      Obj("P").Children({
          Obj("A", HOST_OBJECT_POLYGON).Off().Children({Obj("A1").Off()}),
          Obj("B").Children({Obj("B1", HOST_OBJECT_POLYGON), Obj("B2").Off()}),
          Obj("C", HOST_OBJECT_POLYGON),
          Obj("D", HOST_OBJECT_LIGHT).Off(),
      }),
      Obj("Q"),
      Obj("E0").Children({Obj("E1").Editor(MODE_OFF).Children({Obj("E2").Children({Obj("E3")})}),
                          Obj("F1").Editor(MODE_ON).Children({Obj("F2")})}),
  }};
};

// `run` performs one search against the fixture, and `want` names the object it must return.
struct SearchCase {
  const char* name;
  std::function<BaseObject*(TreeFixture&)> run;
  const char* want;  // null: no object
};

class SearchTest : public TreeFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, FindsTheExpectedObject) {
  ASSERT_TRUE(scene_.ok());
  EXPECT_EQ(GetParam().run(*this), at(GetParam().want));
}

// Wraps a call in a lambda over the fixture. (void)f keeps cases that never use f, such as a null
// start, free of unused-parameter warnings.
#define SEARCH(name, call, want) \
  SearchCase {                     \
    name,                          \
        [](TreeFixture& f) {       \
          (void)f;                 \
          return call;             \
        },                         \
        want                       \
  }
// Looks a name up through the lambda's fixture parameter, so it only works inside SEARCH.
#define OBJ(name) f.at(name)

// Mode 0 takes any sibling, while mode 1 takes only enabled ones and skips disabled siblings until
// none is left. C's only later sibling is D, which is off. Modes other than 0 and 1 give null.
// find_pred mirrors find_next toward earlier siblings.
INSTANTIATE_TEST_SUITE_P(
    FindNextAndPred, SearchTest,
    ::testing::Values(SEARCH("next_any", find_next(OBJ("A"), 0), "B"),
                      SEARCH("next_on", find_next(OBJ("B"), 1), "C"),
                      SEARCH("next_on_skips_off_to_none", find_next(OBJ("C"), 1), nullptr),
                      SEARCH("next_any_takes_off", find_next(OBJ("C"), 0), "D"),
                      SEARCH("next_of_last", find_next(OBJ("D"), 0), nullptr),
                      SEARCH("next_bad_mode", find_next(OBJ("A"), 2), nullptr),
                      SEARCH("next_of_null", find_next(nullptr, 0), nullptr),
                      SEARCH("pred_on", find_pred(OBJ("C"), 1), "B"),
                      SEARCH("pred_on_skips_off_to_none", find_pred(OBJ("B"), 1), nullptr),
                      SEARCH("pred_any", find_pred(OBJ("B"), 0), "A"),
                      SEARCH("pred_of_first", find_pred(OBJ("A"), 0), nullptr),
                      SEARCH("pred_bad_mode", find_pred(OBJ("C"), -1), nullptr)),
    ParamName());

// find_down picks the first child, or with mode 1 the first enabled one. find_last_subobject skips
// disabled children with mode 0 and mode 7 alike, so P's last child D gives way to C.
// find_subobject counts from 1 over all children, disabled ones included. A count of 0 or a count
// past the end gives null.
INSTANTIATE_TEST_SUITE_P(
    FindChildren, SearchTest,
    ::testing::Values(SEARCH("down_any", find_down(OBJ("P"), 0), "A"),
                      SEARCH("down_on", find_down(OBJ("P"), 1), "B"),
                      SEARCH("down_on_only_off_children", find_down(OBJ("A"), 1), nullptr),
                      SEARCH("down_any_off_child", find_down(OBJ("A"), 0), "A1"),
                      SEARCH("down_no_children", find_down(OBJ("Q"), 0), nullptr),
                      SEARCH("down_bad_mode", find_down(OBJ("P"), 3), nullptr),
                      SEARCH("down_of_null", find_down(nullptr, 1), nullptr),
                      SEARCH("last_on_skips_off_last", find_last_subobject(OBJ("P"), 0), "C"),
                      SEARCH("last_on_skips_off", find_last_subobject(OBJ("B"), 7), "B1"),
                      SEARCH("last_on_none_on", find_last_subobject(OBJ("A"), 0), nullptr),
                      SEARCH("nth_zero", find_subobject(OBJ("P"), 0), nullptr),
                      SEARCH("nth_first", find_subobject(OBJ("P"), 1), "A"),
                      SEARCH("nth_counts_off", find_subobject(OBJ("P"), 4), "D"),
                      SEARCH("nth_past_end", find_subobject(OBJ("P"), 5), nullptr),
                      SEARCH("nth_null_parent", find_subobject(nullptr, 1), nullptr)),
    ParamName());

// find_next_object_by_type looks at the start object only when its last argument is 1, then at
// later siblings, and it finds disabled ones such as D. find_nth_subobject ranks the children of
// the type from 0: among P's polygon children, A is rank 0 and C is rank 1. A negative rank gives
// null.
INSTANTIATE_TEST_SUITE_P(
    FindByType, SearchTest,
    ::testing::Values(
        SEARCH("type_after_start", find_next_object_by_type(OBJ("A"), HOST_OBJECT_POLYGON, 0), "C"),
        SEARCH("type_with_start", find_next_object_by_type(OBJ("A"), HOST_OBJECT_POLYGON, 1), "A"),
        SEARCH("type_never_start", find_next_object_by_type(OBJ("C"), HOST_OBJECT_POLYGON, 0), nullptr),
        SEARCH("type_off_found", find_next_object_by_type(OBJ("B"), HOST_OBJECT_LIGHT, 0), "D"),
        SEARCH("type_null", find_next_object_by_type(nullptr, HOST_OBJECT_NULL, 1), nullptr),
        SEARCH("rank_0", find_nth_subobject(OBJ("P"), HOST_OBJECT_POLYGON, 0, 0, nullptr), "A"),
        SEARCH("rank_1", find_nth_subobject(OBJ("P"), HOST_OBJECT_POLYGON, 1, 0, nullptr), "C"),
        SEARCH("rank_past", find_nth_subobject(OBJ("P"), HOST_OBJECT_POLYGON, 2, 0, nullptr), nullptr),
        SEARCH("rank_negative", find_nth_subobject(OBJ("P"), HOST_OBJECT_POLYGON, -1, 0, nullptr), nullptr),
        SEARCH("rank_first_not_first_child", find_nth_subobject(OBJ("P"), HOST_OBJECT_LIGHT, 0, 0, nullptr), "D"),
        SEARCH("rank_no_children", find_nth_subobject(OBJ("Q"), HOST_OBJECT_NULL, 0, 0, nullptr), nullptr),
        SEARCH("rank_null_parent", find_nth_subobject(nullptr, HOST_OBJECT_NULL, 0, 0, nullptr), nullptr)),
    ParamName());

#undef SEARCH
#undef OBJ

// Each row asks both functions whether `a` lies under `b`, passing the same `mode` value to each.
struct AncestryCase {
  const char* name;
  const char* a;
  const char* b;
  LONG mode;  // check_obj_subobject_of: mode; check_A_is_subobj_B: strict
  Bool subobject_of;
  Bool a_is_subobj_b;
};

class AncestryTest : public TreeFixture, public ::testing::WithParamInterface<AncestryCase> {};

TEST_P(AncestryTest, AnswersBothTests) {
  const AncestryCase& c = GetParam();
  EXPECT_EQ(check_obj_subobject_of(at(c.a), at(c.b), c.mode), c.subobject_of);
  EXPECT_EQ(check_A_is_subobj_B(at(c.a), at(c.b), c.mode), c.a_is_subobj_b);
}

// check_obj_subobject_of is true for a parent or grandparent with mode 0 and false for the object
// itself; with mode 1 it is false even for the grandparent. check_A_is_subobj_B also accepts the
// object itself unless strict is 1, and stays true for the grandparent with 1. A descendant, a
// sibling, another tree or a null on either side gives false in both.
INSTANTIATE_TEST_SUITE_P(Ancestry, AncestryTest,
                         ::testing::Values(AncestryCase{"grandparent", "A1", "P", 0, TRUE, TRUE},
                                           AncestryCase{"parent", "A1", "A", 0, TRUE, TRUE},
                                           AncestryCase{"descendant", "P", "A1", 0, FALSE, FALSE},
                                           AncestryCase{"sibling", "A", "B", 0, FALSE, FALSE},
                                           AncestryCase{"other_tree", "A1", "Q", 0, FALSE, FALSE},
                                           AncestryCase{"same_loose", "A", "A", 0, FALSE, TRUE},
                                           AncestryCase{"same_strict", "A", "A", 1, FALSE, FALSE},
                                           AncestryCase{"mode_set", "A1", "P", 1, FALSE, TRUE},
                                           AncestryCase{"null_a", nullptr, "P", 0, FALSE, FALSE},
                                           AncestryCase{"null_b", "A1", nullptr, 0, FALSE, FALSE}),
                         ParamName());

// B's editor and render modes are both switched off, yet it still gets the green tick, so only the
// enable switch counts. The disabled A gets the red cross. Null answers false to both.
TEST_F(TreeFixture, RedCrossAndGreenTickFollowOnlyTheEnableSwitch) {
  at("B")->SetEditorMode(MODE_OFF);
  at("B")->SetRenderMode(MODE_OFF);
  EXPECT_TRUE(gruen_kreuz(at("B")));
  EXPECT_FALSE(rot_kreuz(at("B")));
  EXPECT_TRUE(rot_kreuz(at("A")));
  EXPECT_FALSE(gruen_kreuz(at("A")));
  EXPECT_FALSE(rot_kreuz(nullptr));
  EXPECT_FALSE(gruen_kreuz(nullptr));
}

// `undefined_is_off` decides the answer for an object, and a chain, with no defined editor mode.
// `inherit` lets a parent's mode decide for an undefined child.
struct EditorCase {
  const char* name;
  const char* object;
  LONG undefined_is_off;
  int inherit;
  Bool want;
};

class EditorModeTest : public TreeFixture, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorModeTest, DecidesVisibility) {
  const EditorCase& c = GetParam();
  EXPECT_EQ(evaluate_GetEditorMode(at(c.object), c.undefined_is_off, c.inherit), c.want);
}

// E3 is undefined and inherits MODE_OFF from E1 two levels up. Without inheritance it stays
// undefined, so it is visible when undefined_is_off is 0. F2 inherits MODE_ON from F1, but without
// inheritance and with undefined_is_off 1 it is hidden. E0 has no defined mode anywhere up its
// chain, so undefined_is_off alone decides.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditorModeTest,
    ::testing::Values(EditorCase{"on", "F1", 1, 1, TRUE}, EditorCase{"off", "E1", 0, 1, FALSE},
                      EditorCase{"inherits_off_two_up", "E3", 0, 1, FALSE},
                      EditorCase{"inherits_on", "F2", 1, 1, TRUE},
                      EditorCase{"no_inherit_visible", "E3", 0, 0, TRUE},
                      EditorCase{"no_inherit_hidden", "F2", 1, 0, FALSE},
                      EditorCase{"undefined_chain_visible", "E0", 0, 1, TRUE},
                      EditorCase{"undefined_chain_hidden", "E0", 1, 1, FALSE}),
    ParamName());

// A filter as the generators write one: store the candidate, ask the predicate.
class ParentFilter : public Tcheckobjfuncrec {
 public:
  // The base keeps the predicate and the parent it compares against.
  ParentFilter(Predicate p, BaseObject* parent) : Tcheckobjfuncrec(p, parent) {}
  // The candidate is stored before the predicate runs, since the predicate reads it from the
  // record. A null call therefore leaves candidate null.
  LONG call(BaseObject* op) override {
    candidate = op;
    return predicate(*this);
  }
};

// Both predicates accept only a direct child of P: a grandchild, an object in another tree and
// null are all refused.
TEST_F(TreeFixture, ChildPredicatesAcceptTheDirectParentOnly) {
  for (auto predicate : {&check_obj_is_direct_child_of_object, &check_obj_is_child_of}) {
    ParentFilter filter(predicate, at("P"));
    EXPECT_TRUE(filter.call(at("B")));
    EXPECT_FALSE(filter.call(at("B1")));  // a grandchild is not enough
    EXPECT_FALSE(filter.call(at("Q")));
    EXPECT_FALSE(filter.call(nullptr));
    EXPECT_EQ(filter.candidate, nullptr);
  }
}

}  // namespace
